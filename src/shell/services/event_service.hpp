#pragma once
// Application events between the page and the shell: the page's listen/unlisten bookkeeping,
// its own emits, and the window's focus, blur, resize and move events, which reach the page only
// while it listens for them.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "shell/builtins.hpp"
#include "shell/events.hpp"

namespace vantu::services {

inline constexpr std::string_view kFocusEvent = "vantu://focus";
inline constexpr std::string_view kBlurEvent = "vantu://blur";
inline constexpr std::string_view kResizeEvent = "vantu://resize";
inline constexpr std::string_view kMoveEvent = "vantu://move";

// Which events the page listens for, by subscription id. Any thread.
class EventListeners {
 public:
  uint64_t listen(std::string event);
  // False when the id was not listening to that event.
  bool unlisten(std::string_view event, uint64_t id);
  bool is_listened(std::string_view event) const;

 private:
  mutable std::mutex lock_;
  uint64_t next_id_ = 1;
  std::multimap<std::string, uint64_t, std::less<>> listeners_;
};

void register_event_service(BuiltinRegistry& registry, std::shared_ptr<EventListeners> listeners);

// Delivers the window's own events through `sink` while the page listens for them. The payload
// of a resize is the new inner size, of a move the new outer position (physical pixels).
void forward_window_events(ShellWindow& window, std::shared_ptr<EventListeners> listeners,
                           EventSink& sink);

}  // namespace vantu::services
