#include "shell/bridge_dispatch.hpp"

#include <fmt/format.h>

#include "lib/router.hpp"
#include "shell/events.hpp"

namespace vantu {
namespace {

// Nesting beyond any real argument: refused before parsing, since writing such a value back
// out (to a log, a cloud payload) would recurse that deep.
constexpr int kMaxNesting = 128;

bool nesting_exceeds(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') --depth;
  }
  return false;
}

}  // namespace

std::string builtin_refused(std::string_view operation, std::string_view window_label) {
  return fmt::format("{} not allowed on window \"{}\"", operation, window_label);
}

std::string reply_envelope(const CommandResult& result) {
  // Written straight out around the answer, which is not copied into an envelope object first.
  if (result) return "{\"ok\":true,\"value\":" + dump_json(*result) + "}";
  return "{\"ok\":false,\"error\":" + dump_json(Json(result.error())) + "}";
}

void dispatch_bridge_message(std::string_view message, ShellWindow& window, std::string_view origin,
                             const BridgeServices& services, Responder answer) {
  if (nesting_exceeds(message, kMaxNesting)) {
    answer.respond(std::unexpected(std::string("invalid bridge message: nested too deeply")));
    return;
  }
  Json parsed = Json::parse(message, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("cmd") ||
      !parsed["cmd"].is_string()) {
    answer.respond(std::unexpected(std::string("invalid bridge message")));
    return;
  }
  std::string cmd = parsed["cmd"].get<std::string>();
  Json args = Json::object();
  if (auto it = parsed.find("args"); it != parsed.end() && !it->is_null()) args = std::move(*it);

  if (cmd.find('|') != std::string::npos) {
    // The grant set is asked first: a refused call never reaches its service.
    const BuiltinFn* fn = services.builtins.find(cmd);
    if (fn == nullptr && !services.capabilities.knows(cmd)) {
      answer.respond(std::unexpected(command_not_found(cmd)));
      return;
    }
    if (!services.capabilities.allows(cmd, window.label(), origin)) {
      answer.respond(std::unexpected(builtin_refused(cmd, window.label())));
      return;
    }
    // Granted, but a service this shell does not offer (trays, mobile-only queries).
    if (fn == nullptr) {
      answer.respond(std::unexpected(command_not_found(cmd)));
      return;
    }
    (*fn)(BuiltinCall{args, window, services.ctx}, std::move(answer));
    return;
  }

  Invocation invocation{std::move(cmd), std::move(args), std::move(answer)};
  if (!invoke_dispatcher(invocation, services.ctx))
    invocation.responder.respond(std::unexpected(command_not_found(invocation.name)));
}

}  // namespace vantu
