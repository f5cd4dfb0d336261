#pragma once
// The recognition service's request signature (TC3-HMAC-SHA256), from SHA-256 and HMAC-SHA256.
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vantu {

// 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

// Any key length; a key longer than the 64-byte block is first replaced by its digest.
std::array<uint8_t, 32> hmac_sha256(std::string_view key, std::string_view message);

// The timestamp's UTC calendar date, "%Y-%m-%d"; none outside the calendar's range.
std::expected<std::string, std::string> utc_date(int64_t timestamp);

// The Authorization value for a SentenceRecognition request to `host` with this body, or
// "无效时间戳" when the timestamp has no calendar date.
std::expected<std::string, std::string> tc3_authorization(std::string_view secret_id, std::string_view secret_key,
                                                          int64_t timestamp, std::string_view body,
                                                          std::string_view host);

}  // namespace vantu
