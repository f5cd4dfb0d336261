#pragma once
// One page call through the bridge: parse, route to a command or a built-in operation, answer
// with an envelope the page's shim understands.
#include <string>
#include <string_view>

#include "lib/command.hpp"
#include "lib/context.hpp"
#include "shell/builtins.hpp"

namespace vantu {

struct BridgeServices {
  CommandContext& ctx;
  const BuiltinRegistry& builtins;
  const CapabilityCheck& capabilities;
};

// The refusal text of a built-in operation that the grant set does not allow.
std::string builtin_refused(std::string_view operation, std::string_view window_label);

// {"ok":true,"value":…} or {"ok":false,"error":"…"}, as compact JSON text.
std::string reply_envelope(const CommandResult& result);

// Handles the raw message text `{"cmd":…,"args":…}` from the window `window`, whose page is at
// `origin`. The answer goes to `answer` exactly once, on the thread that produced it.
void dispatch_bridge_message(std::string_view message, ShellWindow& window, std::string_view origin,
                             const BridgeServices& services, Responder answer);

}  // namespace vantu
