#pragma once
// The bar's window as the window-control steps see it. The real one wraps a GtkWindow holding
// one WebKitWebView; tests use a recording fake.
//
// Thread rules: the "shell" requests and getters may be called from any thread (the real window
// carries them to the main thread and back); the "native" members are main-thread only.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantu {

using Status = std::expected<void, std::string>;

struct PhysicalPosition {
  int32_t x = 0, y = 0;
};
struct PhysicalSize {
  uint32_t width = 0, height = 0;
};
struct LogicalPosition {
  double x = 0, y = 0;
};
struct LogicalSize {
  double width = 0, height = 0;
};
struct MonitorInfo {
  PhysicalPosition work_area_origin;  // physical pixels
  PhysicalSize work_area_size;        // physical pixels
  double scale_factor = 1.0;
  std::string name;                   // the output's connector name; may be empty
  PhysicalPosition position;          // the whole monitor, physical pixels
  PhysicalSize size;
};

// The window's state flags as the page may query them.
struct WindowFlags {
  bool visible = false, focused = false, resizable = true, minimized = false, maximized = false;
  bool fullscreen = false, decorated = false, always_on_top = false, closable = true;
  bool minimizable = true, maximizable = true, enabled = true;
  std::string title;
};

// The edge or corner a resize drag starts from.
enum class ResizeDirection { East, North, NorthEast, NorthWest, South, SouthEast, SouthWest, West };

enum class WindowEvent { Focused, Blurred, Resized, Moved };

// A node of the window's native view tree (a widget of the real window); opaque to the steps.
struct NativeView;

// What one attempt to make a view the window's focus holder found out.
struct ResponderReport {
  bool is_key_window = false;
  std::string view_class;
  bool accepts_first_responder = false;
  bool made_first_responder = false;  // the focus request reported success
  bool is_first_responder = false;    // the view now holds the window's focus
  std::string first_responder_class;  // "null" when nothing holds it
};

class ShellWindow {
 public:
  virtual ~ShellWindow() = default;

  virtual std::string label() const = 0;

  // ---- shell getters and requests (any thread)
  virtual std::expected<bool, std::string> is_visible() = 0;
  virtual std::expected<bool, std::string> is_focused() = 0;
  virtual std::expected<double, std::string> scale_factor() = 0;
  virtual std::expected<PhysicalPosition, std::string> outer_position() = 0;
  virtual std::expected<PhysicalSize, std::string> outer_size() = 0;
  virtual std::expected<std::optional<MonitorInfo>, std::string> current_monitor() = 0;
  virtual Status show() = 0;
  virtual Status hide() = 0;
  virtual Status unminimize() = 0;
  virtual Status set_focus() = 0;
  virtual Status set_position(LogicalPosition position) = 0;
  virtual Status set_always_on_top(bool on) = 0;
  // The built-in window service (sizes are logical points; getters answer physical pixels).
  virtual std::expected<WindowFlags, std::string> flags() = 0;
  virtual std::expected<PhysicalPosition, std::string> inner_position() = 0;
  virtual std::expected<PhysicalSize, std::string> inner_size() = 0;
  virtual std::expected<std::optional<MonitorInfo>, std::string> primary_monitor() = 0;
  virtual std::expected<std::vector<MonitorInfo>, std::string> available_monitors() = 0;
  virtual Status set_size(LogicalSize size) = 0;
  // None removes the bound.
  virtual Status set_min_size(std::optional<LogicalSize> size) = 0;
  virtual Status set_max_size(std::optional<LogicalSize> size) = 0;
  virtual Status set_resizable(bool resizable) = 0;
  // Hand the pointer to the window manager: move, or resize from an edge or corner.
  virtual Status start_dragging() = 0;
  virtual Status start_resize_dragging(ResizeDirection direction) = 0;
  // Main thread. Calls `done` once the window manager has let go of the pointer after a drag this
  // window handed to it (the button is up and the window has its final size); at once where that
  // cannot be told.
  virtual void when_drag_ends(std::move_only_function<void()> done) { done(); }
  // Subscribes to the window's own events; the handler runs on the main thread.
  virtual void on_window_event(std::function<void(WindowEvent)> handler) = 0;

  // ---- native stand-ins (main thread only)
  // Whether the native window exists (false before it is realized or after it is gone).
  virtual bool native_available() = 0;
  // Clears the window and its web view to fully transparent, no shadow; logs as it goes.
  virtual void make_native_transparent() = 0;
  virtual void clear_webview_background() = 0;
  virtual void set_native_level(int64_t level) = 0;
  virtual std::optional<int64_t> native_level() = 0;
  // The application is the active one / the window holds the keyboard focus.
  virtual bool app_is_active() = 0;
  virtual bool is_key_window() = 0;
  // Asks the window manager to make the application (its window) the active one, also while
  // another application holds the focus.
  virtual void activate_app() = 0;
  // Brings the window to the front and makes it the keyboard focus window.
  virtual void make_key_and_order_front() = 0;
  // The shell's web-view access: runs `fn` at once with the web view (null when the window holds
  // none); fails when the web view cannot be reached.
  virtual Status with_webview(const std::function<void(NativeView*)>& fn) = 0;
  // The view tree: its root, a node's children in order, a node's class name ("null" for none,
  // "?" when it reports none) and whether a node is a web view.
  virtual NativeView* content_view() = 0;
  virtual std::vector<NativeView*> subviews(NativeView* view) = 0;
  virtual std::string view_class(NativeView* view) = 0;
  virtual bool is_web_view(NativeView* view) = 0;
  // Gives `view` the window's keyboard focus and reports what happened.
  virtual ResponderReport make_first_responder(NativeView* view) = 0;
  // Queues a script for the window's web view (page world); its value is never read.
  virtual Status evaluate_script(const std::string& script) = 0;
};

// Windows by label.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual ShellWindow* find(const std::string& label) = 0;
};

// find_main_window: the window "main", or "主窗口不存在".
std::expected<ShellWindow*, std::string> find_main_window(WindowHost& host);

}  // namespace vantu
