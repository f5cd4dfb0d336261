#include "lib/login_item.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include <system_error>

#include "platform/pending_file.hpp"
#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// Already escaped for the XML document: the shell reads "&&" and ">".
constexpr std::string_view kScript =
    "sleep 8; /usr/bin/pgrep -f '{}' &gt;/dev/null &amp;&amp; exit 0; /usr/bin/open -a '{}'";

}  // namespace

std::filesystem::path login_item_path(const std::filesystem::path& home) {
  return home / kLaunchAgentsFolder / fmt::format("{}.plist", kLoginItemLabel);
}

std::string login_item_document() {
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

void rewrite_login_item(ProcessRunner& runner, const std::optional<std::filesystem::path>& home) {
  if (!home) {
    log_line("[autostart] 无法解析 LaunchAgents 路径");
    return;
  }
  const auto path = login_item_path(*home);
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  if (auto written = replace_file(path, login_item_document()); !written) {
    log_line("[autostart] 写 LaunchAgent 失败: {}", written.error());
    return;
  }

  const std::string domain = fmt::format("gui/{}", ::getuid());
  const std::string target = fmt::format("{}/{}", domain, kLoginItemLabel);
  (void)runner.run("launchctl", {"bootout", target});
  const std::string path_text = is_valid_utf8(path.native()) ? path.native() : std::string();
  if (auto loaded = runner.run("launchctl", {"bootstrap", domain, path_text}); !loaded)
    log_line("[autostart] bootstrap 失败: {}", loaded.error());
  else if (loaded->success())
    log_line("[autostart] 已安装防双开 LaunchAgent");
  else
    log_line("[autostart] bootstrap 退出码 {}", describe_exit_code(*loaded));
  (void)runner.run("launchctl", {"enable", target});
}

}  // namespace vantu
