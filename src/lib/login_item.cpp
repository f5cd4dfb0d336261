/*
 * Rewrites the launch agent file and reloads it into the user's GUI launchd domain, logging each
 * outcome and returning early when the paths or the write fail.
 */
#include "lib/login_item.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {

void rewrite_login_item(const services::LoginItem& item, ProcessRunner& runner) {
  const auto paths = item.paths();
  if (!paths) {
    log_line("[autostart] 无法解析 LaunchAgents 路径");
    return;
  }
  if (auto written = item.write_launch_agent(); !written) {
    log_line("[autostart] 写 LaunchAgent 失败: {}", written.error());
    return;
  }

  // The domain names this user's GUI session, for example "gui/501", and the target adds the login
  // item's label to it.
  const std::string domain = fmt::format("gui/{}", ::getuid());
  const std::string target = fmt::format("{}/{}", domain, services::kLoginItemLabel);
  (void)runner.run("launchctl", {"bootout", target});
  const std::string& path = paths->launch_agent.native();
  // Unloading first lets bootstrap load the freshly written file, and its outcome is ignored. A
  // path that is not valid UTF-8 is passed as an empty argument.
  if (auto loaded = runner.run("launchctl", {"bootstrap", domain, is_valid_utf8(path) ? path : std::string()}); !loaded)
    log_line("[autostart] bootstrap 失败: {}", loaded.error());
  else if (loaded->success())
    log_line("[autostart] 已安装防双开 LaunchAgent");
  else
    log_line("[autostart] bootstrap 退出码 {}", describe_exit_code(*loaded));
  (void)runner.run("launchctl", {"enable", target});
}

}  // namespace vantu
