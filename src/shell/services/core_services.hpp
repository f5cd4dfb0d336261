#pragma once
// The services of the shell itself: window, events, application identity, images and menus.
// The platform services (opener, clipboard, process, shortcuts, launch at login) come with the
// application description, registered by start-up in their fixed order.
#include <functional>
#include <memory>

#include "config/app_config.hpp"
#include "shell/builtins.hpp"
#include "shell/services/event_service.hpp"

namespace vantu::services {

// `quit` ends the application (the standard Quit item of a menu).
void register_core_services(BuiltinRegistry& builtins, const Identity& identity,
                            std::shared_ptr<EventListeners> listeners, std::function<void()> quit);

}  // namespace vantu::services
