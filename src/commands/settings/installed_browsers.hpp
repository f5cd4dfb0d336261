#pragma once
// Which of the four known browsers are installed, for the link-browser preference.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// Folders of application entries (".desktop" files) searched on Linux, in order.
std::vector<std::filesystem::path> default_browser_roots();

// Rows {id, label, app} of the installed browsers, in the table's order.
Json installed_browsers(const std::vector<std::filesystem::path>& roots);

// Where a browser of the table, named by its application name ("Google Chrome"), is installed:
// its application entry. Unknown when the name is not one of the table's.
enum class BrowserLookup { Unknown, NotInstalled, Found };
struct BrowserEntry {
  BrowserLookup lookup = BrowserLookup::Unknown;
  std::filesystem::path desktop_entry;
};
BrowserEntry find_browser_entry(std::string_view app, const std::vector<std::filesystem::path>& roots);

CommandResult list_installed_browsers(const Args& args, CommandContext& ctx);

}  // namespace vantu
