/*
 * Builds the Authorization value for a recognition request. tc3_authorization makes a canonical
 * request from fixed headers and the body's SHA-256, hashes it into a string to sign with the
 * timestamp and a date/service scope, and chains HMAC-SHA256 over the date, the service and
 * "tc3_request" to derive the key for the final HMAC. sha256_hex and hmac_sha256 wrap OpenSSL and
 * throw on failure. utc_date supplies the scope's date and refuses years outside its range, and
 * that refusal passes straight through to the caller.
 */
#include "asr/tc3_signature.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace vantu {
namespace {

constexpr std::string_view kAlgorithm = "TC3-HMAC-SHA256";
constexpr std::string_view kService = "asr";
constexpr std::string_view kSignedHeaders = "content-type;host;x-tc-action";

// Writes each byte as two lower-case digits, high nibble first: 0x3A becomes "3a".
std::string hex(const uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(2 * size, '0');
  for (std::size_t i = 0; i < size; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return out;
}

// Passes the raw 32 bytes, not their hex, as the key of the next HMAC step.
std::string_view as_text(const std::array<uint8_t, 32>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Days since 1970-01-01 to a proleptic Gregorian date (the civil-from-days algorithm).
struct Date {
  int64_t year;
  unsigned month, day;
};
// Moves the epoch to 0000-03-01 so a leap day falls at the end of its year; an era is 400 years,
// or 146097 days. Days 0 gives 1970-01-01: doe 135080, yoe 369, doy 306, mp 10, day 1, month 1,
// year 369 + 1600 + 1.
Date civil_from_days(int64_t days) {
  days += 719468;
  // Rounds toward minus infinity, so negative day counts fall into the earlier era.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<uint64_t>(days - era * 146097);
  const uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const uint64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return hex(digest, size);
}

std::array<uint8_t, 32> hmac_sha256(std::string_view key, std::string_view message) {
  // An empty key's data may be null, so HMAC gets a one-byte dummy pointer while the length stays
  // 0.
  static const unsigned char kNoKey = 0;
  std::array<uint8_t, 32> out{};
  unsigned int size = 0;
  const void* key_bytes = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
  // The size check makes sure the digest filled all 32 bytes.
  if (HMAC(EVP_sha256(), key_bytes, static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(), &size) == nullptr ||
      size != out.size())
    throw std::runtime_error("HMAC-SHA256 failed");
  return out;
}

std::expected<std::string, std::string> utc_date(int64_t timestamp) {
  // The calendar of dates the service's format can carry: years -262143 to 262142.
  constexpr int64_t kMaxYear = 262142;
  // Floor division: timestamp -1 gives day -1, which is 1969-12-31, not day 0.
  int64_t days = timestamp / 86400;
  if (timestamp % 86400 < 0) --days;
  const Date date = civil_from_days(days);
  if (date.year < -kMaxYear - 1 || date.year > kMaxYear) return std::unexpected(std::string("无效时间戳"));
  // Years 0 to 9999 get four digits. Other years get a sign and at least four digits: 10000
  // becomes "+10000" and -1 becomes "-0001".
  if (date.year >= 0 && date.year <= 9999) return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
  return fmt::format("{:+05}-{:02}-{:02}", date.year, date.month, date.day);
}

std::expected<std::string, std::string> tc3_authorization(std::string_view secret_id, std::string_view secret_key,
                                                          int64_t timestamp, std::string_view body,
                                                          std::string_view host) {
  auto date = utc_date(timestamp);
  // Returns the same expected, carrying the date's error text unchanged.
  if (!date) return date;
  // The header names are listed in the same order as kSignedHeaders, and the action value is
  // fixed, so only that action is signed.
  const std::string canonical_headers = fmt::format(
      "content-type:{}\nhost:{}\nx-tc-action:sentencerecognition\n", "application/json; charset=utf-8", host);
  // The empty line after "/" is the empty query string.
  const std::string canonical_request =
      fmt::format("POST\n/\n\n{}\n{}\n{}", canonical_headers, kSignedHeaders, sha256_hex(body));
  const std::string scope = fmt::format("{}/{}/tc3_request", *date, kService);
  const std::string to_sign =
      fmt::format("{}\n{}\n{}\n{}", kAlgorithm, timestamp, scope, sha256_hex(canonical_request));
  // The secret is prefixed with "TC3", and each step's 32-byte output becomes the next step's key.
  const auto k1 = hmac_sha256(fmt::format("TC3{}", secret_key), *date);
  const auto k2 = hmac_sha256(as_text(k1), kService);
  const auto k3 = hmac_sha256(as_text(k2), "tc3_request");
  const auto signature = hmac_sha256(as_text(k3), to_sign);
  return fmt::format("{} Credential={}/{}, SignedHeaders={}, Signature={}", kAlgorithm, secret_id, scope,
                     kSignedHeaders, hex(signature.data(), signature.size()));
}

}  // namespace vantu
