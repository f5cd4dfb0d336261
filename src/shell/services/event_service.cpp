/*
 * Keeps a locked multimap of event listeners and serves the page's listen, unlisten, emit and
 * emit_to calls on it. Window focus, blur, resize and move are forwarded only while some listener
 * holds their name, with size or position as the payload.
 */
#include "shell/services/event_service.hpp"

#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {

// Ids come from a counter under the lock, so each call gets a fresh one; one event may hold many
// ids.
uint64_t EventListeners::listen(std::string event) {
  std::lock_guard guard(lock_);
  const uint64_t id = next_id_++;
  listeners_.emplace(std::move(event), id);
  return id;
}

bool EventListeners::unlisten(std::string_view event, uint64_t id) {
  std::lock_guard guard(lock_);
  // Only the id under this event name is removed; the same id under another name is left alone,
  // and false comes back.
  auto [first, last] = listeners_.equal_range(event);
  for (auto it = first; it != last; ++it) {
    if (it->second == id) {
      listeners_.erase(it);
      return true;
    }
  }
  return false;
}

bool EventListeners::is_listened(std::string_view event) const {
  std::lock_guard guard(lock_);
  return listeners_.find(event) != listeners_.end();
}

namespace {

// Reads "event" and rejects a name outside the allowed characters with an invalid-argument error
// naming that field.
std::expected<std::string, std::string> read_event_name(const Args& args) {
  VANTU_TRY(std::string event, args.string("event"));
  if (!is_valid_event_name(event))
    return std::unexpected(args.invalid("event", "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`"));
  return event;
}

// Only the one window exists; a target names it by label.
Status check_target(const Args& args, const ShellWindow& window, bool required) {
  // An error from reading the option comes first; an absent target passes unless it is required.
  VANTU_TRY(auto target, args.option_string("target"));
  if (!target) {
    if (required) return std::unexpected(args.missing("target"));
    return {};
  }
  if (*target != window.label()) return std::unexpected("unknown event target: " + *target);
  return {};
}

CommandResult emit(const Args& args, BuiltinCall& call) {
  VANTU_TRY(std::string event, read_event_name(args));
  VANTU_TRY(auto payload, args.option_value("payload"));
  // Checked after the arguments, so a bad name is reported even where no events exist; a missing
  // payload goes out as null.
  if (call.ctx.events == nullptr) return std::unexpected(std::string("events are not available"));
  return done(emit_event_to_all(*call.ctx.events, event, payload.value_or(Json(nullptr))));
}

}  // namespace

void register_event_service(BuiltinRegistry& registry, std::shared_ptr<EventListeners> listeners) {
  add_sync(registry, "event|listen", [listeners](const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY(std::string event, read_event_name(args));
    VANTU_TRY_VOID(check_target(args, call.window, false));
    return Json(listeners->listen(std::move(event)));
  });
  add_sync(registry, "event|unlisten", [listeners](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(std::string event, read_event_name(args));
    // An id of zero or below is accepted and ignored; the answer is null whether or not anything
    // was removed.
    VANTU_TRY(auto id, args.option_i64("eventId"));
    if (!id) return std::unexpected(args.missing("eventId"));
    // Unlistening twice is harmless: the page's clean-ups may race with each other.
    if (*id > 0) listeners->unlisten(event, static_cast<uint64_t>(*id));
    return Json(nullptr);
  });
  add_sync(registry, "event|emit", emit);
  add_sync(registry, "event|emit_to", [](const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY_VOID(check_target(args, call.window, true));
    return emit(args, call);
  });
}

// window and sink are captured by reference, so both must outlive the handler.
void forward_window_events(ShellWindow& window, std::shared_ptr<EventListeners> listeners,
                           EventSink& sink) {
  window.on_window_event([&window, listeners, &sink](WindowEvent event) {
    std::string_view name;
    Json payload = nullptr;
    switch (event) {
      case WindowEvent::Focused: name = kFocusEvent; break;
      case WindowEvent::Blurred: name = kBlurEvent; break;
      case WindowEvent::Resized: name = kResizeEvent; break;
      case WindowEvent::Moved: name = kMoveEvent; break;
    }
    // Nothing is computed or sent for an event no one listens to; focus and blur go out with a
    // null payload.
    if (!listeners->is_listened(name)) return;
    if (event == WindowEvent::Resized) {
      auto size = window.inner_size();
      // A size or position that cannot be read drops the event rather than sending it without its
      // payload.
      if (!size) return;
      payload = Json{{"width", size->width}, {"height", size->height}};
    } else if (event == WindowEvent::Moved) {
      auto position = window.outer_position();
      if (!position) return;
      payload = Json{{"x", position->x}, {"y", position->y}};
    }
    (void)sink.emit(name, payload);
  });
}

}  // namespace vantu::services
