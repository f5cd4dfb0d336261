/*
 * Text helpers that count UTF-8 characters by skipping continuation bytes. They also cut texts at
 * a character boundary for synthesis and logs, hash with OpenSSL's MD5, and format durations.
 */
#include "tts/speech_text.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// Continuation bytes have the form 10xxxxxx, and every other byte starts a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset after the first n characters (the whole length when there are fewer).
std::size_t offset_after_chars(std::string_view text, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(text[i])) continue;
    // The offset returned is that of the lead byte of character n+1, so "日本語" (three bytes each)
    // with n = 2 gives 6.
    if (seen == n) return i;
    ++seen;
  }
  return text.size();
}

}  // namespace

std::size_t count_chars(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!is_continuation(c)) ++n;
  return n;
}

std::string truncate_tts_text(std::string_view trimmed) {
  const std::size_t chars = count_chars(trimmed);
  if (chars <= kMaxSpeechChars) return std::string(trimmed);
  log_line("[tts] 文本过长已截断, raw_chars={}, max={}", chars, kMaxSpeechChars);
  // A text of 801 characters keeps its first 800 and gets "……" appended, so the result has 802
  // characters.
  return std::string(trimmed.substr(0, offset_after_chars(trimmed, kMaxSpeechChars))) + "……";
}

std::string prepare_speech_text(std::string_view text) { return truncate_tts_text(trim_unicode(text)); }

std::string md5_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string out;
  out.reserve(length * 2);
  // MD5 yields 16 bytes, and each is written as two lower-case digits.
  for (unsigned int i = 0; i < length; ++i) out += fmt::format("{:02x}", digest[i]);
  return out;
}

std::string shorten_for_log(std::string_view text, std::size_t n) {
  const std::size_t cut = offset_after_chars(text, n);
  if (cut == text.size()) return std::string(text);
  return std::string(text.substr(0, cut)) + "…";
}

std::string format_elapsed(std::chrono::nanoseconds elapsed) {
  struct Unit {
    long long size;
    int digits;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1'000'000'000, 9, "s"}, {1'000'000, 6, "ms"}, {1'000, 3, "µs"}};
  // Negative durations count as zero.
  const long long ns = elapsed.count() < 0 ? 0 : elapsed.count();
  for (const Unit& unit : kUnits) {
    if (ns < unit.size) continue;
    // For 1'500'000'000 ns the seconds unit fits. The remainder 500000000, padded to 9 digits,
    // loses its trailing zeros to "5", giving "1.5s". 820'000'000 ns falls through to
    // milliseconds, where the all-zero fraction vanishes and gives "820ms".
    std::string fraction = fmt::format("{:0{}}", ns % unit.size, unit.digits);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const long long whole = ns / unit.size;
    return fraction.empty() ? fmt::format("{}{}", whole, unit.name) : fmt::format("{}.{}{}", whole, fraction, unit.name);
  }
  return fmt::format("{}ns", ns);
}

std::string elapsed_since(std::chrono::steady_clock::time_point start) {
  return format_elapsed(std::chrono::steady_clock::now() - start);
}

}  // namespace vantu
