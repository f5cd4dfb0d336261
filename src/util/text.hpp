#pragma once
// Text helpers shared by the command bodies and the settings readers.
#include <string>
#include <string_view>

namespace vantu {

bool is_valid_utf8(std::string_view text);

// Trims Unicode white space (the White_Space property) from both ends.
std::string_view trim_unicode(std::string_view text);

// Replaces every ill-formed sequence by one U+FFFD per maximal subpart (the Unicode and WHATWG
// rule), so that a reply body can always be shown as text.
std::string utf8_lossy(std::string_view bytes);

// Lower-cases ASCII letters A to Z only.
std::string ascii_lower(std::string_view text);

}  // namespace vantu
