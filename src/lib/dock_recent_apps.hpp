#pragma once
// Start-up housekeeping: repeated entries of this application in the Dock's recent
// applications are removed (the first is kept) and the Dock is restarted to read the list.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/process_runner.hpp"

namespace vantu {

inline constexpr std::string_view kDockPreferences = "Library/Preferences/com.apple.dock.plist";

// Logs what it did; a failure never stops the start-up.
void tidy_dock_recent_apps(ProcessRunner& runner, const std::optional<std::filesystem::path>& home,
                           std::string_view bundle_identifier);

}  // namespace vantu
