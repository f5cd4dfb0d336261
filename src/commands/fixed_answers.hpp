#pragma once
// Commands that hold the place of features offered by name only: fixed answers, no state.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

CommandResult window_set_mode(const Args& args, CommandContext& ctx);
CommandResult settings_ping(const Args& args, CommandContext& ctx);
CommandResult proxy_get_usage(const Args& args, CommandContext& ctx);
CommandResult ai_search_internal(const Args& args, CommandContext& ctx);
CommandResult ai_search_external(const Args& args, CommandContext& ctx);
CommandResult memo_list(const Args& args, CommandContext& ctx);
CommandResult content_list_news(const Args& args, CommandContext& ctx);
CommandResult content_list_websites(const Args& args, CommandContext& ctx);

}  // namespace vantu
