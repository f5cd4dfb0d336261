#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

// Trims a configured address and removes every trailing "/"; when nothing is left, the fallback
// gets the same treatment (a blank fallback gives none).
std::optional<std::string> normalize_base_url(std::optional<std::string_view> configured,
                                              std::optional<std::string_view> fallback);

// CLOUDBASE_FUNCTION_BASE_URL, normalised; else the built-in base, used as it stands.
std::string cloud_function_base_url();

}  // namespace vantu
