#include "shell/services/autostart_service.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "shell/services/service_args.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace fs = std::filesystem;

namespace vantu::services {
namespace {

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string system_error_text(int code) { return std::error_code(code, std::generic_category()).message(); }

// Written whole or not at all: a temporary file in the same folder, then a rename.
Status write_file_atomically(const fs::path& path, const std::string& content) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected(fmt::format("cannot create {}: {}", path.parent_path().string(), ec.message()));
  std::string temp = path.string() + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return std::unexpected(fmt::format("cannot write {}: {}", path.string(), system_error_text(errno)));
  size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const int saved = errno;
  const bool ok = written == content.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = ok ? errno : saved;
    ::unlink(temp.c_str());
    return std::unexpected(fmt::format("cannot write {}: {}", path.string(), system_error_text(code)));
  }
  return {};
}

Status remove_file(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);  // a missing file is already what is wanted
  if (ec) return std::unexpected(fmt::format("cannot remove {}: {}", path.string(), ec.message()));
  return {};
}

std::expected<LoginItemPaths, std::string> require_paths(const std::function<std::optional<LoginItemPaths>()>& paths) {
  auto found = paths();
  if (!found) return std::unexpected(std::string("cannot find the login item folder: HOME is not set"));
  return *found;
}

}  // namespace

std::optional<LoginItemPaths> login_item_paths() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0' || !is_valid_utf8(home)) return std::nullopt;
  fs::path config = fs::path(home) / ".config";
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/' && is_valid_utf8(xdg)) config = xdg;
  return LoginItemPaths{fs::path(home) / "Library/LaunchAgents" / fmt::format("{}.plist", kLoginItemLabel),
                        config / "autostart" / fmt::format("{}.desktop", kLoginItemLabel)};
}

std::string launch_agent_document(const std::string& label, const std::string& program) {
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<dict>\n"
      "  <key>Label</key>\n"
      "  <string>{}</string>\n"
      "  <key>ProgramArguments</key>\n"
      "  <array>\n"
      "    <string>{}</string>\n"
      "  </array>\n"
      "  <key>RunAtLoad</key>\n"
      "  <true/>\n"
      "</dict>\n"
      "</plist>\n",
      xml_escaped(label), xml_escaped(program));
}

std::optional<std::string> autostart_entry_document(const std::string& name, const std::string& program) {
  if (program.empty() || program.front() != '/' || !is_valid_utf8(program)) return std::nullopt;
  // Exec takes a quoted argument: ", `, $ and \ are escaped inside the quotes, % is doubled;
  // the file format then escapes every backslash once more.
  std::string quoted = "\"";
  for (char c : program) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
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

Status LaunchAtLogin::enable() {
  VANTU_TRY(LoginItemPaths paths, require_paths(paths_));
  auto entry = autostart_entry_document(kLoginItemLabel, program_);
  if (!entry) return std::unexpected(fmt::format("the program path cannot start at login: {}", program_));
  VANTU_TRY_VOID(write_file_atomically(paths.autostart_entry, *entry));
  return write_file_atomically(paths.launch_agent, launch_agent_document(kLoginItemLabel, program_));
}

Status LaunchAtLogin::disable() {
  VANTU_TRY(LoginItemPaths paths, require_paths(paths_));
  VANTU_TRY_VOID(remove_file(paths.autostart_entry));
  return remove_file(paths.launch_agent);
}

std::expected<bool, std::string> LaunchAtLogin::is_enabled() const {
  VANTU_TRY(LoginItemPaths paths, require_paths(paths_));
  std::error_code ec;
  const bool exists = fs::exists(paths.launch_agent, ec);
  if (ec) return std::unexpected(fmt::format("cannot read {}: {}", paths.launch_agent.string(), ec.message()));
  return exists;
}

void register_autostart_service(BuiltinRegistry& registry, std::shared_ptr<LaunchAtLogin> service) {
  add_sync(registry, "autostart|enable", [service](const Args&, BuiltinCall&) { return done(service->enable()); });
  add_sync(registry, "autostart|disable", [service](const Args&, BuiltinCall&) { return done(service->disable()); });
  add_sync(registry, "autostart|is_enabled", [service](const Args&, BuiltinCall&) -> CommandResult {
    VANTU_TRY(bool enabled, service->is_enabled());
    return Json(enabled);
  });
}

}  // namespace vantu::services
