#pragma once
// The built-in launch-at-login service. The login item is the launch agent file
// "~/Library/LaunchAgents/Vantu.plist" (also rewritten by the start-up step); on Linux an XDG
// autostart entry beside it is what the desktop actually starts at login. Enabled means the
// login item's file exists.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/builtins.hpp"

namespace vantu::services {

inline constexpr const char* kLoginItemLabel = "Vantu";

struct LoginItemPaths {
  std::filesystem::path launch_agent;     // HOME/Library/LaunchAgents/Vantu.plist
  std::filesystem::path autostart_entry;  // XDG_CONFIG_HOME (or HOME/.config)/autostart/Vantu.desktop
};

// From HOME and XDG_CONFIG_HOME; none when HOME is unset or not valid UTF-8.
std::optional<LoginItemPaths> login_item_paths();

// The launch agent this service writes: label, the program as its one argument, run at load.
std::string launch_agent_document(const std::string& label, const std::string& program);
// The autostart entry; none when the program's path cannot be written into one.
std::optional<std::string> autostart_entry_document(const std::string& name, const std::string& program);

class LaunchAtLogin {
 public:
  // `program` is the executable that login starts.
  LaunchAtLogin(std::function<std::optional<LoginItemPaths>()> paths, std::string program)
      : paths_(std::move(paths)), program_(std::move(program)) {}

  Status enable();
  Status disable();
  std::expected<bool, std::string> is_enabled() const;

 private:
  std::function<std::optional<LoginItemPaths>()> paths_;
  std::string program_;
};

void register_autostart_service(BuiltinRegistry& registry, std::shared_ptr<LaunchAtLogin> service);

}  // namespace vantu::services
