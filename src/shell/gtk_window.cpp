#include "shell/gtk_window.hpp"

#include <cmath>

#include "shell/main_thread.hpp"
#include "shell/x11_focus.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// The shell's getters and requests may come from any thread: run them on the main thread.
GtkWidget* as_widget(NativeView* view) { return reinterpret_cast<GtkWidget*>(view); }
NativeView* as_view(GtkWidget* widget) { return reinterpret_cast<NativeView*>(widget); }

std::string type_name(GtkWidget* widget) {
  if (widget == nullptr) return "null";
  const char* name = G_OBJECT_TYPE_NAME(widget);
  return name ? name : "?";
}

template <typename T>
std::expected<T, std::string> on_main(std::move_only_function<std::expected<T, std::string>()> fn) {
  return run_on_main_and_wait<T>(std::move(fn));
}

}  // namespace

GtkShellWindow::GtkShellWindow(const WindowConfig& config, WebKitWebView* view)
    : label_(config.label), view_(view) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  g_object_ref_sink(window_);
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_decorated(window_, config.decorations);
  gtk_window_set_resizable(window_, config.resizable);
  gtk_window_set_default_size(window_, static_cast<int>(config.width), static_cast<int>(config.height));
  gtk_window_set_accept_focus(window_, config.focus);

  GdkGeometry hints{};
  hints.min_width = static_cast<int>(config.min_width);
  hints.min_height = static_cast<int>(config.min_height);
  gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);

  if (config.transparent) {
    // An RGBA visual must be chosen before the window is realized.
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window_));
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen))
      gtk_widget_set_visual(GTK_WIDGET(window_), rgba);
    gtk_widget_set_app_paintable(GTK_WIDGET(window_), TRUE);
    g_signal_connect(window_, "draw", G_CALLBACK(&GtkShellWindow::on_draw), this);
  }
  if (config.always_on_bottom) gtk_window_set_keep_below(window_, TRUE);
  if (config.always_on_top) gtk_window_set_keep_above(window_, TRUE);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(&GtkShellWindow::on_focus_in), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(&GtkShellWindow::on_focus_out), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkShellWindow::on_configure), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkShellWindow::on_delete), this);

  // Realized while hidden, so the native window exists from the start.
  gtk_widget_realize(GTK_WIDGET(window_));
  if (config.visible) gtk_widget_show(GTK_WIDGET(window_));
}

GtkShellWindow::~GtkShellWindow() {
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
    g_object_unref(window_);
  }
}

void GtkShellWindow::set_icon(const WindowIcon& icon) {
  if (icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4 || icon.width == 0) return;
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8,
                                                static_cast<int>(icon.width),
                                                static_cast<int>(icon.height),
                                                static_cast<int>(icon.width * 4));
  g_bytes_unref(bytes);
  gtk_window_set_icon(window_, pixbuf);
  g_object_unref(pixbuf);
}

gboolean GtkShellWindow::on_draw(GtkWidget*, cairo_t* cr, gpointer) {
  // Clear to fully transparent; only what the page paints is visible.
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  return FALSE;
}

gboolean GtkShellWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->notify(WindowEvent::Focused);
  return FALSE;
}

gboolean GtkShellWindow::on_focus_out(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->notify(WindowEvent::Blurred);
  return FALSE;
}

gboolean GtkShellWindow::on_configure(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkShellWindow*>(self)->notify(WindowEvent::Resized);
  return FALSE;
}

gboolean GtkShellWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  if (window->closed_) window->closed_();
  return TRUE;  // the application decides; the window object lives until it ends
}

void GtkShellWindow::notify(WindowEvent event) {
  for (auto& handler : handlers_) handler(event);
}

void GtkShellWindow::on_window_event(std::function<void(WindowEvent)> handler) {
  post_to_main([this, handler = std::move(handler)]() mutable { handlers_.push_back(std::move(handler)); });
}

