#include "shell/page_notifications.hpp"

#include <cstdint>
#include <map>

#include "shell/gobject_ptr.hpp"
#include "shell/notification_bus.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

using NotificationRef = std::shared_ptr<WebKitNotification>;

NotificationRef keep(WebKitNotification* notification) {
  return NotificationRef(static_cast<WebKitNotification*>(g_object_ref(notification)), GObjectUnref{});
}

std::string text_or_empty(const char* text) { return text ? text : ""; }

template <typename T>
void free_weak(gpointer data, GClosure*) {
  delete static_cast<std::weak_ptr<T>*>(data);
}

}  // namespace

void grant_notifications(WebKitWebContext* context, const char* origin) {
  // Asked once per web process, before its first page.
  g_signal_connect_data(
      context, "initialize-notification-permissions",
      G_CALLBACK(+[](WebKitWebContext* self, gpointer data) {
        GList* allowed = g_list_append(nullptr, data);
        webkit_web_context_initialize_notification_permissions(self, allowed, nullptr);
        g_list_free(allowed);
      }),
      webkit_security_origin_new_for_uri(origin),
      [](gpointer data, GClosure*) { webkit_security_origin_unref(static_cast<WebKitSecurityOrigin*>(data)); },
      GConnectFlags{});
}

struct PageNotifications::State : std::enable_shared_from_this<State> {
  explicit State(std::string app_name, std::function<void(const UnshownNotification&)> on_unshown)
      : unshown(std::move(on_unshown)),
        bus(std::move(app_name), NotificationBus::Handlers{
                                     .activated = [this](uint32_t id) { clicked(id); },
                                     .closed = [this](uint32_t id) { gone(id); },
                                 }) {}

  std::function<void(const UnshownNotification&)> unshown;
  // By the service's id, while on screen.
  std::map<uint32_t, NotificationRef> on_screen;
  // Those whose Notify call is on its way, and whether the page has closed them meanwhile: such
  // a one goes off the desktop as soon as its id comes.
  std::map<WebKitNotification*, bool> on_the_way;
  NotificationBus bus;  // last: its handlers use the members above

  void show(WebKitNotification* notification) {
    NotificationRef kept = keep(notification);
    g_signal_connect_data(notification, "closed", G_CALLBACK(&State::closed_by_page),
                          new std::weak_ptr<State>(weak_from_this()), &free_weak<State>, GConnectFlags{});
    UnshownNotification what{text_or_empty(webkit_notification_get_title(notification)),
                             text_or_empty(webkit_notification_get_body(notification)),
                             text_or_empty(webkit_notification_get_tag(notification))};
    on_the_way[notification] = false;
    bus.show(what.title, what.body, [weak = weak_from_this(), kept, what](std::expected<uint32_t, std::string> shown) {
      auto self = weak.lock();
      if (!self) return;
      const auto arrived = self->on_the_way.extract(kept.get());
      const bool closed_early = !arrived.empty() && arrived.mapped();
      if (shown && closed_early) {
        self->bus.close(*shown);
      } else if (shown) {
        self->on_screen[*shown] = kept;
      } else {
        log_line("[notification] 未能显示: {}", shown.error());
        // One the page has closed already needs no other way of saying it.
        if (closed_early) return;
        self->unshown(what);
        webkit_notification_close(kept.get());
      }
    });
  }

  NotificationRef take(uint32_t id) {
    auto found = on_screen.find(id);
    if (found == on_screen.end()) return nullptr;
    NotificationRef notification = std::move(found->second);
    on_screen.erase(found);
    return notification;
  }

  void clicked(uint32_t id) {
    auto found = on_screen.find(id);
    if (found != on_screen.end()) webkit_notification_clicked(found->second.get());
  }

  void gone(uint32_t id) {
    // Taken out first: closing it raises "closed", which must not close it on the desktop again.
    if (NotificationRef notification = take(id)) webkit_notification_close(notification.get());
  }

  // The page closed it (or left): it goes from the desktop too, now or once it is there.
  static void closed_by_page(WebKitNotification* notification, gpointer data) {
    auto self = static_cast<std::weak_ptr<State>*>(data)->lock();
    if (!self) return;
    if (auto waiting = self->on_the_way.find(notification); waiting != self->on_the_way.end()) {
      waiting->second = true;
      return;
    }
    for (const auto& [id, shown] : self->on_screen) {
      if (shown.get() != notification) continue;
      const uint32_t gone_id = id;
      self->take(gone_id);
      self->bus.close(gone_id);
      return;
    }
  }

  static gboolean show_notification(WebKitWebView*, WebKitNotification* notification, gpointer data) {
    auto self = static_cast<std::weak_ptr<State>*>(data)->lock();
    if (!self) return FALSE;
    self->show(notification);
    return TRUE;  // WebKitGTK's own path stays out
  }
};

PageNotifications::PageNotifications(std::string app_name, std::function<void(const UnshownNotification&)> unshown)
    : state_(std::make_shared<State>(std::move(app_name), std::move(unshown))) {}

PageNotifications::~PageNotifications() = default;

void PageNotifications::serve(WebKitWebView* view) {
  g_signal_connect_data(view, "show-notification", G_CALLBACK(&State::show_notification),
                        new std::weak_ptr<State>(state_), &free_weak<State>, GConnectFlags{});
}

}  // namespace vantu
