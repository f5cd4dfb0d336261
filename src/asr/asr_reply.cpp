#include "asr/asr_reply.hpp"

#include <fmt/format.h>

namespace vantu {
namespace {

// Appends one byte, escaped when it is a control character; answers whether it was one.
bool append_control(std::string& out, unsigned char c) {
  switch (c) {
    case '\t': out += "\\t"; return true;
    case '\r': out += "\\r"; return true;
    case '\n': out += "\\n"; return true;
    default:
      if (c < 0x20 || c == 0x7F) {
        out += fmt::format("\\u{{{:x}}}", c);
        return true;
      }
      return false;
  }
}

// The C1 controls U+0080..U+009F are the UTF-8 sequences C2 80..C2 9F.
bool is_c1(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

std::string escaped(std::string_view text, bool quoted) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (quoted && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (is_c1(text, i)) {
      out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else if (!append_control(out, c)) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string optional_text_form(const std::optional<std::string>& text) {
  // None is written without quotes, so it cannot be confused with Some("None").
  if (!text) return "None";
  return fmt::format("Some(\"{}\")", escaped(*text, true));
}

std::string escape_controls(std::string_view text) { return escaped(text, false); }

}  // namespace vantu
