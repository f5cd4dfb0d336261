#pragma once
// The platform services of the web-view shell and the grant set that guards them.
#include <memory>
#include <string>

#include "config/app_config.hpp"
#include "shell/app.hpp"
#include "shell/services/autostart_service.hpp"
#include "shell/services/process_service.hpp"

namespace vantu {

// Registers, in their fixed order: single instance (taken earlier, by the process lock), URL
// opener, clipboard text, updater, process control, global shortcuts, launch at login; then
// sets the grant set. The updater is left to `register_updater`, once the configuration exists.
void register_platform_services(AppDescription& description, std::shared_ptr<services::ProcessControl> process,
                                std::shared_ptr<const services::LoginItem> login_item);

// The updater, reading the configuration's feed and key; an install replaces `program`.
void register_updater(AppDescription& description, const AppContext& context, const std::string& program);

}  // namespace vantu
