/*
 * Activation, focus and pointer helpers for a GTK toplevel on X11. Every public function first
 * checks through is_x11 that the window is on an X11 display; otherwise it answers none,
 * GDK_CURRENT_TIME or nothing. Reads go straight to the server (root property, input focus, window
 * tree, pointer state, a trial grab). Requests to the window manager go as EWMH client messages to
 * the root window through send_to_window_manager. Calls that may fail on a window that is gone or
 * not yet mapped run inside GDK error traps whose errors are dropped.
 */
#include "shell/x11_focus.hpp"

// Xlib's macros (Status, None, True) stay inside this file.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <initializer_list>

namespace vantu::x11 {
namespace {

// _NET_ACTIVE_WINDOW source indication: a direct user request (what a pager or task bar sends).
constexpr long kSourceUser = 2;

// A null window counts as not X11, so every public function returns early on it.
bool is_x11(GdkWindow* window) {
  return window != nullptr && GDK_IS_X11_DISPLAY(gdk_window_get_display(window));
}

// Assumes an X11 display; the public functions check is_x11 before any call reaches this.
Display* xdisplay(GdkWindow* window) { return GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window)); }

Atom atom(GdkWindow* window, const char* name) {
  return gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), name);
}

// The window manager's current active window, or 0.
Window active_window(GdkWindow* window, bool* known) {
  Display* display = xdisplay(window);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  *known = false;
  // The trap keeps a missing or odd root property from raising an X error; the result code and
  // shape are checked below instead.
  gdk_x11_display_error_trap_push(gdk_window_get_display(window));
  // Reads one 32-bit item at offset 0 without deleting the property.
  const int read = XGetWindowProperty(display, DefaultRootWindow(display),
                                      atom(window, "_NET_ACTIVE_WINDOW"), 0, 1, False, XA_WINDOW,
                                      &type, &format, &count, &remaining, &data);
  gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(window));
  Window active = 0;
  // Only a property holding exactly one WINDOW item counts; otherwise `known` stays false and 0 is
  // returned, so callers can tell "no answer" from window 0.
  if (read == Success && type == XA_WINDOW && format == 32 && count == 1 && data) {
    active = *reinterpret_cast<Window*>(data);
    *known = true;
  }
  // Freed whenever Xlib handed data back, also when its shape was rejected above.
  if (data) XFree(data);
  return active;
}

// A request to the window manager about `toplevel`: a client message to the root window.
void send_to_window_manager(GdkWindow* toplevel, const char* type, std::initializer_list<long> data) {
  Display* display = xdisplay(toplevel);
  // Zero-initialized, so the data slots a caller leaves out go as 0.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = GDK_WINDOW_XID(toplevel);
  event.xclient.message_type = atom(toplevel, type);
  // With format 32 the values fill data.l, which holds five longs; the callers here pass three or
  // five.
  event.xclient.format = 32;
  int i = 0;
  for (const long value : data) event.xclient.data.l[i++] = value;
  // Posting to the root with the substructure masks is how EWMH requests reach the window manager;
  // XFlush sends it without waiting for a reply.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

}  // namespace

guint32 request_time(GdkWindow* toplevel) {
  return is_x11(toplevel) ? gdk_x11_get_server_time(toplevel) : GDK_CURRENT_TIME;
}

void request_activation(GdkWindow* toplevel) {
  if (!is_x11(toplevel)) return;
  // The same fresh stamp becomes the window's user time, so the window manager's focus-stealing
  // check compares it against a current interaction.
  const guint32 time = gdk_x11_get_server_time(toplevel);
  gdk_x11_window_set_user_time(toplevel, time);
  bool known = false;
  // Sent as the requester's currently active window; when the property cannot be read, 0 goes in
  // its place.
  const Window current = active_window(toplevel, &known);

  send_to_window_manager(toplevel, "_NET_ACTIVE_WINDOW", {kSourceUser, static_cast<long>(time), static_cast<long>(current)});
}

void take_input_focus(GdkWindow* toplevel, std::optional<guint32> time) {
  // XSetInputFocus on a window that is not viewable fails with BadMatch, so such a window is
  // skipped.
  if (!is_x11(toplevel) || !gdk_window_is_viewable(toplevel)) return;
  // Asked of the server only without a stamp: it is a blocking round trip.
  const guint32 stamp = time ? *time : gdk_x11_get_server_time(toplevel);
  GdkDisplay* display = gdk_window_get_display(toplevel);
  // The window manager may still be mapping the window: a refusal is expected and harmless.
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(xdisplay(toplevel), GDK_WINDOW_XID(toplevel), RevertToParent, stamp);
  // XSync makes any error arrive while the trap is still pushed, so it is dropped here and not
  // reported later.
  XSync(xdisplay(toplevel), False);
  gdk_x11_display_error_trap_pop_ignored(display);
}

