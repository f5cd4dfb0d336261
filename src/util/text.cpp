/*
 * UTF-8 helpers built on one strict decoder: decode_utf8 reads a single code point and answers 0
 * for anything malformed. Validation, Unicode trimming and lossy repair each walk the text with
 * it. Trimming stops at the first malformed or non-space code point from either side. Lossy repair
 * copies well-formed sequences unchanged and puts U+FFFD in place of each broken run.
 */
#include "util/text.hpp"

#include <array>
#include <cstdint>

namespace vantu {
namespace {

// Decodes one code point at `i`; answers its length, or 0 for a malformed sequence.
size_t decode_utf8(std::string_view s, size_t i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // Needs i < s.size(); the lead byte fixes the length: 0xC0..0xDF gives 2, 0xE0..0xEF gives 3,
  // 0xF0..0xF7 gives 4, and C0, C1 and F5..F7 pass here only to fail the range checks below.
  size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b >> 6) != 0x2) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr std::array<char32_t, 5> kMin{0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 minimum for two bytes), values past
  // U+10FFFF and surrogates.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return len;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  char32_t cp;
  for (size_t i = 0; i < text.size();) {
    const size_t len = decode_utf8(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string_view trim_unicode(std::string_view text) {
  size_t begin = 0;
  char32_t cp;
  while (begin < text.size()) {
    const size_t len = decode_utf8(text, begin, cp);
    if (len == 0 || !is_white_space(cp)) break;
    begin += len;
  }
  size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last code point.
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) >> 6) == 0x2) --start;
    // Stepping back stops at begin, so a tail whose last code point is malformed or cut short
    // fails here and is kept. Example: a trailing C2 A0 steps back to C2, decodes as U+00A0 ending
    // exactly at end, and is trimmed.
    const size_t len = decode_utf8(text, start, cp);
    if (len == 0 || start + len != end || !is_white_space(cp)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size() + 16);
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    if (const size_t len = decode_utf8(bytes, i, cp)) {
      out.append(bytes.substr(i, len));
      i += len;
      continue;
    }
    // Skip the lead byte and every continuation byte that could still have completed it.
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // Example: E0 80 gives two U+FFFD, since 0x80 is below E0's lower bound 0xA0 and then stands
    // alone; E2 82 at the very end gives one, as 82 could still have completed E2.
    size_t need = (b0 >= 0xC2 && b0 <= 0xDF) ? 1 : (b0 >= 0xE0 && b0 <= 0xEF) ? 2 : (b0 >= 0xF0 && b0 <= 0xF4) ? 3 : 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
    size_t j = i + 1;
    for (size_t k = 0; k < need && j < bytes.size(); ++k, ++j) {
      const auto b = static_cast<unsigned char>(bytes[j]);
      if (b < lo || b > hi) break;
      lo = 0x80;
      hi = 0xBF;
    }
    out.append(kReplacement);
    i = j;
  }
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace vantu
