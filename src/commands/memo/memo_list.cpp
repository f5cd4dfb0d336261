#include "commands/fixed_answers.hpp"

namespace vantu {

// The page reads memos through get_memos; this name answers an empty list.
CommandResult memo_list(const Args&, CommandContext&) { return Json::array(); }

}  // namespace vantu