// Off X11, display_ stays null and the destructor ungrabs nothing.
ServerGrab::ServerGrab(GdkWindow* toplevel) {
  if (!is_x11(toplevel)) return;
  display_ = gdk_window_get_display(toplevel);
  gdk_x11_display_grab(display_);
}

ServerGrab::~ServerGrab() {
  if (display_ != nullptr) gdk_x11_display_ungrab(display_);
}

std::optional<bool> holds_input_focus(GdkWindow* toplevel) {
  if (!is_x11(toplevel)) return std::nullopt;
  Display* display = xdisplay(toplevel);
  const Window target = GDK_WINDOW_XID(toplevel);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // The focus may sit on a child of the toplevel (the toolkit's own focus window).
  gdk_x11_display_error_trap_push(gdk_window_get_display(toplevel));
  bool inside = false;
  // Walks up from the focus window; None and PointerRoot end the walk as "not inside".
  while (focus != None && focus != PointerRoot) {
    if (focus == target) {
      inside = true;
      break;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // A failed query (a window gone meanwhile, its error trapped) stops the walk with false.
    if (!XQueryTree(display, focus, &root, &parent, &children, &n)) break;
    if (children) XFree(children);
    // The walk stops at a direct child of the root. Example: with the toplevel reparented into a
    // window-manager frame, focus on a child of the toplevel climbs to it and answers true, while
    // focus on the frame itself answers false.
    if (parent == root) break;
    focus = parent;
  }
  gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(toplevel));
  return inside;
}

std::optional<bool> input_focus_elsewhere(GdkWindow* toplevel) {
  if (!is_x11(toplevel)) return std::nullopt;
  Display* display = xdisplay(toplevel);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // No focus, PointerRoot or the root itself answers false, not none.
  if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) return false;
  const auto inside = holds_input_focus(toplevel);
  if (!inside) return std::nullopt;
  return !*inside;
}

std::optional<bool> is_active_window(GdkWindow* toplevel) {
  if (!is_x11(toplevel)) return std::nullopt;
  bool known = false;
  const Window active = active_window(toplevel, &known);
  // An unreadable or malformed _NET_ACTIVE_WINDOW answers none, not false.
  if (!known) return std::nullopt;
  return active == GDK_WINDOW_XID(toplevel);
}

std::optional<bool> pointer_button_down(GdkWindow* toplevel, std::optional<unsigned> button) {
  if (!is_x11(toplevel)) return std::nullopt;
  Display* display = xdisplay(toplevel);
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned int mask = 0;
  // XQueryPointer answers False when the pointer is on another screen than the window; that gives
  // none.
  if (!XQueryPointer(display, GDK_WINDOW_XID(toplevel), &root, &child, &root_x, &root_y, &x, &y, &mask))
    return std::nullopt;
  // The button masks are consecutive bits, so `button` counts from 1: button 3 gives Button1Mask
  // << 2, which is Button3Mask.
  const unsigned int wanted = button ? Button1Mask << (*button - 1) : Button1Mask | Button2Mask | Button3Mask;
  return (mask & wanted) != 0;
}

void cancel_move_resize(GdkWindow* toplevel, unsigned button) {
  if (!is_x11(toplevel)) return;
  // _NET_WM_MOVERESIZE's "cancel" direction, from a normal application.
  constexpr long kCancel = 11, kSourceApplication = 1;
  int x = 0, y = 0;
  // The frame's root origin fills the x and y slots of the message.
  gdk_window_get_root_origin(toplevel, &x, &y);
  send_to_window_manager(toplevel, "_NET_WM_MOVERESIZE", {x, y, kCancel, static_cast<long>(button), kSourceApplication});
}

std::optional<bool> pointer_grabbed_elsewhere(GdkWindow* toplevel) {
  if (!is_x11(toplevel) || !gdk_window_is_viewable(toplevel)) return std::nullopt;
  Display* display = xdisplay(toplevel);
  GdkDisplay* gdk_display = gdk_window_get_display(toplevel);
  gdk_x11_display_error_trap_push(gdk_display);
  // A trial grab with no event mask, confinement or cursor, only to learn whether another client
  // holds the pointer.
  const int grabbed = XGrabPointer(display, GDK_WINDOW_XID(toplevel), True, 0, GrabModeAsync, GrabModeAsync,
                                   None, None, CurrentTime);
  // Let go of at once, so the probe leaves no grab behind.
  if (grabbed == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
  // Only AlreadyGrabbed and GrabFrozen mean another client holds it; success, GrabNotViewable and
  // GrabInvalidTime answer false.
  return grabbed == AlreadyGrabbed || grabbed == GrabFrozen;
}

}  // namespace vantu::x11
