#pragma once
// The login item and the built-in launch-at-login service. One implementation serves both of the
// item's writers: start-up rewrites and loads it at every start (lib/login_item.hpp), and the
// service enables, disables and reads it for the page. The item is the launch agent
// "~/Library/LaunchAgents/Vantu.plist"; enabled means that file exists. Nothing on Linux reads a
// launch agent: what the desktop starts at login is an XDG autostart entry, written when the item
// is loaded and removed when it is unloaded.
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/builtins.hpp"

namespace vantu::services {

inline constexpr std::string_view kLoginItemLabel = "Vantu";
// The launch agent names the installed application, wherever this copy of it runs from.
inline constexpr std::string_view kInstalledExecutable = "/Applications/Vantu.app/Contents/MacOS/vantudesk";
inline constexpr std::string_view kInstalledApplication = "/Applications/Vantu.app";

struct LoginItemPaths {
  std::filesystem::path launch_agent;     // HOME/Library/LaunchAgents/Vantu.plist
  std::filesystem::path autostart_entry;  // XDG_CONFIG_HOME (or HOME/.config)/autostart/Vantu.desktop
};

// From HOME and XDG_CONFIG_HOME; none when HOME is unset or empty.
std::optional<LoginItemPaths> login_item_paths();

// The launch agent, sixteen lines: after a pause it opens the application unless it already runs.
std::string launch_agent_document();
// The autostart entry starting `program`; none when that path cannot be written into one.
std::optional<std::string> autostart_entry_document(std::string_view name, const std::string& program);

class LoginItem {
 public:
  // `program` is the executable that the autostart entry starts.
  LoginItem(std::function<std::optional<LoginItemPaths>()> paths, std::string program)
      : paths_(std::move(paths)), program_(std::move(program)) {}

  std::optional<LoginItemPaths> paths() const { return paths_(); }

  // Replaces the launch agent file whole (never truncated in place); fails with the system
  // error's text.
  Status write_launch_agent() const;
  // Loading the item writes the autostart entry; unloading removes it.
  Status load() const;
  Status unload() const;

  // The launch-at-login switch: enable writes and loads the item, disable unloads and removes it.
  Status enable() const;
  Status disable() const;
  std::expected<bool, std::string> is_enabled() const;

 private:
  std::expected<LoginItemPaths, std::string> require_paths() const;

  std::function<std::optional<LoginItemPaths>()> paths_;
  std::string program_;
};

void register_autostart_service(BuiltinRegistry& registry, std::shared_ptr<const LoginItem> item);

}  // namespace vantu::services
