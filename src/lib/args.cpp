/*
 * Reads typed command arguments out of a JSON object and turns each mismatch into a message naming
 * the key and the command. Every getter goes through find, which yields null when the arguments
 * are not an object or lack the key. The optional getters treat an absent key and JSON null alike
 * as none, while string and lookup require the key. Both integer getters share one range-checked
 * reader.
 */
#include "lib/args.hpp"

#include <fmt/format.h>

#include <limits>

namespace vantu {

std::string describe_mismatch(const Json& value, std::string_view expected) {
  std::string found;
  switch (value.type()) {
    case Json::value_t::null: found = "null"; break;
    case Json::value_t::boolean: found = fmt::format("boolean `{}`", value.get<bool>()); break;
    case Json::value_t::number_integer: found = fmt::format("integer `{}`", value.get<int64_t>()); break;
    case Json::value_t::number_unsigned: found = fmt::format("integer `{}`", value.get<uint64_t>()); break;
    case Json::value_t::number_float: found = fmt::format("floating point `{}`", value.get<double>()); break;
    case Json::value_t::string: {
      // Long texts are cut so that an error never carries a huge payload back.
      std::string s = value.get<std::string>();
      // A 64-byte cut can split a multi-byte character, which the replace handler below
      // substitutes instead of throwing.
      if (s.size() > 64) s = s.substr(0, 64) + "…";
      // Compact dump with quotes and escapes, giving e.g. string "abc".
      found = fmt::format("string {}", Json(s).dump(-1, ' ', false, Json::error_handler_t::replace));
      break;
    }
    case Json::value_t::array: found = "sequence"; break;
    case Json::value_t::object: found = "map"; break;
    default: found = "value"; break;
  }
  return fmt::format("invalid type: {}, expected {}", found, expected);
}

const Json* Args::find(std::string_view key) const {
  // Non-object arguments behave as if every key were absent.
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

std::string Args::invalid(std::string_view key, std::string_view detail) const {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command_, detail);
}

std::string Args::missing(std::string_view key) const {
  // The result names the command twice: for key "mode" of command c, "invalid args `mode` for
  // command `c`: command c missing required key mode".
  return invalid(key, fmt::format("command {} missing required key {}", command_, key));
}

std::expected<std::string, std::string> Args::string(std::string_view key) const {
  const Json* v = find(key);
  if (!v) return std::unexpected(missing(key));
  if (!v->is_string()) return std::unexpected(invalid(key, describe_mismatch(*v, "a string")));
  return v->get<std::string>();
}

std::expected<std::optional<std::string>, std::string> Args::option_string(std::string_view key) const {
  const Json* v = find(key);
  // An explicit null counts as absent here, whereas string reports it as a type mismatch.
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) return std::unexpected(invalid(key, describe_mismatch(*v, "a string")));
  return v->get<std::string>();
}

std::expected<std::optional<bool>, std::string> Args::option_bool(std::string_view key) const {
  const Json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_boolean()) return std::unexpected(invalid(key, describe_mismatch(*v, "a boolean")));
  return v->get<bool>();
}

namespace {

template <typename T>
std::expected<std::optional<T>, std::string> read_integer(const Args& args, const Json* v,
                                                          std::string_view key,
                                                          std::string_view expected) {
  if (!v || v->is_null()) return std::nullopt;
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for both
  // kinds, so this branch takes only signed values.
  if (v->is_number_integer() && !v->is_number_unsigned()) {
    const int64_t n = v->get<int64_t>();
    // Range check against T: -3000000000 for i32 gives "invalid value: integer `-3000000000`,
    // expected i32".
    if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())
      return static_cast<T>(n);
    return std::unexpected(args.invalid(key, fmt::format("invalid value: integer `{}`, expected {}", n, expected)));
  }
  if (v->is_number_unsigned()) {
    const uint64_t n = v->get<uint64_t>();
    // Only the upper bound can fail here: 2147483648 is refused for i32 but fits i64.
    if (n <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
    return std::unexpected(args.invalid(key, fmt::format("invalid value: integer `{}`, expected {}", n, expected)));
  }
  // Floats, strings and other types end as a type mismatch, so 1.0 is refused where an integer is
  // expected.
  return std::unexpected(args.invalid(key, describe_mismatch(*v, expected)));
}

}  // namespace

std::expected<std::optional<int32_t>, std::string> Args::option_i32(std::string_view key) const {
  return read_integer<int32_t>(*this, find(key), key, "i32");
}

std::expected<std::optional<int64_t>, std::string> Args::option_i64(std::string_view key) const {
  return read_integer<int64_t>(*this, find(key), key, "i64");
}

std::expected<std::optional<std::vector<std::string>>, std::string> Args::option_string_vec(
    std::string_view key) const {
  const Json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_array()) return std::unexpected(invalid(key, describe_mismatch(*v, "a sequence")));
  std::vector<std::string> out;
  out.reserve(v->size());
  for (const auto& item : *v) {
    // One non-string item fails the whole list, reporting that item's type.
    if (!item.is_string()) return std::unexpected(invalid(key, describe_mismatch(item, "a string")));
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::expected<std::optional<Json>, std::string> Args::option_value(std::string_view key) const {
  const Json* v = find(key);
  // Any JSON type is returned as it stands.
  if (!v || v->is_null()) return std::nullopt;
  return *v;
}

std::expected<Json, std::string> Args::lookup(std::string_view key) const {
  const Json* v = find(key);
  // Unlike option_value, an explicit null comes back as a value rather than as missing.
  if (!v) return std::unexpected(missing(key));
  return *v;
}

}  // namespace vantu
