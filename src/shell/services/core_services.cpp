/*
 * Registers the shell's own services on one registry in a fixed sequence; the image and menu
 * services share one resource table, and the menu state also carries the identity and a GTK
 * presenter that runs quit.
 */
#include "shell/services/core_services.hpp"

#include "shell/services/app_service.hpp"
#include "shell/services/image_service.hpp"
#include "shell/services/menu_service.hpp"
#include "shell/services/window_service.hpp"

namespace vantu::services {

void register_core_services(BuiltinRegistry& builtins, const Identity& identity,
                            std::shared_ptr<EventListeners> listeners, std::function<void()> quit) {
  register_window_service(builtins);
  register_event_service(builtins, std::move(listeners));
  register_app_service(builtins, identity);
  // Shared, not copied: both services hold the same table.
  auto resources = std::make_shared<ResourceTable>();
  register_image_service(builtins, resources);
  auto menus = std::make_shared<MenuState>();
  menus->resources = resources;
  menus->identity = identity;
  menus->presenter = make_gtk_menu_presenter(std::move(quit));
  register_menu_service(builtins, menus);
}

}  // namespace vantu::services
