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
};

enum class WindowEvent { Focused, Blurred, Resized, Moved };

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
  // Runs a script in the window's web view (page world); fire and forget.
  virtual void evaluate_script(const std::string& script) = 0;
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
