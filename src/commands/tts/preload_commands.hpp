#pragma once
// Filling the speech cache ahead of time: synthesis in the background, reported by
// "tts:ready" / "tts:error"; prepared cloud audio downloaded in the command itself.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

CommandResult preload_tts(const Args& args, CommandContext& ctx);
CommandResult preload_url(const Args& args, CommandContext& ctx);

}  // namespace vantu
