#include "lib/platform_services.hpp"

#include "config/capabilities.hpp"
#include "shell/services/autostart_service.hpp"
#include "shell/services/clipboard_service.hpp"
#include "shell/services/global_shortcut_service.hpp"
#include "shell/services/opener_service.hpp"
#include "shell/services/updater.hpp"
#include "shell/x11_keygrab.hpp"
#include "util/log.hpp"

namespace vantu {

void register_platform_services(AppDescription& description, std::shared_ptr<services::ProcessControl> process,
                                std::shared_ptr<const services::LoginItem> login_item) {
  // 1. Single instance: the process lock is taken before anything of the shell exists.
  // 2. URL opener; the page's own link clicks take the same way with the default scope.
  auto launcher = services::make_gio_launcher();
  services::register_opener_service(description.builtins, launcher);
  description.open_external = [launcher](const std::string& url) {
    if (!url_in_opener_scope(url, std::nullopt)) return;
    if (auto opened = launcher->open_default(url); !opened) log_line("[opener] {}", opened.error());
  };
  // 3. Clipboard text.
  services::register_clipboard_service(description.builtins, services::make_gtk_clipboard());
  // 4. Updater: `register_updater`, once the configuration whose feed it reads is built.
  // 5. Process control.
  services::register_process_service(description.builtins, std::move(process));
  // 6. Global shortcuts: none at start; the page registers its own.
  services::register_global_shortcut_service(
      description.builtins, std::make_shared<services::GlobalShortcuts>(x11::make_key_grab_backend()));
  // 7. Launch at login: the login item that start-up also rewrites.
  services::register_autostart_service(description.builtins, std::move(login_item));
  description.capabilities = std::make_unique<GrantSet>();
}

void register_updater(AppDescription& description, const AppContext& context, const std::string& program) {
  services::register_updater_service(
      description.builtins,
      std::make_shared<services::Updater>(services::updater_settings(
          context.updater.endpoints, context.updater.public_key, context.identity.version, program)));
}

}  // namespace vantu
