#pragma once
// The menu model the page builds: menus, submenus and their items. A borderless bar shows no
// menu bar, so the model is kept here; a menu can be popped up over the window, and activating
// an item tells the page (event "vantu://menu" {id}) or runs its predefined native action.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/services/resources.hpp"

namespace vantu::services {

enum class MenuKind { Menu, Submenu, Normal, Check, Icon, Predefined };

// "Menu", "Submenu", "MenuItem", "Check", "Icon", "Predefined".
std::optional<MenuKind> parse_menu_kind(std::string_view name);
std::string_view menu_kind_name(MenuKind kind);

// The standard items with a native action of their own.
enum class PredefinedItem { Separator, Undo, Redo, Cut, Copy, Paste, SelectAll, About, Quit };
std::optional<PredefinedItem> parse_predefined_item(std::string_view name);

struct AboutMetadata {
  std::string name, version;
};

struct MenuNode {
  MenuKind kind = MenuKind::Normal;
  std::string id;
  std::string text;
  bool enabled = true;
  bool checked = false;
  std::optional<std::string> accelerator;
  std::shared_ptr<Image> icon;
  PredefinedItem predefined = PredefinedItem::Separator;
  AboutMetadata about;
  std::vector<std::shared_ptr<MenuNode>> items;  // menus and submenus only

  bool is_container() const { return kind == MenuKind::Menu || kind == MenuKind::Submenu; }
  // Whether `node` is this node or lies anywhere below it.
  bool contains(const MenuNode* node) const;
};

// Where `item` may go into `container`: not into an item, not a whole menu, not into itself or
// anything below it. An error names the reason.
std::optional<std::string> placement_error(const MenuNode& container, const MenuNode& item);

}  // namespace vantu::services
