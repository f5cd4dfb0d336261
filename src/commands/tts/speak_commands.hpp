#pragma once
// Reading aloud: prepared cloud audio or synthesized speech, played once it is in the cache;
// and stopping it.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

CommandResult speak_url(const Args& args, CommandContext& ctx);
CommandResult speak_cached(const Args& args, CommandContext& ctx);
CommandResult stop_speaking(const Args& args, CommandContext& ctx);

}  // namespace vantu
