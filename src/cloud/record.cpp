/*
 * Tracks where the reader stands inside a reply so that failures name their place and keys given
 * twice can be recognised; also checks integers against a target range.
 */
#include "cloud/record.hpp"

#include <algorithm>

#include "lib/args.hpp"

namespace vantu::record::detail {

bool Reader::repeated(std::string_view key) const {
  if (duplicates_ == nullptr || duplicates_->empty()) return false;
  // Built with the same escaping that parse_json_text records, so a key repeated at "/items/0"
  // matches only while that element is being read.
  const std::string here = pointer();
  return std::any_of(duplicates_->begin(), duplicates_->end(), [&](const DuplicateKey& d) {
    return d.key == key && d.object_pointer == here;
  });
}

std::string Reader::pointer() const {
  std::string out;
  for (const Segment& s : path_) {
    out += '/';
    if (!s.is_key) {
      out += std::to_string(s.index);
      continue;
    }
    for (char c : s.key) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
  }
  return out;
}

// Gives a readable path for messages: the segments items, [0] and name become "items[0].name".
std::string Reader::place() const {
  std::string out;
  for (const Segment& s : path_) {
    if (!s.is_key) out += fmt::format("[{}]", s.index);
    else if (out.empty()) out += s.key;
    else out += "." + s.key;
  }
  return out;
}

bool Reader::fail(std::string message) {
  // Only the first failure is kept, because callers stop at the first false.
  if (error_.empty()) {
    const std::string where = place();
    error_ = where.empty() ? std::move(message) : fmt::format("{} at `{}`", message, where);
  }
  return false;
}

bool Reader::mismatch(const Json& value, std::string_view expected) {
  return fail(describe_mismatch(value, expected));
}

bool read_integer(const Json& value, std::int64_t min, std::uint64_t max, std::string_view expected,
                  std::int64_t& out_signed, std::uint64_t& out_unsigned, bool& negative, Reader& r) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    // A value above max fails here, for example 300 for a u8 whose max is 255. Fractions are
    // neither integer kind and reach mismatch.
    if (n > max) return r.fail(fmt::format("invalid value: integer `{}`, expected {}", n, expected));
    out_unsigned = n;
    negative = false;
    return true;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < min || (n >= 0 && static_cast<std::uint64_t>(n) > max))
      return r.fail(fmt::format("invalid value: integer `{}`, expected {}", n, expected));
    negative = n < 0;
    if (negative) out_signed = n;
    else out_unsigned = static_cast<std::uint64_t>(n);
    return true;
  }
  return r.mismatch(value, expected);
}

}  // namespace vantu::record::detail
