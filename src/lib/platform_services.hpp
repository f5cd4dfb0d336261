#pragma once
// The platform services of the web-view shell and the grant set that guards them.
#include <memory>
#include <optional>

#include "platform/relaunch.hpp"
#include "shell/app.hpp"
#include "shell/services/process_service.hpp"

namespace vantu {

// Registers, in their fixed order: single instance (taken earlier, by the process lock), URL
// opener, clipboard text, updater, process control, global shortcuts, launch at login; then
// sets the grant set. `launch` is the program that launch at login starts.
void register_platform_services(AppDescription& description, std::shared_ptr<services::ProcessControl> process,
                                const std::optional<LaunchCommand>& launch);

}  // namespace vantu
