#include "commands/fixed_answers.hpp"

namespace vantu {

// There is no proxy behind this yet: the usage is always empty and offline.
CommandResult proxy_get_usage(const Args&, CommandContext&) {
  Json usage = Json::object();
  usage["usedBytes"] = 0;
  usage["quotaBytes"] = 0;
  usage["status"] = "offline";
  return usage;
}

}  // namespace vantu
