#pragma once
// The built-in menu service over the menu model (see menu_model.hpp).
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "config/app_config.hpp"
#include "shell/builtins.hpp"
#include "shell/events.hpp"
#include "shell/services/menu_model.hpp"

namespace vantu::services {

inline constexpr std::string_view kMenuEvent = "vantu://menu";

using MenuChoice = std::function<void(std::shared_ptr<MenuNode> item)>;

// Shows a menu over a window and reports the item the user chose. Main thread.
class MenuPresenter {
 public:
  virtual ~MenuPresenter() = default;
  // `at` is a point of the window in logical points; none means at the pointer.
  virtual Status popup(ShellWindow& window, std::shared_ptr<MenuNode> menu,
                       std::optional<LogicalPosition> at, MenuChoice chosen) = 0;
  // The native action of a standard item (editing commands, About, Quit).
  virtual void run_predefined(ShellWindow& window, const MenuNode& item) = 0;
};

// GTK pop-up menus; editing commands go to the window's web view, Quit to `quit`.
std::shared_ptr<MenuPresenter> make_gtk_menu_presenter(std::function<void()> quit);

struct MenuState {
  std::shared_ptr<ResourceTable> resources;
  std::shared_ptr<MenuPresenter> presenter;
  Identity identity;
  std::shared_ptr<MenuNode> app_menu, window_menu, help_menu, windows_menu;
  uint64_t next_id = 1;
};

// What an activated item does: a check item flips, a standard item runs its native action,
// every other item tells the page its id.
void activate_menu_item(MenuState& state, ShellWindow& window, EventSink* events,
                        const std::shared_ptr<MenuNode>& item);

void register_menu_service(BuiltinRegistry& registry, std::shared_ptr<MenuState> state);

}  // namespace vantu::services
