#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding), strict: anything else is refused.
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

std::optional<std::string> base64_decode(std::string_view text);

}  // namespace vantu
