/*
 * Builds the two login-item files and writes or removes them: a launch agent plist whose bash
 * script opens the installed application unless it already runs, and an XDG autostart entry that
 * starts the given program. LoginItem asks its path function anew on every call and fails when it
 * gives none. enable loads the entry and then writes the agent, removing the entry again if the
 * agent fails, and is_enabled looks only at whether the agent file exists.
 */
#include "shell/services/autostart_service.hpp"

#include <fmt/format.h>

#include <system_error>

#include "config/settings.hpp"
#include "lib/home_folder.hpp"
#include "platform/pending_file.hpp"
#include "shell/services/service_args.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace fs = std::filesystem;

namespace vantu::services {
namespace {

// Already escaped for the XML document: the shell reads "&&" and ">".
constexpr std::string_view kScript =
    "sleep 8; /usr/bin/pgrep -f '{}' &gt;/dev/null &amp;&amp; exit 0; /usr/bin/open -a '{}'";

// A missing folder is created first; should that fail, the write reports why.
Status write_into_folder(const fs::path& path, std::string_view content) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return replace_file(path, content);
}

Status remove_file(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);  // a missing file is already what is wanted
  if (ec) return std::unexpected(fmt::format("cannot remove {}: {}", path.string(), ec.message()));
  return {};
}

}  // namespace

std::optional<LoginItemPaths> login_item_paths() {
  auto home = home_folder();
  if (!home) return std::nullopt;
  fs::path config = *home / ".config";
  // A relative XDG_CONFIG_HOME is ignored and HOME/.config kept, as the XDG base directory rules
  // require.
  if (auto xdg = env_raw("XDG_CONFIG_HOME"); xdg && xdg->starts_with('/')) config = *xdg;
  return LoginItemPaths{*home / "Library/LaunchAgents" / fmt::format("{}.plist", kLoginItemLabel),
                        config / "autostart" / fmt::format("{}.desktop", kLoginItemLabel)};
}

std::string launch_agent_document() {
  // Puts the executable into pgrep's pattern and the application into open, each inside single
  // quotes.
  const std::string script = fmt::format(fmt::runtime(kScript), kInstalledExecutable, kInstalledApplication);
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "  <dict>\n"
      "    <key>Label</key>\n"
      "    <string>{}</string>\n"
      "    <key>ProgramArguments</key>\n"
      "    <array>\n"
      "      <string>/bin/bash</string>\n"
      "      <string>-c</string>\n"
      "      <string>{}</string>\n"
      "    </array>\n"
      "    <key>RunAtLoad</key>\n"
      "    <true/>\n"
      "  </dict>\n"
      "</plist>\n",
      kLoginItemLabel, script);
}

std::optional<std::string> autostart_entry_document(std::string_view name, const std::string& program) {
  // Only an absolute path in valid UTF-8 qualifies; the loop below refuses control characters as
  // well.
  if (program.empty() || program.front() != '/' || !is_valid_utf8(program)) return std::nullopt;
  // Exec takes a quoted argument: ", `, $ and \ are escaped inside the quotes, % is doubled;
  // the file format then escapes every backslash once more.
  std::string quoted = "\"";
  for (char c : program) {
    // A newline would split the Exec line, so any control character, tab included, refuses the
    // whole entry.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    // Two backslashes, which reading the file turns into the one quoting escape: /opt/a$b becomes
    // "/opt/a\\$b" in the file.
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    // Three backslashes plus the backslash itself: four in the file, two after the file format's
    // unescaping, one in the argument.
    if (c == '\\') quoted += "\\\\\\";
    // A percent sign is doubled so it is not read as a field code such as %f.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return fmt::format(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name={}\n"
      "Exec={}\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n",
      name, quoted);
}

std::expected<LoginItemPaths, std::string> LoginItem::require_paths() const {
  auto found = paths_();
  if (!found) return std::unexpected(std::string("cannot find the login item folder: HOME is not set"));
  return *found;
}

Status LoginItem::write_launch_agent() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  return write_into_folder(paths.launch_agent, launch_agent_document());
}

Status LoginItem::load() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  auto entry = autostart_entry_document(kLoginItemLabel, program_);
  if (!entry) return std::unexpected(fmt::format("the program path cannot start at login: {}", program_));
  if (auto written = write_into_folder(paths.autostart_entry, *entry); !written)
    return std::unexpected(fmt::format("cannot write {}: {}", paths.autostart_entry.string(), written.error()));
  return {};
}

Status LoginItem::unload() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  return remove_file(paths.autostart_entry);
}

Status LoginItem::enable() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  // The entry comes first; the launch agent, whose existence is the switch's state, is written
  // only after the entry succeeds.
  VANTU_TRY_VOID(load());
  if (auto written = write_launch_agent(); !written) {
    // Half an item would start at login while the switch reads off.
    (void)unload();
    return std::unexpected(fmt::format("cannot write {}: {}", paths.launch_agent.string(), written.error()));
  }
  return {};
}

Status LoginItem::disable() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  // If the entry cannot be removed, this returns before the agent is touched, so the switch still
  // reads on.
  VANTU_TRY_VOID(unload());
  return remove_file(paths.launch_agent);
}

// A missing agent file gives false, not an error; only a failing check reports one.
std::expected<bool, std::string> LoginItem::is_enabled() const {
  VANTU_TRY(LoginItemPaths paths, require_paths());
  std::error_code ec;
  const bool exists = fs::exists(paths.launch_agent, ec);
  if (ec) return std::unexpected(fmt::format("cannot read {}: {}", paths.launch_agent.string(), ec.message()));
  return exists;
}

void register_autostart_service(BuiltinRegistry& registry, std::shared_ptr<const LoginItem> item) {
  add_sync(registry, "autostart|enable", [item](const Args&, BuiltinCall&) { return done(item->enable()); });
  add_sync(registry, "autostart|disable", [item](const Args&, BuiltinCall&) { return done(item->disable()); });
  // The answer is the bare boolean; a failed check comes back as the command's error.
  add_sync(registry, "autostart|is_enabled", [item](const Args&, BuiltinCall&) -> CommandResult {
    VANTU_TRY(bool enabled, item->is_enabled());
    return Json(enabled);
  });
}

}  // namespace vantu::services
