#pragma once
// The page's notifications on the desktop. The page's own origin holds the permission from the
// start (it never asks), and every notification it shows goes to the desktop's notification
// service through NotificationBus. WebKitGTK's own path drops a notification that no service took
// with only a warning on stderr; here the page hears of it, so it can say it another way.
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vantu {

// The application event that tells the page a notification reached no one:
// {title, body, tag} as the page gave them.
inline constexpr std::string_view kNotificationFailedEvent = "vantu://notification-failed";

// Grants `origin`, and no other, the permission to show notifications, for every page of
// `context` from the first on.
void grant_notifications(WebKitWebContext* context, const char* origin);

struct UnshownNotification {
  std::string title;
  std::string body;
  std::string tag;
};

class PageNotifications {
 public:
  // `unshown` hears of each notification that no service took. Main thread.
  PageNotifications(std::string app_name, std::function<void(const UnshownNotification&)> unshown);
  ~PageNotifications();
  PageNotifications(const PageNotifications&) = delete;
  PageNotifications& operator=(const PageNotifications&) = delete;

  // Shows the notifications of `view` on the desktop; a click on one reaches the page as its
  // "click" event, and one that leaves the screen as its "close" event.
  void serve(WebKitWebView* view);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vantu
