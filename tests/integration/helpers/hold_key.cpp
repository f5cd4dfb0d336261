// Another program that holds Alt+Space on the display (as a launcher or a window manager might),
// so that the bar's own registration of that key must fail. Prints "held" once the grab is in
// place, then waits to be ended.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <initializer_list>
#include <unistd.h>

namespace {

bool failed = false;

int on_error(Display*, XErrorEvent*) {
  failed = true;
  return 0;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(on_error);
  const KeyCode space = XKeysymToKeycode(display, XK_space);
  // Also with Caps Lock and Num Lock on, as a real grabber does.
  for (unsigned extra : {0u, static_cast<unsigned>(LockMask), static_cast<unsigned>(Mod2Mask),
                         static_cast<unsigned>(LockMask | Mod2Mask)})
    XGrabKey(display, space, Mod1Mask | extra, DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  if (failed) return 3;
  std::puts("held");
  std::fflush(stdout);
  while (true) pause();
}
