#pragma once
// Runs commands the way the bridge does and waits for their one answer.
#include <chrono>
#include <future>
#include <string>

#include "lib/router.hpp"

namespace vantu::testing {

struct Answer {
  bool handled = false;
  CommandResult result;
};

// Dispatches `name` with `args` and waits (up to a generous bound) for the answer; a declined
// name answers "Command {} not found" as the bridge would.
inline Answer invoke(const std::string& name, Json args, CommandContext& ctx,
                     std::chrono::seconds bound = std::chrono::seconds(30)) {
  auto reply = std::make_shared<std::promise<CommandResult>>();
  auto answer = reply->get_future();
  Invocation invocation{name, std::move(args),
                        Responder([reply](CommandResult r) { reply->set_value(std::move(r)); })};
  Answer out;
  out.handled = invoke_dispatcher(invocation, ctx);
  if (!out.handled) {
    out.result = std::unexpected(command_not_found(name));
    return out;
  }
  if (answer.wait_for(bound) != std::future_status::ready) {
    out.result = std::unexpected(std::string("test: no answer in time"));
    return out;
  }
  out.result = answer.get();
  return out;
}

}  // namespace vantu::testing
