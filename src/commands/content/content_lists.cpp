#include "commands/fixed_answers.hpp"

namespace vantu {

// The page reads news and sites through their own commands; these names answer empty lists.
CommandResult content_list_news(const Args&, CommandContext&) { return Json::array(); }
CommandResult content_list_websites(const Args&, CommandContext&) { return Json::array(); }

}  // namespace vantu
