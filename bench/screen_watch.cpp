// When a window's picture reaches the screen: the start-up benchmark's measure of first paint.
// A window can be shown (mapped) well before its content is painted into it, so the table reads
// the screen itself. Watches the screen of $DISPLAY and prints, each time something is drawn on
// it, how many of its pixels differ from the first picture and are not black (a mapped window
// that has nothing painted yet shows black): "<microseconds since the epoch> <count>". The
// screen is read when the server reports damage, so the watch costs next to nothing while
// nothing is drawn. Prints "ready" once it holds the first picture; ends when its standard input
// closes. Usage: screen_watch
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A read of the screen now and then even without damage, should a drawing go unreported.
constexpr int kIdleReadMs = 50;

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// One shared-memory image of the rectangle, read again on each call.
class ScreenImage {
 public:
  ScreenImage(Display* display, int x, int y, int width, int height) : display_(display), x_(x), y_(y) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                             nullptr, &shm_, width, height);
    if (image_ == nullptr) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    attached_ = image_->data != reinterpret_cast<char*>(-1) && XShmAttach(display, &shm_);
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  }
  ~ScreenImage() {
    if (attached_) XShmDetach(display_, &shm_);
    if (image_ != nullptr) {
      if (image_->data != nullptr && image_->data != reinterpret_cast<char*>(-1)) shmdt(image_->data);
      image_->data = nullptr;
      XDestroyImage(image_);
    }
  }
  ScreenImage(const ScreenImage&) = delete;
  ScreenImage& operator=(const ScreenImage&) = delete;

  bool ok() const { return attached_; }
  bool read() { return XShmGetImage(display_, DefaultRootWindow(display_), image_, x_, y_, AllPlanes); }
  // The screen's 24-bit colour in 32-bit pixels, row by row.
  const uint32_t* row(int py) const {
    return reinterpret_cast<const uint32_t*>(image_->data + static_cast<size_t>(py) * image_->bytes_per_line);
  }
  int width() const { return image_->width; }
  int bits_per_pixel() const { return image_->bits_per_pixel; }
  int height() const { return image_->height; }

 private:
  Display* display_;
  int x_, y_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
};

long long now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main() {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  int damage_event = 0, damage_error = 0;
  if (!display || !XShmQueryExtension(display.get()) ||
      !XDamageQueryExtension(display.get(), &damage_event, &damage_error)) {
    std::fprintf(stderr, "screen_watch: no X display with shared memory images and damage reports\n");
    return 1;
  }
  Display* d = display.get();
  const int screen = DefaultScreen(d);
  ScreenImage image(d, 0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen));
  if (!image.ok() || image.bits_per_pixel() != 32 || !image.read()) {
    std::fprintf(stderr, "screen_watch: cannot read the screen as 32-bit pixels\n");
    return 1;
  }
  const Damage damage = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
  std::vector<uint32_t> first;
  for (int y = 0; y < image.height(); ++y) first.insert(first.end(), image.row(y), image.row(y) + image.width());
  std::printf("ready\n");
  std::fflush(stdout);

  long last = -1;
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(d), POLLIN, 0}};
  for (;;) {
    // Standard input closing (or anything arriving on it) ends the watch.
    if (poll(watched, 2, XPending(d) ? 0 : kIdleReadMs) < 0 || watched[0].revents != 0) break;
    while (XPending(d)) {
      XEvent event;
      XNextEvent(d, &event);
    }
    XDamageSubtract(d, damage, None, None);
    if (!image.read()) return 1;
    long count = 0;
    const uint32_t* before = first.data();
    for (int y = 0; y < image.height(); ++y, before += image.width()) {
      const uint32_t* now = image.row(y);
      for (int x = 0; x < image.width(); ++x) {
        const uint32_t p = now[x] & 0xffffff;
        count += p != (before[x] & 0xffffff) && p != 0;
      }
    }
    if (count != last) {
      std::printf("%lld %ld\n", now_us(), count);
      std::fflush(stdout);
      last = count;
    }
  }
  XDamageDestroy(d, damage);
  return 0;
}
