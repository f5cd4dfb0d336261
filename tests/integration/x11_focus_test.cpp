// Focus requests on a private X display: one given its stamp waits for no fresh server time. The
// server's time is read by changing a property of the window and waiting for the server's
// notice of it, so a second client watching the window's properties sees each reading.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>

#include "fakes/builtin_harness.hpp"
#include "fakes/x_session.hpp"
#include "shell/x11_focus.hpp"

// Xlib's macros (Bool, None, Status) come after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern "C" unsigned long gdk_x11_window_get_xid(GdkWindow* window);

namespace vantu {
namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// Another client watching a window's properties.
class PropertyWatch {
 public:
  explicit PropertyWatch(Window window) : display_(XOpenDisplay(nullptr)), window_(window) {
    if (!display_) return;
    stamp_ = XInternAtom(display_.get(), "GDK_TIMESTAMP_PROP", False);
    mark_ = XInternAtom(display_.get(), "VANTU_TEST_MARK", False);
    XSelectInput(display_.get(), window_, PropertyChangeMask);
    XSync(display_.get(), False);
  }
  bool open() const { return display_ != nullptr; }

  // How often the server's time was read on the window since the last call. The requests of
  // the window's own client have reached the server by then (it waits for their answers), so
  // their notices come before that of the mark set here.
  int server_time_readings() {
    const unsigned char mark = 1;
    XChangeProperty(display_.get(), window_, mark_, XA_INTEGER, 8, PropModeReplace, &mark, 1);
    int readings = 0;
    for (;;) {
      XEvent event;
      XNextEvent(display_.get(), &event);
      if (event.type != PropertyNotify) continue;
      if (event.xproperty.atom == mark_) return readings;
      if (event.xproperty.atom == stamp_) ++readings;
    }
  }

 private:
  std::unique_ptr<Display, DisplayClose> display_;
  Window window_;
  Atom stamp_ = 0;
  Atom mark_ = 0;
};

TEST(FocusRequest, ARequestGivenItsStampAsksTheServerForNoTime) {
  ASSERT_TRUE(testing::XSession::start()) << "no X display with its window manager could be started";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  GtkWidget* toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(toplevel);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  ASSERT_TRUE(testing::pump_until([&] { return gdk_window_is_viewable(window) != FALSE; }));
  const guint32 stamp = x11::request_time(window);

  PropertyWatch watch(gdk_x11_window_get_xid(window));
  ASSERT_TRUE(watch.open());
  struct Case {
    std::string what;
    std::optional<guint32> time;
    int readings;
  };
  const Case cases[] = {
      {"a stamp given", stamp, 0},
      {"no stamp", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    x11::take_input_focus(window, c.time);
    EXPECT_EQ(watch.server_time_readings(), c.readings) << c.what;
  }
  gtk_widget_destroy(toplevel);
}

}  // namespace
}  // namespace vantu
