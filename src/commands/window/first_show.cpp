/*
 * Performs the bar's first show and answers whether it is in the foreground, with all window calls
 * on the main thread through run_on_main_and_wait. ready_show_step makes the window transparent,
 * places it and sets the raise hold-off before showing it. It then leaves the window at level 0
 * and not always on top. window_is_foreground answers true only when the app is active, the native
 * window is available and the window is key.
 */
#include "commands/window/first_show.hpp"

#include "commands/window/primitives.hpp"
#include "commands/window/window_statics.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr double kBarInset = 12;
constexpr uint64_t kRaiseHoldOffMs = 800;

std::string optional_level(std::optional<int64_t> level) {
  return level ? fmt::format("Some({})", *level) : std::string("None");
}

}  // namespace

LogicalPosition bar_placement(const std::optional<MonitorInfo>& monitor) {
  if (!monitor || monitor->scale_factor <= 0) return {kBarInset, kBarInset};
  // Dividing the work-area origin by the scale gives logical units: origin y 50 at scale 2 places
  // the bar at y 12 + 25 = 37. A missing monitor or a nonpositive scale falls back to (12, 12).
  return {kBarInset, kBarInset + monitor->work_area_origin.y / monitor->scale_factor};
}

Status ready_show_step(CommandContext& ctx) {
  auto found = find_main_window(*ctx.windows);
  if (!found) return std::unexpected(found.error());
  ShellWindow& window = **found;

  log_line("[window] ready_show 收到 alreadyVisible={}", window.is_visible().value_or(false));
  make_window_transparent(window);

  std::optional<MonitorInfo> monitor;
  if (auto m = window.current_monitor()) monitor = *m;
  if (auto placed = window.set_position(bar_placement(monitor)); !placed)
    log_line("[window] ready_show set_position 失败: {}", placed.error());

  // Stamped before show, so a focus event the show triggers falls inside the 800 ms hold-off and
  // on_main_window_event does not float the bar.
  raise_hold_off_ms().store(ms_after(ctx.clock->now_unix_ms(), kRaiseHoldOffMs));

  if (auto shown = window.show(); !shown) {
    log_line("[window] ready_show show 失败: {}", shown.error());
    return std::unexpected("show 失败: " + shown.error());
  }
  set_window_level(window, 0);
  if (auto off = window.set_always_on_top(false); !off)
    log_line("[window] 取消置顶失败: {}", off.error());

  log_line("[window] ready_show 完成 visible={} level={}", window.is_visible().value_or(false),
           optional_level(window_level(window)));
  return {};
}

Status post_ready_show(CommandContext& ctx) {
  return run_on_main_and_wait<void>([&ctx] { return ready_show_step(ctx); });
}

CommandResult window_ready_show(const Args&, CommandContext& ctx) {
  if (auto shown = post_ready_show(ctx); !shown) return std::unexpected(shown.error());
  return Json(nullptr);
}

CommandResult window_is_foreground(const Args&, CommandContext& ctx) {
  auto answer = run_on_main_and_wait<bool>([&ctx]() -> std::expected<bool, std::string> {
    auto found = find_main_window(*ctx.windows);
    if (!found) return std::unexpected(found.error());
    ShellWindow& window = **found;
    const bool active = window.app_is_active();
    if (!window.native_available()) return false;
    return active && window.is_key_window();
  });
  if (!answer) return std::unexpected(answer.error());
  return Json(*answer);
}

}  // namespace vantu
