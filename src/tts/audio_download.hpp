#pragma once
// Prepared cloud audio, downloaded once into the speech cache.
#include <expected>
#include <filesystem>
#include <string>

#include "cloud/http_client.hpp"

namespace vantu {

// The cache path of `key`, downloading `url` (already trimmed, "http://" or "https://") over
// HTTPS first when the key is not cached. `options` carries the 5 s / 12 s time-outs.
std::expected<std::filesystem::path, std::string> fetch_cached_audio(const std::string& url, const std::string& key,
                                                                     const HttpOptions& options);

}  // namespace vantu
