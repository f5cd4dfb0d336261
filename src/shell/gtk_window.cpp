#include "shell/gtk_window.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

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

MonitorInfo describe_monitor(GdkMonitor* monitor) {
  GdkRectangle area, geometry;
  gdk_monitor_get_workarea(monitor, &area);
  gdk_monitor_get_geometry(monitor, &geometry);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  auto physical_size = [scale](int w, int h) {
    return PhysicalSize{static_cast<uint32_t>(std::max(0, w * scale)),
                        static_cast<uint32_t>(std::max(0, h * scale))};
  };
  MonitorInfo info;
  info.scale_factor = scale;
  info.work_area_origin = {area.x * scale, area.y * scale};
  info.work_area_size = physical_size(area.width, area.height);
  info.position = {geometry.x * scale, geometry.y * scale};
  info.size = physical_size(geometry.width, geometry.height);
  if (const char* model = gdk_monitor_get_model(monitor)) info.name = model;
  return info;
}

int to_pixels(double logical) {
  return static_cast<int>(std::clamp(std::lround(logical), 1L, 1L << 20));
}

// How long the bounds stay loose after the window manager answered a resize with a size other
// than the one asked for, in case the asked one still follows.
constexpr guint kSettleAfterOtherSizeMs = 1000;

}  // namespace

GtkShellWindow::GtkShellWindow(const WindowConfig& config, WebKitWebView* view)
    : label_(config.label), view_(view) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  g_object_ref_sink(window_);
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_decorated(window_, config.decorations);
  // GTK sizes a non-resizable window to its content's request, which for a web view is next to
  // nothing; "not resizable" is kept as equal size bounds instead.
  gtk_window_set_resizable(window_, TRUE);
  gtk_window_set_default_size(window_, static_cast<int>(config.width), static_cast<int>(config.height));
  gtk_window_set_accept_focus(window_, config.focus);

  resizable_ = config.resizable;
  min_size_ = LogicalSize{config.min_width, config.min_height};
  apply_size_hints(LogicalSize{config.width, config.height});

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
  g_signal_connect(view_, "button-press-event", G_CALLBACK(&GtkShellWindow::on_view_press), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(&GtkShellWindow::on_view_release), this);

  // Realized while hidden, so the native window exists from the start.
  gtk_widget_realize(GTK_WIDGET(window_));
  if (config.visible) gtk_widget_show(GTK_WIDGET(window_));
}

GtkShellWindow::~GtkShellWindow() {
  for (const auto& watch : drag_watches_) g_source_remove(watch->source);
  if (settle_source_) g_source_remove(settle_source_);
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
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

gboolean GtkShellWindow::on_configure(GtkWidget*, GdkEvent* event, gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  const auto& configure = event->configure;
  // Only synthetic events (sent by the window manager) carry root coordinates.
  const bool moved = configure.send_event && (configure.x != window->last_x_ || configure.y != window->last_y_);
  const bool resized = configure.width != window->last_width_ || configure.height != window->last_height_;
  if (configure.send_event) {
    window->last_x_ = configure.x;
    window->last_y_ = configure.y;
  }
  window->last_width_ = configure.width;
  window->last_height_ = configure.height;
  if (const auto& asked = window->requested_size_) {
    if (to_pixels(asked->width) == configure.width && to_pixels(asked->height) == configure.height) {
      window->settle_resize();
    } else {
      // Another size: one asked for before, or the window manager's own answer. Should nothing
      // follow it, the bounds are given back a while later; the size asked last has gone out by
      // then, and the window manager takes requests in order, so they cannot overtake it.
      if (window->settle_source_) g_source_remove(window->settle_source_);
      window->settle_source_ = g_timeout_add(kSettleAfterOtherSizeMs, &GtkShellWindow::settle_resize_late, window);
    }
  }
  if (resized) window->notify(WindowEvent::Resized);
  if (moved) window->notify(WindowEvent::Moved);
  return FALSE;
}

gboolean GtkShellWindow::on_view_press(GtkWidget*, GdkEvent* event, gpointer self) {
  // A double click's extra event is no press of its own.
  if (event->type == GDK_BUTTON_PRESS && event->button.button == 1) static_cast<GtkShellWindow*>(self)->primary_held_ = true;
  return FALSE;
}

gboolean GtkShellWindow::on_view_release(GtkWidget*, GdkEvent* event, gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  if (event->button.button != 1) return FALSE;
  ++window->view_releases_;
  window->primary_held_ = false;
  // The button went up before the window manager took the pointer for the drag: a move or
  // resize begun with no button held would follow the pointer until the next click.
  if (window->pointer_drag_) {
    window->pointer_drag_ = nullptr;
    if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window->window_)))
      x11::cancel_move_resize(gdk_window, 1);
  }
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
        return std::optional<MonitorInfo>(describe_monitor(monitor));
      });
}


