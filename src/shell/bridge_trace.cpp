/*
 * Reads the trace switch once, gives microsecond timestamps on the steady clock, and pulls the
 * command name out of raw message text for trace lines. It can also wrap a main context's poll
 * function to log spells of more than 2000 µs between two waits.
 */
#include "shell/bridge_trace.hpp"

#include <chrono>
#include <cstdlib>

#include "util/log.hpp"

namespace vantu {

bool bridge_trace_on() {
  // Computed on first call and cached; an unset value, an empty value or "0" means off.
  static const bool on = [] {
    const char* value = std::getenv("VANTU_BRIDGE_TRACE");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
  }();
  return on;
}

int64_t bridge_trace_now() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// Plain text search with no parsing: for {"cmd":"a|b"} it returns a|b, while a space after the
// colon gives "?". The view points into `message`.
std::string_view traced_command(std::string_view message) {
  constexpr std::string_view key = "\"cmd\":\"";
  const auto start = message.find(key);
  if (start == std::string_view::npos) return "?";
  const auto from = start + key.size();
  const auto end = message.find('"', from);
  return end == std::string_view::npos ? "?" : message.substr(from, end - from);
}

void bridge_trace_line(std::string_view command, int64_t arrived, int64_t answered, int64_t replied) {
  log_line("[bridge] {} arrived={} answered={} replied={}", command, arrived, answered, replied);
}

namespace {

constexpr int64_t kBusySpellUs = 2000;

// Holds the wrapped poll function; once it is set, tracing is installed.
GPollFunc loop_poll = nullptr;
int64_t left_poll = 0;  // only the loop's own thread touches it

// The loop waits for events only here: the time between two waits is time spent working.
gint poll_and_time(GPollFD* fds, guint count, gint timeout) {
  const int64_t entered = bridge_trace_now();
  // Zero means no earlier wait, so the first wait logs nothing; a wait that left at 1000 and is
  // entered again at 4500 logs a spell of 3500 µs.
  if (left_poll != 0 && entered - left_poll > kBusySpellUs)
    log_line("[bridge] main thread busy from={} to={}", left_poll, entered);
  const gint result = loop_poll(fds, count, timeout);
  left_poll = bridge_trace_now();
  return result;
}

}  // namespace

void trace_busy_spells(GMainContext* context) {
  // A second call returns here, so the wrapper is never wrapped around itself.
  if (loop_poll != nullptr) return;
  loop_poll = g_main_context_get_poll_func(context);
  g_main_context_set_poll_func(context, poll_and_time);
}

}  // namespace vantu
