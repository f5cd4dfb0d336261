#pragma once
// The built-in global shortcut service: key combinations grabbed on the whole display, each
// press and each release after it sent to the page as the event "vantu://global-shortcut"
// {shortcut, state: "Pressed" | "Released"}.
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shell/builtins.hpp"

namespace vantu::services {

inline constexpr std::string_view kShortcutEvent = "vantu://global-shortcut";

// "Alt+Space" → "<Alt>space", the accelerator form the key grabs parse; modifiers come out in a
// fixed order, so equal combinations give equal texts. An error names what is wrong.
std::expected<std::string, std::string> shortcut_to_accelerator(std::string_view shortcut);

enum class KeyState { pressed, released };

// Grabs keys on the display. Main thread.
class ShortcutBackend {
 public:
  virtual ~ShortcutBackend() = default;
  // `on_key` hears each press of the combination and the release of its key after it; a key held
  // down is one press, however often the keyboard repeats it. Fails when the key cannot be
  // grabbed, for example because another program holds it.
  virtual Status grab(const std::string& accelerator, std::function<void(KeyState)> on_key) = 0;
  virtual void release(const std::string& accelerator) = 0;
};

// The shortcuts the page registered. Main thread.
class GlobalShortcuts {
 public:
  explicit GlobalShortcuts(std::shared_ptr<ShortcutBackend> backend) : backend_(std::move(backend)) {}
  ~GlobalShortcuts();
  GlobalShortcuts(const GlobalShortcuts&) = delete;
  GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;

  Status add(const std::string& shortcut, std::function<void(const std::string& shortcut, KeyState state)> on_key);
  // Removing a combination that is not registered is not an error.
  Status remove(const std::string& shortcut);
  std::expected<bool, std::string> contains(const std::string& shortcut) const;

 private:
  std::shared_ptr<ShortcutBackend> backend_;
  std::map<std::string, std::string> registered_;  // accelerator → the page's text
};

void register_global_shortcut_service(BuiltinRegistry& registry, std::shared_ptr<GlobalShortcuts> shortcuts);

}  // namespace vantu::services