std::expected<WindowFlags, std::string> GtkShellWindow::flags() {
  return on_main<WindowFlags>([this]() -> std::expected<WindowFlags, std::string> {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    const GdkWindowState state = gdk_window ? gdk_window_get_state(gdk_window) : GdkWindowState{};
    WindowFlags f;
    f.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
    f.focused = gtk_window_is_active(window_);
    f.resizable = resizable_;
    f.minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    f.maximized = gtk_window_is_maximized(window_);
    f.fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    f.decorated = gtk_window_get_decorated(window_);
    f.always_on_top = (state & GDK_WINDOW_STATE_ABOVE) != 0;
    f.closable = gtk_window_get_deletable(window_);
    f.maximizable = resizable_;
    f.enabled = gtk_widget_get_sensitive(GTK_WIDGET(window_));
    if (const char* title = gtk_window_get_title(window_)) f.title = title;
    return f;
  });
}

std::expected<PhysicalPosition, std::string> GtkShellWindow::inner_position() {
  return on_main<PhysicalPosition>([this]() -> std::expected<PhysicalPosition, std::string> {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    if (!gdk_window) return std::unexpected(std::string("window is not realized"));
    int x = 0, y = 0;
    gdk_window_get_origin(gdk_window, &x, &y);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    return PhysicalPosition{x * scale, y * scale};
  });
}

std::expected<PhysicalSize, std::string> GtkShellWindow::inner_size() {
  // Borderless: the content is the whole window.
  return outer_size();
}

std::expected<std::optional<MonitorInfo>, std::string> GtkShellWindow::primary_monitor() {
  return on_main<std::optional<MonitorInfo>>(
      [this]() -> std::expected<std::optional<MonitorInfo>, std::string> {
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
        GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
        if (!monitor) monitor = gdk_display_get_monitor(display, 0);
        if (!monitor) return std::optional<MonitorInfo>();
        return std::optional<MonitorInfo>(describe_monitor(monitor));
      });
}

std::expected<std::vector<MonitorInfo>, std::string> GtkShellWindow::available_monitors() {
  return on_main<std::vector<MonitorInfo>>(
      [this]() -> std::expected<std::vector<MonitorInfo>, std::string> {
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
        std::vector<MonitorInfo> out;
        const int n = gdk_display_get_n_monitors(display);
        for (int i = 0; i < n; ++i)
          if (GdkMonitor* monitor = gdk_display_get_monitor(display, i))
            out.push_back(describe_monitor(monitor));
        return out;
      });
}

void GtkShellWindow::apply_size_hints(std::optional<LogicalSize> fixed) {
  GdkGeometry hints{};
  int mask = 0;
  if (!resizable_) {
    int w = 0, h = 0;
    if (const auto size = fixed ? fixed : requested_size_) {
      w = to_pixels(size->width);
      h = to_pixels(size->height);
    } else {
      gtk_window_get_size(window_, &w, &h);
    }
    hints.min_width = hints.max_width = w;
    hints.min_height = hints.max_height = h;
    mask = GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE;
  } else {
    if (min_size_) {
      hints.min_width = to_pixels(min_size_->width);
      hints.min_height = to_pixels(min_size_->height);
      mask |= GDK_HINT_MIN_SIZE;
    }
    if (max_size_) {
      // A maximum below the minimum would leave the window manager two answers.
      hints.max_width = std::max(to_pixels(max_size_->width), hints.min_width);
      hints.max_height = std::max(to_pixels(max_size_->height), hints.min_height);
      mask |= GDK_HINT_MAX_SIZE;
    }
  }
  if (resize_span_) {
    if (mask & GDK_HINT_MIN_SIZE) {
      hints.min_width = std::min(hints.min_width, resize_span_->min_width);
      hints.min_height = std::min(hints.min_height, resize_span_->min_height);
    }
    if (mask & GDK_HINT_MAX_SIZE) {
      hints.max_width = std::max(hints.max_width, resize_span_->max_width);
      hints.max_height = std::max(hints.max_height, resize_span_->max_height);
    }
  }
  gtk_window_set_geometry_hints(window_, nullptr, &hints, static_cast<GdkWindowHints>(mask));
}

