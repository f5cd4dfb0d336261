/*
 * Runs once the event loop is ready. It hides the main window, makes it transparent and parks it
 * off-screen, then starts a detached fallback thread that shows the window after five seconds if
 * the page has not. Last, it runs whichever SetupSteps are set, with the session check spawned as
 * a runtime task.
 */
#include "lib/setup.hpp"

#include "commands/window/first_show.hpp"
#include "commands/window/primitives.hpp"
#include "lib/runtime.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {

void setup_hook(CommandContext& ctx, const SetupSteps& steps) {
  if (auto found = find_main_window(*ctx.windows); !found) {
    log_line("[window] main 窗口不存在，跳过定位");
  } else {
    ShellWindow& window = **found;
    // An unknown visibility counts as hidden, so only a window known to be visible is hidden here.
    const bool visible = window.is_visible().value_or(false);
    log_line("[window] create 后 is_visible={}（窗口配置的 visible 应为 false）", visible);
    if (visible) {
      log_line("[window] 警告：创建时已可见，立即 hide");
      (void)window.hide();
    }
    make_window_transparent(window);
    if (auto moved = window.set_position(kOffScreen); !moved)
      log_line("[window] 屏外定位失败: {}", moved.error());
    log_window_geometry(window, "create(屏外隐藏)");
    // ctx is the application's command context, which lives until the process ends, so the
    // detached thread may keep a reference to it.
    ctx.threads->start_detached([&ctx] { startup_show_fallback(ctx); });
  }

  // Every step is optional and an empty function is skipped; the focus handler also needs the main
  // window to exist.
  if (auto found = find_main_window(*ctx.windows); found && steps.register_focus_handler)
    steps.register_focus_handler(**found);
  if (steps.tidy_dock_recent_apps) steps.tidy_dock_recent_apps();
  if (steps.rewrite_login_item) steps.rewrite_login_item();
  // The check is copied into the task because `steps` is only a reference and the task runs later
  // on a worker.
  if (steps.start_session_check) spawn_task([check = steps.start_session_check] { check(); });
}

void startup_show_fallback(CommandContext& ctx) {
  using namespace std::chrono_literals;
  // The two waits add up to 80 + 4920 = 5000 ms, the five seconds after which the window is shown.
  ctx.sleeper->sleep_for(80ms);
  if (auto found = find_main_window(*ctx.windows)) {
    ShellWindow& window = **found;
    (void)window.set_position(kOffScreen);
    (void)window.hide();
    (void)run_on_main_and_wait<void>([&window]() -> Status {
      make_window_transparent(window);
      return {};
    });
    log_window_geometry(window, "延迟80ms(仍隐藏)");
  }
  ctx.sleeper->sleep_for(4920ms);
  auto found = find_main_window(*ctx.windows);
  if (!found) return;
  // An unknown visibility counts as hidden, so in that case the fallback still shows the window.
  if ((*found)->is_visible().value_or(false)) return;
  log_line("[window] 5s 前端未 ready_show，兜底显示");
  (void)post_ready_show(ctx);
}

}  // namespace vantu
