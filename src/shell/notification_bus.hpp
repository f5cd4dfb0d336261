#pragma once
// A client of the desktop's notification service: org.freedesktop.Notifications on the session
// bus. Main thread only; answers and the service's signals arrive on the main loop.
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace vantu {

class NotificationBus {
 public:
  struct Handlers {
    std::function<void(uint32_t id)> activated;  // the user clicked it (its default action)
    std::function<void(uint32_t id)> closed;     // it left the screen, for whatever reason
  };
  // Answers the service's id of a notification on screen, or why no service took it.
  using Shown = std::function<void(std::expected<uint32_t, std::string>)>;

  NotificationBus(std::string app_name, Handlers handlers);
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  // Shows one notification; the bus is joined at the first one, so a session without a bus
  // costs nothing until then. `done` is called once, unless this object goes first.
  void show(const std::string& title, const std::string& body, Shown done);
  // Takes a notification off the screen.
  void close(uint32_t id);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vantu
