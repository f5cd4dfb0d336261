#pragma once
// Which of the four known browsers are installed, for the link-browser preference.
#include <filesystem>
#include <optional>
#include <vector>

#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// Folders of application entries (".desktop" files) searched on Linux, in order.
std::vector<std::filesystem::path> default_browser_roots();

// Rows {id, label, app} of the installed browsers, in the table's order.
Json installed_browsers(const std::vector<std::filesystem::path>& roots);

CommandResult list_installed_browsers(const Args& args, CommandContext& ctx);

}  // namespace vantu
