#pragma once
// The command router: matches the page's command names and runs each command, synchronous ones
// at once on the main thread, all others as tasks of the asynchronous runtime.
#include <span>
#include <string_view>

#include "lib/args.hpp"
#include "lib/command.hpp"
#include "lib/context.hpp"

namespace vantu {

enum class Runs { MainThread, Task };

using CommandFn = CommandResult (*)(const Args&, CommandContext&);

struct CommandSpec {
  std::string_view name;
  Runs runs;
  CommandFn body;
};

// The 54 commands, fixed at build time.
std::span<const CommandSpec> command_table();

// Finds a command by its exact name; allocation-free.
const CommandSpec* find_command(std::string_view name);

// Runs one command body with its arguments; a stray exception becomes an error text.
CommandResult run_command(const CommandSpec& spec, const Json& args, CommandContext& ctx);

// invoke_dispatcher: takes the invocation when the name is one of the 54 and answers it (at
// once for a synchronous command, later from its task); false leaves it with the caller, which
// answers "Command {} not found".
bool invoke_dispatcher(Invocation& invocation, CommandContext& ctx);

// The bridge's text for a declined name.
std::string command_not_found(std::string_view name);

}  // namespace vantu
