#pragma once
// The shell's built-in operations offered to the page ("<service>|<operation>", for example
// "window|set_size"): each is checked against the capability grant set before it runs.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/command.hpp"
#include "lib/context.hpp"

namespace vantu {

struct BuiltinCall {
  const Json& args;
  ShellWindow& window;  // the calling window
  CommandContext& ctx;
};

// Runs on the main thread; answers through the responder (now or later).
using BuiltinFn = std::function<void(BuiltinCall call, Responder responder)>;

class BuiltinRegistry {
 public:
  void add(std::string operation, BuiltinFn fn) { ops_[std::move(operation)] = std::move(fn); }
  const BuiltinFn* find(std::string_view operation) const {
    auto it = ops_.find(operation);
    return it == ops_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : ops_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, BuiltinFn, std::less<>> ops_;
};

// Decides whether the page may call a built-in operation.
class CapabilityCheck {
 public:
  virtual ~CapabilityCheck() = default;
  virtual bool allows(std::string_view operation, std::string_view window_label,
                      std::string_view origin) const = 0;
  // Operations the shell has a permission for, granted or not: a call of one of them that is not
  // allowed is refused; a name known nowhere is an unknown command.
  virtual bool knows(std::string_view operation) const = 0;
};

}  // namespace vantu
