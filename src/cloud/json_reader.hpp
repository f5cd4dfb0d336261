#pragma once
// The JSON reader for replies of the cloud and the authentication service. Besides the value it
// keeps which object members were given twice, because the plain parse would silently keep only
// one of them and a reply record must refuse a member it cannot read unambiguously.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "lib/command.hpp"

namespace vantu {

// A key that occurs more than once in one object; the object is named by its JSON pointer
// ("" for the top level, "/profile" for a member, "/items/0" for an element).
struct DuplicateKey {
  std::string object_pointer;
  std::string key;
};

struct ParsedJson {
  Json value;                             // a repeated key keeps its last value
  std::vector<DuplicateKey> duplicates;   // empty for almost every reply
};

// Reads exactly one JSON value; only white space may follow it. Nesting deeper than 128 levels
// is refused. The error is the reader's description with line and column.
std::expected<ParsedJson, std::string> parse_json_text(std::string_view text);

}  // namespace vantu
