#pragma once
#include <filesystem>
#include <optional>

namespace vantu {

// The user's home folder from HOME; none when it is unset, empty or not valid UTF-8.
std::optional<std::filesystem::path> home_folder();

}  // namespace vantu
