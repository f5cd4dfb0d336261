#pragma once
// Voice input: the microphone records between start_voice_input and stop_voice_input, and the
// stop answers the recognised text.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// Synchronous: holds the main thread until the microphone is open, so that a stop the page
// issues after it reaches the worker after the start.
CommandResult start_voice_input(const Args& args, CommandContext& ctx);

CommandResult stop_voice_input(const Args& args, CommandContext& ctx);

}  // namespace vantu