void GtkShellWindow::SizeSpan::include(int width, int height) {
  min_width = std::min(min_width, width);
  min_height = std::min(min_height, height);
  max_width = std::max(max_width, width);
  max_height = std::max(max_height, height);
}

Status GtkShellWindow::set_size(LogicalSize size) {
  return on_main<void>([this, size]() -> Status {
    const int width = to_pixels(size.width), height = to_pixels(size.height);
    int now_width = 0, now_height = 0;
    gtk_window_get_size(window_, &now_width, &now_height);
    if (width == now_width && height == now_height) {
      // Already there: nothing goes to the window manager, so no answer will settle anything;
      // a size asked for before and still on its way is overtaken by this one.
      settle_resize();
    } else {
      if (!resize_span_) resize_span_ = SizeSpan{now_width, now_height, now_width, now_height};
      resize_span_->include(width, height);
      requested_size_ = size;
    }
    apply_size_hints(size);
    gtk_window_resize(window_, width, height);
    return {};
  });
}

void GtkShellWindow::settle_resize() {
  if (settle_source_) g_source_remove(std::exchange(settle_source_, 0));
  const bool loosened = resize_span_.has_value();
  requested_size_.reset();
  resize_span_.reset();
  if (loosened) apply_size_hints();
}

gboolean GtkShellWindow::settle_resize_late(gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  window->settle_source_ = 0;
  window->settle_resize();
  return G_SOURCE_REMOVE;
}

Status GtkShellWindow::set_min_size(std::optional<LogicalSize> size) {
  return on_main<void>([this, size]() -> Status {
    min_size_ = size;
    if (resizable_) apply_size_hints();
    return {};
  });
}

Status GtkShellWindow::set_max_size(std::optional<LogicalSize> size) {
  return on_main<void>([this, size]() -> Status {
    max_size_ = size;
    if (resizable_) apply_size_hints();
    return {};
  });
}

Status GtkShellWindow::set_resizable(bool resizable) {
  return on_main<void>([this, resizable]() -> Status {
    resizable_ = resizable;
    apply_size_hints();
    return {};
  });
}

Status GtkShellWindow::begin_pointer_drag(std::optional<GdkWindowEdge> edge) {
  return on_main<void>([this, edge]() -> Status {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    if (!gdk_window || !gtk_widget_get_visible(GTK_WIDGET(window_)))
      return std::unexpected(std::string("window is not shown"));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_)));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return std::unexpected(std::string("no pointer device"));
    // The page asks on its press, and the press may be over by the time the request arrives (a
    // tap, a busy machine): a drag begun with no button held would follow the pointer until the
    // next click. Nothing to move then; nor while a drag of this press runs already.
    if (pointer_drag_ || !primary_held_ || !x11::pointer_button_down(gdk_window, 1).value_or(true)) return {};
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    const guint32 time = gtk_get_current_event_time();
    if (edge) gdk_window_begin_resize_drag_for_device(gdk_window, *edge, pointer, 1, x, y, time);
    else gdk_window_begin_move_drag_for_device(gdk_window, pointer, 1, x, y, time);
    // The window manager keeps the button's release: the web view, which saw the press, would
    // take the next press for a move with the button still held (no press in the page, a field
    // not focused) and keep the page's pointer capture. A release the view saw itself is its one.
    pointer_drag_ = &when_drag_ends_watch([this, releases = view_releases_] {
      if (view_releases_ == releases) release_button_in_view();
    });
    return {};
  });
}

Status GtkShellWindow::start_dragging() { return begin_pointer_drag(std::nullopt); }

Status GtkShellWindow::start_resize_dragging(ResizeDirection direction) {
  GdkWindowEdge edge = GDK_WINDOW_EDGE_SOUTH_EAST;
  switch (direction) {
    case ResizeDirection::East: edge = GDK_WINDOW_EDGE_EAST; break;
    case ResizeDirection::North: edge = GDK_WINDOW_EDGE_NORTH; break;
    case ResizeDirection::NorthEast: edge = GDK_WINDOW_EDGE_NORTH_EAST; break;
    case ResizeDirection::NorthWest: edge = GDK_WINDOW_EDGE_NORTH_WEST; break;
    case ResizeDirection::South: edge = GDK_WINDOW_EDGE_SOUTH; break;
    case ResizeDirection::SouthEast: edge = GDK_WINDOW_EDGE_SOUTH_EAST; break;
    case ResizeDirection::SouthWest: edge = GDK_WINDOW_EDGE_SOUTH_WEST; break;
    case ResizeDirection::West: edge = GDK_WINDOW_EDGE_WEST; break;
  }
  return begin_pointer_drag(edge);
}

