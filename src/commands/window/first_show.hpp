#pragma once
// The first show of the bar and the foreground query.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// Places the bar near the top left of the work area, shows it and leaves it at rest.
Status ready_show_step(CommandContext& ctx);
// ready_show_step through the main-thread call; the command and the show fallback share it.
Status post_ready_show(CommandContext& ctx);

CommandResult window_ready_show(const Args& args, CommandContext& ctx);
CommandResult window_is_foreground(const Args& args, CommandContext& ctx);

// Logical placement of the bar for the window's monitor (none: y = 12).
LogicalPosition bar_placement(const std::optional<MonitorInfo>& monitor);

}  // namespace vantu
