/*
 * Reacts to focus events of the main window, reporting each gain or loss to the page first. A gain
 * floats the bar unless the raise hold-off is still running. A loss rests the bar at once when the
 * float guard has lapsed. While the guard holds, a detached thread sleeps until just past the
 * guard's end and skips the rest if focus came back. Otherwise it rests the bar through the main
 * thread, re-checking at most eight times.
 */
#include "commands/window/focus_handler.hpp"

#include <chrono>

#include "commands/window/float_guard.hpp"
#include "commands/window/primitives.hpp"
#include "commands/window/window_statics.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr int kMaxRechecks = 8;

std::string optional_level(std::optional<int64_t> level) {
  return level ? fmt::format("Some({})", *level) : std::string("None");
}

uint64_t recheck_wait(const CommandContext& ctx) {
  return float_guard_recheck_ms(float_guard_ms().load(), ctx.clock->now_unix_ms());
}

// From the demotion thread: the rest runs on the main thread; a failed post is not reported.
void rest_from_thread(ShellWindow& window) {
  (void)run_on_main_and_wait<void>([&window]() -> Status {
    rest_main_window(window);
    return {};
  });
}

}  // namespace

void on_main_window_event(CommandContext& ctx, ShellWindow& window, WindowEvent event) {
  if (event != WindowEvent::Focused && event != WindowEvent::Blurred) return;
  const bool focused = event == WindowEvent::Focused;
  emit_foreground(window, focused);
  log_line("[window] Focused={}", focused);

  if (focused) {
    const int64_t now = ctx.clock->now_unix_ms();
    // A negative clock compares as 0; the raise is skipped while the hold-off stamped by the first
    // show is still ahead.
    if (static_cast<uint64_t>(now < 0 ? 0 : now) < raise_hold_off_ms().load()) return;
    float_main_window(ctx, window);
    log_line("[window] focus raise level={}", optional_level(window_level(window)));
    return;
  }
  if (!float_guard_holds(float_guard_ms().load(), ctx.clock->now_unix_ms())) {
    log_line("[window] lost focus → rest stack");
    rest_main_window(window);
    return;
  }
  const uint64_t wait = recheck_wait(ctx);
  log_line("[window] lost focus，浮起保护中，{}ms 后再确认降级", wait);
  // The thread captures ctx and window by reference, so both must outlive it.
  ctx.threads->start_detached([&ctx, &window, wait] { float_guard_demotion(ctx, window, wait); });
}

void register_focus_handler(CommandContext& ctx, ShellWindow& window) {
  window.on_window_event(
      [&ctx, &window](WindowEvent event) { on_main_window_event(ctx, window, event); });
}

void float_guard_demotion(CommandContext& ctx, ShellWindow& window, uint64_t first_wait_ms) {
  uint64_t wait = first_wait_ms;
  for (int checks = 0;;) {
    ctx.sleeper->sleep_for(std::chrono::milliseconds(wait));
    if (window.is_focused().value_or(false)) {
      log_line("[window] 延迟降级跳过：已重新聚焦");
      return;
    }
    if (!float_guard_holds(float_guard_ms().load(), ctx.clock->now_unix_ms())) {
      log_line("[window] 延迟降级 → rest stack");
      rest_from_thread(window);
      return;
    }
    wait = recheck_wait(ctx);
    ++checks;
    log_line("[window] 浮起保护仍在，再等 {}ms", wait);
    // After eight re-checks the loop stops waiting, and the bar is rested unless focused, even
    // while the guard still holds.
    if (checks >= kMaxRechecks) break;
  }
  if (window.is_focused().value_or(false)) return;
  log_line("[window] 延迟降级超时 → 强制 rest stack");
  rest_from_thread(window);
}

}  // namespace vantu
