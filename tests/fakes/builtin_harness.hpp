#pragma once
// Calls the shell's built-in operations the way the bridge does, and records the events they
// send to the page.
#include <glib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "shell/builtins.hpp"
#include "shell/events.hpp"

namespace vantu::testing {

// Every event that would have reached the page.
class RecordingEvents final : public EventSink {
 public:
  Status emit(std::string_view name, const Json& payload) override {
    std::lock_guard guard(lock_);
    events_.emplace_back(std::string(name), payload);
    return {};
  }
  std::vector<std::pair<std::string, Json>> events() const {
    std::lock_guard guard(lock_);
    return events_;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, payload] : events()) out.push_back(name);
    return out;
  }
  void clear() {
    std::lock_guard guard(lock_);
    events_.clear();
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::pair<std::string, Json>> events_;
};

// Iterates the default main context until `done` holds or the bound passes.
template <typename Pred>
bool pump_until(Pred done, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Runs one built-in operation and waits for its answer, iterating the main loop meanwhile (an
// answer may come from it, like a clipboard read).
inline CommandResult call_builtin(const BuiltinRegistry& registry, std::string_view operation, Json args,
                                  ShellWindow& window, CommandContext& ctx) {
  const BuiltinFn* fn = registry.find(operation);
  if (fn == nullptr) return std::unexpected("test: no built-in " + std::string(operation));
  auto answer = std::make_shared<std::optional<CommandResult>>();
  (*fn)(BuiltinCall{args, window, ctx}, Responder([answer](CommandResult result) { *answer = std::move(result); }));
  if (!pump_until([&] { return answer->has_value(); }))
    return std::unexpected(std::string("test: no answer in time"));
  return std::move(**answer);
}

}  // namespace vantu::testing
