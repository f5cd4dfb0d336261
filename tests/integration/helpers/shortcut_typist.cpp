// Another application in front that types Alt+Space through XTEST right after each keyboard
// change, as a user or a typing tool would, and sees where every press went.
//
//   shortcut_typist ROUNDS PRESSES
//
// It maps a window and keeps the input focus in it. Each round announces a keyboard change, then
// holds Alt and presses space PRESSES times in quick succession. The first round's announcement
// is the server's own: on a fresh server the first key sent through XTEST makes the server
// announce a new keyboard. Later rounds alternate a layout switch (setxkbmap, between two
// layouts) and a rewrite of an unused key's symbols (XChangeKeyboardMapping).
//
// A press reaches the program that grabbed the shortcut, which writes one line to this program's
// standard input per press it saw, or this window, where it is a leak. A round ends once every
// press is accounted for; then this prints "round N ANNOUNCEMENT fired F leaked L". At the end:
// "done fired F leaked L". First of all it prints "ready" once it holds the focus.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

struct Typist {
  Display* display = nullptr;
  Window window = 0;
  KeyCode alt = 0, space = 0, spare = 0;
  int fired = 0, leaked = 0;
};

void wait_for_map(Typist& t) {
  XEvent event;
  do XNextEvent(t.display, &event);
  while (event.type != MapNotify || event.xmap.window != t.window);
}

// Openbox may still be deciding where the focus goes after the window appeared: ask until it is
// ours.
bool take_focus(Typist& t) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(t.display, &focus, &revert);
    if (focus == t.window) return true;
    XSetInputFocus(t.display, t.window, RevertToParent, CurrentTime);
    XSync(t.display, False);
    usleep(10'000);
  }
  return false;
}

// A key with no symbols at all, whose symbols a round can rewrite without changing any key in use.
KeyCode unused_key(Display* display) {
  int min = 0, max = 0, per = 0;
  XDisplayKeycodes(display, &min, &max);
  KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(min), max - min + 1, &per);
  KeyCode found = 0;
  for (int code = max; code >= min && !found; --code) {
    bool empty = true;
    for (int i = 0; i < per; ++i) empty = empty && syms[(code - min) * per + i] == NoSymbol;
    if (empty) found = static_cast<KeyCode>(code);
  }
  XFree(syms);
  return found;
}

void run_setxkbmap(const char* layout) {
  const char* argv[] = {"setxkbmap", "-layout", layout, nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::fprintf(stderr, "setxkbmap cannot start\n");
    std::exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

const char* announce(Typist& t, int round) {
  if (round == 0) return "first-key";
  if (round % 2 == 1) {
    run_setxkbmap(round % 4 == 1 ? "de" : "us");
    return "layout";
  }
  KeySym sym = round % 4 == 2 ? XK_F20 : XK_F21;
  XChangeKeyboardMapping(t.display, t.spare, 1, &sym, 1);
  XFlush(t.display);
  return "mapping";
}

void key(Typist& t, KeyCode code, bool down) {
  XTestFakeKeyEvent(t.display, code, down, CurrentTime);
  XFlush(t.display);
}

// Until every press of the round went somewhere: a line on standard input or a press here.
void account(Typist& t, int expected) {
  const int target = t.fired + t.leaked + expected;
  while (t.fired + t.leaked < target) {
    while (XPending(t.display)) {
      XEvent event;
      XNextEvent(t.display, &event);
      if (event.type == KeyPress && event.xkey.keycode == t.space) ++t.leaked;
      if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
    }
    if (t.fired + t.leaked >= target) break;
    pollfd fds[2] = {{ConnectionNumber(t.display), POLLIN, 0}, {0, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buffer[256];
      const ssize_t n = read(0, buffer, sizeof buffer);
      if (n <= 0) std::exit(5);  // the test went away
      for (ssize_t i = 0; i < n; ++i) t.fired += buffer[i] == '\n';
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int rounds = std::atoi(argv[1]), presses = std::atoi(argv[2]);
  Typist t;
  t.display = XOpenDisplay(nullptr);
  if (!t.display) return 3;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(t.display, &event_base, &error_base, &major, &minor)) return 3;
  t.alt = XKeysymToKeycode(t.display, XK_Alt_L);
  t.space = XKeysymToKeycode(t.display, XK_space);
  t.spare = unused_key(t.display);
  if (!t.alt || !t.space || !t.spare) return 3;

  const int screen = DefaultScreen(t.display);
  t.window = XCreateSimpleWindow(t.display, RootWindow(t.display, screen), 0, 0, 300, 200, 0,
                                 BlackPixel(t.display, screen), WhitePixel(t.display, screen));
  XStoreName(t.display, t.window, "shortcut typist");
  XSelectInput(t.display, t.window, KeyPressMask | StructureNotifyMask);
  XMapWindow(t.display, t.window);
  wait_for_map(t);
  if (!take_focus(t)) return 6;
  std::puts("ready");
  std::fflush(stdout);

  for (int round = 0; round < rounds; ++round) {
    if (!take_focus(t)) return 6;
    const int fired = t.fired, leaked = t.leaked;
    const char* what = announce(t, round);
    key(t, t.alt, true);
    for (int i = 0; i < presses; ++i) {
      key(t, t.space, true);
      key(t, t.space, false);
      usleep(1000);  // pacing, as a person or a typing tool would
    }
    key(t, t.alt, false);
    account(t, presses);
    std::printf("round %d %s fired %d leaked %d\n", round, what, t.fired - fired, t.leaked - leaked);
    std::fflush(stdout);
  }
  std::printf("done fired %d leaked %d\n", t.fired, t.leaked);
  std::fflush(stdout);
  XCloseDisplay(t.display);
  return 0;
}
