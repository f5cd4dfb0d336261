/*
 * Decodes standard base64 with "=" padding. It rejects lengths that are not a multiple of four,
 * unknown characters and nonzero unused bits. An empty input gives an empty string.
 */
#include "util/base64.hpp"

#include <array>

namespace vantu {
namespace {

constexpr std::array<int8_t, 256> decoding_table() {
  std::array<int8_t, 256> table{};
  // Every byte outside the alphabet maps to -1, which the decoder treats as invalid.
  table.fill(-1);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return table;
}

}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  static constexpr auto table = decoding_table();
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  // Padding characters are left out of the loop, and each full group of four values packs 24 bits
  // into three bytes.
  for (size_t i = 0; i < text.size() - padding; ++i) {
    const int8_t value = table[static_cast<unsigned char>(text[i])];
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (i % 4 == 3) {
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
    }
  }
  if (padding == 2) {
    if (bits & 0xf) return std::nullopt;  // bits that no byte carries must be zero
    out.push_back(static_cast<char>(bits >> 4));
  } else if (padding == 1) {
    if (bits & 0x3) return std::nullopt;
    // For "TWE=" the 18 bits give 77 and 97 ("Ma"), with the two low bits zero.
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  }
  return out;
}

}  // namespace vantu