namespace {
constexpr guint kDragCheckMs = 20;
// A client other than the window manager may hold the pointer for long (a screen locker): then
// the drag counts as ended after about two seconds with the button up.
constexpr int kMaxChecksAfterRelease = 100;
}  // namespace

gboolean GtkShellWindow::watch_drag(gpointer data) {
  auto* watch = static_cast<DragWatch*>(data);
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(watch->window->window_));
  if (!watch->released) {
    const auto down = gdk_window ? x11::pointer_button_down(gdk_window) : std::nullopt;
    if (down.value_or(false)) return G_SOURCE_CONTINUE;
    watch->released = true;
  }
  if (gdk_window && ++watch->checks_after_release < kMaxChecksAfterRelease &&
      x11::pointer_grabbed_elsewhere(gdk_window).value_or(false))
    return G_SOURCE_CONTINUE;
  // The window manager's last configure events are queued by now: they are handled before this
  // low-priority step, so whoever is told sees the window's final size.
  watch->source = g_idle_add_full(G_PRIORITY_LOW, &GtkShellWindow::finish_drag, watch, nullptr);
  return G_SOURCE_REMOVE;
}

gboolean GtkShellWindow::finish_drag(gpointer data) {
  auto* watch = static_cast<DragWatch*>(data);
  if (watch->window->pointer_drag_ == watch) watch->window->pointer_drag_ = nullptr;
  auto done = std::move(watch->done);
  std::erase_if(watch->window->drag_watches_, [watch](const auto& w) { return w.get() == watch; });
  done();
  return G_SOURCE_REMOVE;
}

void GtkShellWindow::release_button_in_view() {
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(view_)));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!target || !pointer) return;
  const std::unique_ptr<GdkEvent, decltype(&gdk_event_free)> event(gdk_event_new(GDK_BUTTON_RELEASE), gdk_event_free);
  auto& release = event->button;
  release.window = GDK_WINDOW(g_object_ref(target));
  release.send_event = TRUE;
  release.time = GDK_CURRENT_TIME;
  gdk_window_get_device_position_double(target, pointer, &release.x, &release.y, nullptr);
  gdk_device_get_position_double(pointer, nullptr, &release.x_root, &release.y_root);
  release.state = GDK_BUTTON1_MASK;  // as it was before the release
  release.button = 1;
  gdk_event_set_device(event.get(), pointer);
  gtk_widget_event(GTK_WIDGET(view_), event.get());
}

void GtkShellWindow::when_drag_ends(std::move_only_function<void()> done) { when_drag_ends_watch(std::move(done)); }

GtkShellWindow::DragWatch& GtkShellWindow::when_drag_ends_watch(std::move_only_function<void()> done) {
  auto& watch = drag_watches_.emplace_back(std::make_unique<DragWatch>(this, std::move(done)));
  watch->source = g_timeout_add(kDragCheckMs, &GtkShellWindow::watch_drag, watch.get());
  return *watch;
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
    // One stamp for both: each fresh one is a blocking round trip to the server.
    const guint32 stamp = gdk_window ? x11::request_time(gdk_window) : GDK_CURRENT_TIME;
    gtk_window_present_with_time(window_, stamp);
    if (gdk_window) x11::take_input_focus(gdk_window, stamp);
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
  // The checks and the request run with the server held: a focus change the window manager makes
  // meanwhile would carry the same server time as this request when the server runs both in one
  // batch (a busy machine), and the request would then undo it. Held, the change runs after the
  // request and wins, or before the checks and they see it.
  const x11::ServerGrab held(gdk_window);
  // The stamp is taken before the checks: a focus change the window manager makes after them
  // wins over this request. Its active-window property trails the focus it gives, so the
  // server's focus in another application's window settles it first.
  const guint32 time = x11::request_time(gdk_window);
  if (x11::input_focus_elsewhere(gdk_window).value_or(false)) return;
  // Holding the focus already, the request would change nothing but the server's time of the
  // last focus change, and a focus change to another window that the window manager stamped
  // before it and makes after it would then be refused.
  if (is_key_window()) return;
  if (app_is_active()) x11::take_input_focus(gdk_window, time);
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