std::expected<bool, std::string> GtkShellWindow::is_visible() {
  return on_main<bool>([this]() -> std::expected<bool, std::string> {
    return gtk_widget_get_visible(GTK_WIDGET(window_)) != FALSE;
  });
}

std::expected<bool, std::string> GtkShellWindow::is_focused() {
  return on_main<bool>([this]() -> std::expected<bool, std::string> {
    return gtk_window_is_active(window_) != FALSE;
  });
}

std::expected<double, std::string> GtkShellWindow::scale_factor() {
  return on_main<double>([this]() -> std::expected<double, std::string> {
    return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_)));
  });
}

std::expected<PhysicalPosition, std::string> GtkShellWindow::outer_position() {
  return on_main<PhysicalPosition>([this]() -> std::expected<PhysicalPosition, std::string> {
    int x = 0, y = 0;
    gtk_window_get_position(window_, &x, &y);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    return PhysicalPosition{x * scale, y * scale};
  });
}

std::expected<PhysicalSize, std::string> GtkShellWindow::outer_size() {
  return on_main<PhysicalSize>([this]() -> std::expected<PhysicalSize, std::string> {
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    return PhysicalSize{static_cast<uint32_t>(std::max(0, w * scale)),
                        static_cast<uint32_t>(std::max(0, h * scale))};
  });
}

std::expected<std::optional<MonitorInfo>, std::string> GtkShellWindow::current_monitor() {
  return on_main<std::optional<MonitorInfo>>(
      [this]() -> std::expected<std::optional<MonitorInfo>, std::string> {
        GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
        GdkMonitor* monitor = gdk_window ? gdk_display_get_monitor_at_window(display, gdk_window)
                                         : gdk_display_get_primary_monitor(display);
        if (!monitor) monitor = gdk_display_get_monitor(display, 0);
        if (!monitor) return std::optional<MonitorInfo>();
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        const int scale = gdk_monitor_get_scale_factor(monitor);
        MonitorInfo info;
        info.scale_factor = scale;
        info.work_area_origin = {area.x * scale, area.y * scale};
        info.work_area_size = {static_cast<uint32_t>(area.width * scale),
                               static_cast<uint32_t>(area.height * scale)};
        return std::optional<MonitorInfo>(info);
      });
}

Status GtkShellWindow::show() {
  return on_main<void>([this]() -> Status {
    gtk_widget_show(GTK_WIDGET(window_));
    return {};
  });
}

Status GtkShellWindow::hide() {
  return on_main<void>([this]() -> Status {
    gtk_widget_hide(GTK_WIDGET(window_));
    return {};
  });
}

Status GtkShellWindow::unminimize() {
  return on_main<void>([this]() -> Status {
    gtk_window_deiconify(window_);
    return {};
  });
}

Status GtkShellWindow::set_focus() {
  return on_main<void>([this]() -> Status {
    // An explicit focus request: with a current timestamp the window manager honours it, and
    // the X focus is taken at once, also from another application.
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    gtk_window_present_with_time(window_, gdk_window ? x11::request_time(gdk_window) : GDK_CURRENT_TIME);
    if (gdk_window) x11::take_input_focus(gdk_window);
    return {};
  });
}

Status GtkShellWindow::set_position(LogicalPosition position) {
  return on_main<void>([this, position]() -> Status {
    gtk_window_move(window_, static_cast<int>(std::lround(position.x)),
                    static_cast<int>(std::lround(position.y)));
    return {};
  });
}

Status GtkShellWindow::set_always_on_top(bool on) {
  return on_main<void>([this, on]() -> Status {
    if (on) gtk_window_set_keep_below(window_, FALSE);
    gtk_window_set_keep_above(window_, on);
    return {};
  });
}

bool GtkShellWindow::native_available() {
  return window_ != nullptr && gtk_widget_get_window(GTK_WIDGET(window_)) != nullptr;
}

