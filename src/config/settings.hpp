#pragma once
// Deployment settings: the process environment first (read at each use), then the built-in
// values of the defaults file that travels beside the executable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

// The variable as it stands, when it is set and valid UTF-8 (no trimming).
std::optional<std::string> env_raw(std::string_view name);

// The variable trimmed of Unicode white space; unset, invalid or blank counts as none.
std::optional<std::string> env_setting(std::string_view name);

// The built-in value of a setting from the defaults file; none when the file lacks it.
std::optional<std::string> builtin_default(std::string_view name);

// Reads the defaults file once at start. A missing or unreadable file leaves every built-in
// value empty (the callers then report the setting as missing); answers whether it was read.
bool load_builtin_defaults(const std::filesystem::path& file);

// The defaults file beside the running executable.
std::filesystem::path default_defaults_file();

}  // namespace vantu
