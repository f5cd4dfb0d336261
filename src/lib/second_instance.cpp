#include "lib/second_instance.hpp"

#include "commands/window/steal_focus.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {

void on_second_instance(CommandContext& ctx, const std::vector<std::string>&, const std::string&) {
  log_line("[single-instance] 已有实例，聚焦长条");
  if (auto found = find_main_window(*ctx.windows)) {
    ShellWindow& window = **found;
    (void)window.show();
    (void)window.unminimize();
    (void)window.set_focus();
  }
  // Also without a window: the step then answers its own error, which is not needed here.
  (void)run_on_main_and_wait<FocusOutcome>([&ctx] { return steal_focus_step(ctx); });
}

}  // namespace vantu
