/*
 * Answers every settings ping with the fixed JSON string "pong".
 */
#include "commands/fixed_answers.hpp"

namespace vantu {

CommandResult settings_ping(const Args&, CommandContext&) { return Json("pong"); }

}  // namespace vantu
