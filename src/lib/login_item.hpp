#pragma once
// Start-up housekeeping: the login item (a launch agent that opens the application at login
// unless it already runs) is rewritten and loaded into the user's session at every start.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process_runner.hpp"

namespace vantu {

inline constexpr std::string_view kLoginItemLabel = "Vantu";
inline constexpr std::string_view kLaunchAgentsFolder = "Library/LaunchAgents";
inline constexpr std::string_view kInstalledExecutable = "/Applications/Vantu.app/Contents/MacOS/vantudesk";
inline constexpr std::string_view kInstalledApplication = "/Applications/Vantu.app";

// HOME/Library/LaunchAgents/Vantu.plist
std::filesystem::path login_item_path(const std::filesystem::path& home);

// The launch agent, sixteen lines.
std::string login_item_document();

// Writes the login item, then unloads, loads and enables it with launchctl. Logs what it did; a
// failure never stops the start-up.
void rewrite_login_item(ProcessRunner& runner, const std::optional<std::filesystem::path>& home);

}  // namespace vantu
