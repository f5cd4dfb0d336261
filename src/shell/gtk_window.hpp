#pragma once
// The real bar window: a borderless, transparent GtkWindow holding one WebKitWebView.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "config/app_config.hpp"
#include "shell/window.hpp"

namespace vantu {

class GtkShellWindow final : public ShellWindow {
 public:
  // Main thread. Creates the window hidden and realized, with the web view inside it.
  GtkShellWindow(const WindowConfig& config, WebKitWebView* view);
  ~GtkShellWindow() override;
  GtkShellWindow(const GtkShellWindow&) = delete;
  GtkShellWindow& operator=(const GtkShellWindow&) = delete;

  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }
  void set_icon(const WindowIcon& icon);
  // Called when the user closes the window.
  void on_closed(std::function<void()> handler) { closed_ = std::move(handler); }

  std::string label() const override { return label_; }
  std::expected<bool, std::string> is_visible() override;
  std::expected<bool, std::string> is_focused() override;
  std::expected<double, std::string> scale_factor() override;
  std::expected<PhysicalPosition, std::string> outer_position() override;
  std::expected<PhysicalSize, std::string> outer_size() override;
  std::expected<std::optional<MonitorInfo>, std::string> current_monitor() override;
  Status show() override;
  Status hide() override;
  Status unminimize() override;
  Status set_focus() override;
  Status set_position(LogicalPosition position) override;
  Status set_always_on_top(bool on) override;
  std::expected<WindowFlags, std::string> flags() override;
  std::expected<PhysicalPosition, std::string> inner_position() override;
  std::expected<PhysicalSize, std::string> inner_size() override;
  std::expected<std::optional<MonitorInfo>, std::string> primary_monitor() override;
  std::expected<std::vector<MonitorInfo>, std::string> available_monitors() override;
  Status set_size(LogicalSize size) override;
  Status set_min_size(std::optional<LogicalSize> size) override;
  Status set_max_size(std::optional<LogicalSize> size) override;
  Status set_resizable(bool resizable) override;
  Status start_dragging() override;
  Status start_resize_dragging(ResizeDirection direction) override;
  void when_drag_ends(std::move_only_function<void()> done) override;
  void on_window_event(std::function<void(WindowEvent)> handler) override;

  bool native_available() override;
  void make_native_transparent() override;
  void clear_webview_background() override;
  void set_native_level(int64_t level) override;
  std::optional<int64_t> native_level() override;
  bool app_is_active() override;
  bool is_key_window() override;
  void activate_app() override;
  void make_key_and_order_front() override;
  Status with_webview(const std::function<void(NativeView*)>& fn) override;
  NativeView* content_view() override;
  std::vector<NativeView*> subviews(NativeView* view) override;
  std::string view_class(NativeView* view) override;
  bool is_web_view(NativeView* view) override;
  ResponderReport make_first_responder(NativeView* view) override;
  Status evaluate_script(const std::string& script) override;

 private:
  static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_view_press(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_view_release(GtkWidget*, GdkEvent*, gpointer self);
  void notify(WindowEvent event);
  // The size bounds the window manager sees: the page's minimum and maximum while resizable,
  // else the given size for both, or the one last asked for, or the current one. While a size
  // asked for is on its way they also hold every size the window stands at meanwhile.
  void apply_size_hints(std::optional<LogicalSize> fixed = std::nullopt);
  // The size asked for has been reached, or the window manager has given another: the bounds
  // are the page's alone again.
  void settle_resize();
  static gboolean settle_resize_late(gpointer self);
  Status begin_pointer_drag(std::optional<GdkWindowEdge> edge);
  // One drag handed to the window manager: first the button going up, then the window manager
  // letting go of the pointer, which it does once it has given the window its final size.
  struct DragWatch {
    GtkShellWindow* window;
    std::move_only_function<void()> done;
    bool released = false;
    int checks_after_release = 0;
    guint source = 0;
  };
  DragWatch& when_drag_ends_watch(std::move_only_function<void()> done);
  static gboolean watch_drag(gpointer watch);
  static gboolean finish_drag(gpointer watch);
  // Tells the web view that the primary button went up where the pointer is now.
  void release_button_in_view();

  std::string label_;
  GtkWindow* window_ = nullptr;   // owned: destroyed with this object
  WebKitWebView* view_ = nullptr; // owned by the window
  int64_t level_ = 0;
  bool resizable_ = true;
  std::optional<LogicalSize> min_size_, max_size_;
  // The size last asked for until the window has taken it: GTK resizes on its next layout and
  // reports the old size until then.
  std::optional<LogicalSize> requested_size_;
  // Meanwhile, the smallest and largest width and height among the size the window had and the
  // sizes asked for since. The toolkit sends new bounds ahead of a new size, and a window
  // manager holds the window to bounds at once: bounds that left any of these out would make it
  // pass through a size nobody asked for.
  struct SizeSpan {
    int min_width, min_height, max_width, max_height;
    void include(int width, int height);
  };
  std::optional<SizeSpan> resize_span_;
  // Gives the page's bounds back when the window manager answered with another size than the
  // one asked for and then fell silent.
  guint settle_source_ = 0;
  int last_width_ = -1, last_height_ = -1, last_x_ = 0, last_y_ = 0;
  bool destroyed_ = false;
  // Button releases the web view has received: a drag the window manager ran took one from it.
  unsigned view_releases_ = 0;
  // Whether the web view has seen the primary button go down and not yet up: a drag is handed to
  // the window manager only for a press still held.
  bool primary_held_ = false;
  // The move or resize handed to the window manager until it ends or is called off. A release
  // the web view sees meanwhile came before the window manager took the pointer: its drag
  // would outlive the press.
  DragWatch* pointer_drag_ = nullptr;
  // The drags being watched; their timers go with the window.
  std::vector<std::unique_ptr<DragWatch>> drag_watches_;
  std::vector<std::function<void(WindowEvent)>> handlers_;
  std::function<void()> closed_;
};

}  // namespace vantu
