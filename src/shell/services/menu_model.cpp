/*
 * Maps the page's kind names and standard-item names to enums by linear search of fixed tables,
 * and checks the tree rules for placing menu items. MenuNode::contains walks a node's subtree so
 * that placement_error can refuse cycles.
 */
#include "shell/services/menu_model.hpp"

#include <array>
#include <utility>

namespace vantu::services {
namespace {

constexpr std::array<std::pair<std::string_view, MenuKind>, 6> kKinds{{
    {"Menu", MenuKind::Menu},
    {"Submenu", MenuKind::Submenu},
    {"MenuItem", MenuKind::Normal},
    {"Check", MenuKind::Check},
    {"Icon", MenuKind::Icon},
    {"Predefined", MenuKind::Predefined},
}};

constexpr std::array<std::pair<std::string_view, PredefinedItem>, 9> kPredefined{{
    {"Separator", PredefinedItem::Separator},
    {"Undo", PredefinedItem::Undo},
    {"Redo", PredefinedItem::Redo},
    {"Cut", PredefinedItem::Cut},
    {"Copy", PredefinedItem::Copy},
    {"Paste", PredefinedItem::Paste},
    {"SelectAll", PredefinedItem::SelectAll},
    {"About", PredefinedItem::About},
    {"Quit", PredefinedItem::Quit},
}};

}  // namespace

std::optional<MenuKind> parse_menu_kind(std::string_view name) {
  for (const auto& [text, kind] : kKinds)
    if (text == name) return kind;
  return std::nullopt;
}

// Reverse lookup of the same table; MenuKind::Normal reads back as "MenuItem".
std::string_view menu_kind_name(MenuKind kind) {
  for (const auto& [text, k] : kKinds)
    if (k == kind) return text;
  return "MenuItem";
}

std::optional<PredefinedItem> parse_predefined_item(std::string_view name) {
  for (const auto& [text, item] : kPredefined)
    if (text == name) return item;
  return std::nullopt;
}

// Depth first over the children: a submenu that holds a submenu holding X contains X, two levels
// down.
bool MenuNode::contains(const MenuNode* node) const {
  if (node == this) return true;
  for (const auto& item : items)
    if (item->contains(node)) return true;
  return false;
}

// Example: putting a submenu into one of its own children fails with the third message, since that
// child lies below the submenu.
std::optional<std::string> placement_error(const MenuNode& container, const MenuNode& item) {
  if (!container.is_container()) return "only a menu or a submenu holds items";
  if (item.kind == MenuKind::Menu) return "a menu cannot be an item";
  if (item.contains(&container)) return "a submenu cannot hold itself";
  return std::nullopt;
}

}  // namespace vantu::services
