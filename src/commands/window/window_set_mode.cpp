#include "commands/fixed_answers.hpp"
#include "util/try.hpp"

namespace vantu {

// A display mode is accepted by name only; the mode comes back untouched.
CommandResult window_set_mode(const Args& args, CommandContext&) {
  VANTU_TRY(std::string mode, args.string("mode"));
  return Json(std::move(mode));
}

}  // namespace vantu
