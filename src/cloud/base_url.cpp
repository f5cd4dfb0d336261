/*
 * Works out the base address of the cloud functions. A configured value is trimmed and loses its
 * trailing slashes; when that leaves nothing, the built-in default is used as it stands.
 */
#include "cloud/base_url.hpp"

#include "config/settings.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// Removes every trailing slash, so "a//" becomes "a".
std::string_view strip_trailing_slashes(std::string_view text) {
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> normalize_base_url(std::optional<std::string_view> configured,
                                              std::optional<std::string_view> fallback) {
  if (configured) {
    const std::string_view cleaned = strip_trailing_slashes(trim_unicode(*configured));
    if (!cleaned.empty()) return std::string(cleaned);
  }
  if (fallback) {
    const std::string_view trimmed = trim_unicode(*fallback);
    if (trimmed.empty()) return std::nullopt;
    return std::string(strip_trailing_slashes(trimmed));
  }
  return std::nullopt;
}

std::string cloud_function_base_url() {
  const auto configured = env_raw("CLOUDBASE_FUNCTION_BASE_URL");
  if (auto base = normalize_base_url(configured, std::nullopt)) return *base;
  // An empty string when no built-in default exists either.
  return builtin_default("CLOUDBASE_FUNCTION_BASE_URL").value_or("");
}

}  // namespace vantu
