#pragma once
// What the running instance does when a later launch hands over: bring the bar to the front
// with the keyboard focus.
#include <string>
#include <vector>

#include "lib/context.hpp"

namespace vantu {

// On a worker of the runtime; the launch's arguments and working directory are not used.
void on_second_instance(CommandContext& ctx, const std::vector<std::string>& args,
                        const std::string& cwd);

}  // namespace vantu