void GtkShellWindow::make_native_transparent() {
  gtk_widget_set_app_paintable(GTK_WIDGET(window_), TRUE);
  log_line("[window] NSWindow opaque=false bg=clear");
}

void GtkShellWindow::clear_webview_background() {
  if (view_ == nullptr) {
    log_line("[window] WKWebView 为空，跳过清底");
    return;
  }
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &clear);
  log_line("[window] WKWebView drawsBackground=false");
  log_line("[window] WKWebView underPageBackground=clear");
}

void GtkShellWindow::set_native_level(int64_t level) {
  // Above 0 the bar floats over other windows; at 0 it rests below them.
  level_ = level;
  const bool floating = level > 0;
  gtk_window_set_keep_below(window_, !floating);
  gtk_window_set_keep_above(window_, floating);
}

std::optional<int64_t> GtkShellWindow::native_level() { return level_; }

bool GtkShellWindow::app_is_active() {
  // The window manager's word when it gives one; the toolkit's last focus event otherwise.
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_)))
    if (auto active = x11::is_active_window(gdk_window)) return *active;
  return gtk_window_is_active(window_) != FALSE;
}

bool GtkShellWindow::is_key_window() {
  // Asked of the X server, so a focus change made a moment ago is already seen.
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_)))
    if (auto holds = x11::holds_input_focus(gdk_window)) return *holds;
  return gtk_window_is_active(window_) != FALSE;
}

void GtkShellWindow::activate_app() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdk_window == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(window_))) return;
  x11::request_activation(gdk_window);
}

void GtkShellWindow::make_key_and_order_front() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdk_window == nullptr) return;
  // Front and key within the application, never activating it: once another application has
  // been made active, a later attempt leaves it so.
  gtk_widget_show(GTK_WIDGET(window_));
  gdk_window_raise(gdk_window);
  if (app_is_active() || is_key_window()) x11::take_input_focus(gdk_window);
}

Status GtkShellWindow::with_webview(const std::function<void(NativeView*)>& fn) {
  if (destroyed_ || window_ == nullptr) return std::unexpected(std::string("窗口已关闭"));
  fn(view_ ? as_view(GTK_WIDGET(view_)) : nullptr);
  return {};
}

NativeView* GtkShellWindow::content_view() { return as_view(GTK_WIDGET(window_)); }

std::vector<NativeView*> GtkShellWindow::subviews(NativeView* view) {
  std::vector<NativeView*> out;
  GtkWidget* widget = as_widget(view);
  if (widget == nullptr || !GTK_IS_CONTAINER(widget)) return out;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* item = children; item; item = item->next)
    out.push_back(as_view(GTK_WIDGET(item->data)));
  g_list_free(children);
  return out;
}

std::string GtkShellWindow::view_class(NativeView* view) { return type_name(as_widget(view)); }

bool GtkShellWindow::is_web_view(NativeView* view) {
  return view != nullptr && WEBKIT_IS_WEB_VIEW(as_widget(view));
}

ResponderReport GtkShellWindow::make_first_responder(NativeView* view) {
  GtkWidget* widget = as_widget(view);
  ResponderReport report;
  report.view_class = type_name(widget);
  report.accepts_first_responder = widget && gtk_widget_get_can_focus(widget);
  if (widget) {
    gtk_widget_grab_focus(widget);
    gtk_window_set_focus(window_, widget);
  }
  GtkWidget* holder = gtk_window_get_focus(window_);
  report.made_first_responder = widget != nullptr && holder == widget;
  report.is_first_responder = widget != nullptr && holder == widget;
  report.first_responder_class = type_name(holder);
  report.is_key_window = is_key_window();
  return report;
}

Status GtkShellWindow::evaluate_script(const std::string& script) {
  if (destroyed_ || view_ == nullptr) return std::unexpected(std::string("WebView 不存在"));
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  return {};
}

}  // namespace vantu
