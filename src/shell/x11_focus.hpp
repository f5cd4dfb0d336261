#pragma once
// Activation and keyboard focus of a toplevel on X11, and the pointer state around the moves and
// resizes a window manager runs for it, the way a window manager that follows the desktop
// conventions (EWMH) expects them. Main thread only. On another display backend every
// answer is none and every request does nothing.
#include <gdk/gdk.h>

#include <optional>

namespace vantu::x11 {

// A fresh X server timestamp for requests made outside an input event (GDK_CURRENT_TIME on
// another backend).
guint32 request_time(GdkWindow* toplevel);

// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW as a direct user request,
// with a fresh server timestamp so focus-stealing prevention sees a current request).
void request_activation(GdkWindow* toplevel);

// Gives the window the X input focus at once, stamped `time` (a fresh server timestamp when
// none is given). The server ignores the request when the focus moved after `time`. A window
// that is not viewable yet is left alone.
void take_input_focus(GdkWindow* toplevel, std::optional<guint32> time = std::nullopt);

// Holds the X server while it lives: no other client's request (a window manager's focus change)
// runs meanwhile, so what is read under it still holds when acted on. Kept for a few round trips.
class ServerGrab {
 public:
  explicit ServerGrab(GdkWindow* toplevel);
  ~ServerGrab();
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  GdkDisplay* display_ = nullptr;
};

// Whether the X input focus lies in the window (the server's own answer, not the last event).
std::optional<bool> holds_input_focus(GdkWindow* toplevel);

// Whether the X input focus lies in a window outside this one (not on no window, the pointer's
// window or the root).
std::optional<bool> input_focus_elsewhere(GdkWindow* toplevel);

// Whether the window manager names the window as the active one (_NET_ACTIVE_WINDOW).
std::optional<bool> is_active_window(GdkWindow* toplevel);

// Whether a pointer button is held down: `button` (1 for the primary), or any of the first three.
std::optional<bool> pointer_button_down(GdkWindow* toplevel, std::optional<unsigned> button = std::nullopt);

// Asks the window manager to end a move or resize of the window that it runs for `button`
// (_NET_WM_MOVERESIZE_CANCEL); one it does not run is left as it is.
void cancel_move_resize(GdkWindow* toplevel, unsigned button);

// Whether another client (the window manager, while it moves or resizes a window) holds the
// pointer grabbed. Asked by grabbing it for a moment; the requests before it have reached the
// server when it answers.
std::optional<bool> pointer_grabbed_elsewhere(GdkWindow* toplevel);

}  // namespace vantu::x11
