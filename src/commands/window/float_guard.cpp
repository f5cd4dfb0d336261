/*
 * Floats and rests the bar, keeping a guard timestamp so a fresh float is not undone at once.
 * float_main_window stamps float_guard_ms with the clock's reading and lifts the window to level
 * 5, always on top. rest_step rests the window only once the guard has lapsed; otherwise it leaves
 * the level and answers the current one. A guard of 0 means none, and window_clear_float_guard
 * sets exactly that.
 */
#include "commands/window/float_guard.hpp"

#include "commands/window/page_scripts.hpp"
#include "commands/window/primitives.hpp"
#include "commands/window/window_statics.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr uint64_t kGuardMs = 800;
constexpr uint64_t kRecheckSlackMs = 40;

uint64_t guard_age(uint64_t guard, int64_t now) {
  const auto current = static_cast<uint64_t>(now);
  // A reading at or before the stamp counts as age 0, so a clock stepped backwards keeps the guard
  // holding instead of wrapping the unsigned subtraction.
  return current > guard ? current - guard : 0;
}

}  // namespace

bool float_guard_holds(uint64_t guard, int64_t now_unix_ms) {
  if (guard == 0) return false;
  // A guard of 0 never holds, and a negative clock always holds a stamped guard. Otherwise the
  // guard holds for 800 ms: stamped at 1000, it holds at 1799 and lapses at 1800.
  return now_unix_ms < 0 || guard_age(guard, now_unix_ms) < kGuardMs;
}

uint64_t float_guard_recheck_ms(uint64_t guard, int64_t now_unix_ms) {
  if (now_unix_ms < 0) return kGuardMs + kRecheckSlackMs;
  const uint64_t age = guard_age(guard, now_unix_ms);
  // Age 300 gives 800 + 40 - 300 = 540 ms, landing 40 ms past the guard's end; any age over 800
  // gives just 40 ms.
  return age <= kGuardMs ? kGuardMs + kRecheckSlackMs - age : kRecheckSlackMs;
}

void float_main_window(CommandContext& ctx, ShellWindow& window) {
  const int64_t now = ctx.clock->now_unix_ms();
  // A negative clock stores 0, which float_guard_holds reads as no guard.
  float_guard_ms().store(now < 0 ? 0 : static_cast<uint64_t>(now));
  set_window_level(window, kFloatLevel);
  if (auto on = window.set_always_on_top(true); !on)
    log_line("[window] set_always_on_top 失败: {}", on.error());
}

void rest_main_window(ShellWindow& window) {
  set_window_level(window, kRestLevel);
  if (auto off = window.set_always_on_top(false); !off)
    log_line("[window] 取消置顶失败: {}", off.error());
}

void emit_foreground(ShellWindow& window, bool focused) {
  if (auto queued = window.evaluate_script(foreground_script(focused)); !queued)
    log_line("[window] emit foreground 失败: {}", queued.error());
}

Status float_step(CommandContext& ctx) {
  auto found = find_main_window(*ctx.windows);
  if (!found) return std::unexpected(found.error());
  ShellWindow& window = **found;
  float_main_window(ctx, window);
  if (auto focused = window.set_focus(); !focused)
    log_line("[window] float set_focus 失败: {}", focused.error());
  return {};
}

std::expected<int64_t, std::string> rest_step(CommandContext& ctx) {
  auto found = find_main_window(*ctx.windows);
  if (!found) return std::unexpected(found.error());
  ShellWindow& window = **found;
  if (!float_guard_holds(float_guard_ms().load(), ctx.clock->now_unix_ms())) {
    rest_main_window(window);
    const int64_t level = window_level(window).value_or(kRestLevel);
    log_line("[window] rest level={}", level);
    return level;
  }
  const int64_t level = window_level(window).value_or(kFloatLevel);
  log_line("[window] rest 被浮起保护挡住 level={}", level);
  return level;
}

CommandResult window_float(const Args&, CommandContext& ctx) {
  if (auto floated = run_on_main_and_wait<void>([&ctx] { return float_step(ctx); }); !floated)
    return std::unexpected(floated.error());
  return Json(nullptr);
}

CommandResult window_rest(const Args&, CommandContext& ctx) {
  auto level = run_on_main_and_wait<int64_t>([&ctx] { return rest_step(ctx); });
  if (!level) return std::unexpected(level.error());
  return Json(*level);
}

CommandResult window_clear_float_guard(const Args&, CommandContext&) {
  float_guard_ms().store(0);
  log_line("[window] float_guard cleared");
  return Json(nullptr);
}

}  // namespace vantu
