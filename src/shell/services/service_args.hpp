#pragma once
// Helpers shared by the built-in services: synchronous handlers, and readers for the argument
// shapes the services have in common (numbers, sizes, positions, resource ids).
#include <functional>
#include <optional>
#include <string>

#include "lib/args.hpp"
#include "shell/builtins.hpp"

namespace vantu::services {

using SyncBuiltin = std::function<CommandResult(const Args& args, BuiltinCall& call)>;

// Registers a handler that answers at once; a stray exception becomes the call's error.
void add_sync(BuiltinRegistry& registry, std::string operation, SyncBuiltin fn);

// A finite number, required.
std::expected<double, std::string> read_number(const Args& args, std::string_view key);
// An optional non-negative resource id.
std::expected<std::optional<uint32_t>, std::string> read_option_rid(const Args& args, std::string_view key);
std::expected<uint32_t, std::string> read_rid(const Args& args, std::string_view key);

// {width, height} in logical points, each above 0 and at most 100000.
std::expected<LogicalSize, std::string> read_size(const Args& args);
// Both of width and height, or neither (none).
std::expected<std::optional<LogicalSize>, std::string> read_option_size(const Args& args);
// {x, y} in logical points, each within ±1000000.
std::expected<LogicalPosition, std::string> read_position(const Args& args);

// null for a void outcome, or the error.
CommandResult done(const Status& status);

}  // namespace vantu::services
