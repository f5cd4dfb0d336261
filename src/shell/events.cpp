/*
 * Sends named events from native code to the page: a name is checked, the name and payload are
 * written into a script that dispatches a "vantu-native-event" CustomEvent, and WebViewEventSink
 * runs that script on the main thread, waiting for the outcome.
 */
#include "shell/events.hpp"

#include <fmt/format.h>

#include "shell/main_thread.hpp"

namespace vantu {

// Accepts only ASCII letters and digits plus the four marks; an empty name is refused.
bool is_valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string dump_json(const Json& value) {
  // ensure_ascii keeps U+2028/2029 and every other non-ASCII character safe inside a script.
  return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

Status emit_event_to_all(EventSink& sink, std::string_view name, const Json& payload) {
  if (!is_valid_event_name(name))
    return std::unexpected(fmt::format("Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`: {}", name));
  return sink.emit(name, payload);
}

std::string event_dispatch_script(std::string_view name, const Json& payload) {
  // The doubled braces are literal ones for fmt; for name "tick" and payload {"n":1} the script
  // reads window.dispatchEvent(new
  // CustomEvent("vantu-native-event",{detail:{name:"tick",payload:{"n":1}}}));.
  return fmt::format(
      "window.dispatchEvent(new CustomEvent(\"vantu-native-event\",{{detail:{{name:{},payload:{}}}}}));",
      dump_json(Json(std::string(name))), dump_json(payload));
}

Status WebViewEventSink::emit(std::string_view name, const Json& payload) {
  std::string script = event_dispatch_script(name, payload);
  auto delivered = run_on_main_and_wait<void>([this, script = std::move(script)]() -> Status {
    // One bar window today; every window with a web view gets the event.
    if (ShellWindow* window = windows_.find("main")) return window->evaluate_script(script);
    return {};
  });
  return delivered;
}

}  // namespace vantu
