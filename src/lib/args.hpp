#pragma once
// Argument readers of the command bridge. Each reads one member of the argument object by its
// camelCase key and fails with the bridge's own English texts.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/command.hpp"

namespace vantu {

class Args {
 public:
  Args(std::string_view command, const Json& object) : command_(command), object_(object) {}

  std::string_view command() const { return command_; }

  // command_arg_string: required text, handed over unchanged.
  std::expected<std::string, std::string> string(std::string_view key) const;
  // command_arg_option_string: absent or null gives none.
  std::expected<std::optional<std::string>, std::string> option_string(std::string_view key) const;
  std::expected<std::optional<bool>, std::string> option_bool(std::string_view key) const;
  std::expected<std::optional<int32_t>, std::string> option_i32(std::string_view key) const;
  std::expected<std::optional<int64_t>, std::string> option_i64(std::string_view key) const;
  std::expected<std::optional<std::vector<std::string>>, std::string> option_string_vec(
      std::string_view key) const;
  // command_arg_option_value: any JSON value; absent or null gives none.
  std::expected<std::optional<Json>, std::string> option_value(std::string_view key) const;
  // command_arg_lookup: the value of a required key, to be decoded by the caller; a decode
  // failure is reported through `invalid`.
  std::expected<Json, std::string> lookup(std::string_view key) const;

  // "invalid args `{key}` for command `{command}`: {detail}"
  std::string invalid(std::string_view key, std::string_view detail) const;
  // The text for a missing required key.
  std::string missing(std::string_view key) const;

 private:
  const Json* find(std::string_view key) const;

  std::string_view command_;
  const Json& object_;
};

// The JSON reader's description of a value that is not of the expected kind, for example
// "invalid type: integer `5`, expected a string".
std::string describe_mismatch(const Json& value, std::string_view expected);

}  // namespace vantu
