/*
 * Serves the page's "menu|..." commands over a tree of MenuNode objects kept in the shared
 * resource table, while the page holds only rids and string ids. Nodes are made by create or
 * create_default, linked by add_items and the remove commands, and edited in place, so a node
 * placed in several menus shows each change everywhere. popup hands a container to the presenter,
 * whose choice callback calls activate_menu_item to run a standard item's native action or emit
 * the item's id to the page. MenuState supplies the resource table, the id counter, the product
 * identity and the presenter.
 */
#include "shell/services/menu_service.hpp"

#include <fmt/format.h>

#include "shell/services/global_shortcut_service.hpp"
#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

using NodePtr = std::shared_ptr<MenuNode>;

// Labels that standard items get when the page gives no text; About appends the name from its
// metadata, and a separator has empty text.
std::string default_text(PredefinedItem item, const AboutMetadata& about) {
  switch (item) {
    case PredefinedItem::Separator: return "";
    case PredefinedItem::Undo: return "撤销";
    case PredefinedItem::Redo: return "重做";
    case PredefinedItem::Cut: return "剪切";
    case PredefinedItem::Copy: return "复制";
    case PredefinedItem::Paste: return "粘贴";
    case PredefinedItem::SelectAll: return "全选";
    case PredefinedItem::About: return "关于 " + about.name;
    case PredefinedItem::Quit: return "退出";
  }
  return "";
}

// The reference the page gets for a node: its rid from the table's id_of, its kind name and its
// string id.
Json item_ref(MenuState& state, const NodePtr& node) {
  return Json{{"rid", state.resources->id_of(node)}, {"kind", menu_kind_name(node->kind)}, {"id", node->id}};
}

std::expected<NodePtr, std::string> find_node(const MenuState& state, uint32_t rid) {
  auto node = state.resources->get<MenuNode>(rid);
  if (!node) return std::unexpected(fmt::format("no menu or menu item with resource id {}", rid));
  return node;
}

// The key defaults to "rid"; remove passes "item" to read a second node from the same call.
std::expected<NodePtr, std::string> read_node(const MenuState& state, const Args& args, std::string_view key = "rid") {
  VANTU_TRY(uint32_t rid, read_rid(args, key));
  return find_node(state, rid);
}

std::expected<NodePtr, std::string> read_container(const MenuState& state, const Args& args) {
  VANTU_TRY(NodePtr node, read_node(state, args));
  // Same message as placement_error, so the page sees one text for this rule.
  if (!node->is_container()) return std::unexpected(std::string("only a menu or a submenu holds items"));
  return node;
}

// The items to put into `container`, by resource id, each checked for its place.
std::expected<std::vector<NodePtr>, std::string> read_items(const MenuState& state, const Json& list,
                                                            const MenuNode& container, const Args& args) {
  // Every entry is checked before the list is returned, so one bad entry leaves the container
  // unchanged: with [4, 9] and no node 9, nothing is added.
  if (!list.is_array()) return std::unexpected(args.invalid("items", describe_mismatch(list, "a sequence of resource ids")));
  std::vector<NodePtr> out;
  for (const Json& entry : list) {
    if (!entry.is_number_integer() || entry.get<int64_t>() < 0 || entry.get<int64_t>() > UINT32_MAX)
      return std::unexpected(args.invalid("items", describe_mismatch(entry, "a resource id")));
    VANTU_TRY(NodePtr item, find_node(state, static_cast<uint32_t>(entry.get<int64_t>())));
    // Each item is checked against the container, which refuses whole menus and cycles.
    if (auto error = placement_error(container, *item)) return std::unexpected(*error);
    out.push_back(std::move(item));
  }
  return out;
}

// The text is checked by parsing it with shortcut_to_accelerator, but the page's own text is what
// gets stored; an absent or null value gives no accelerator.
std::expected<std::optional<std::string>, std::string> read_accelerator(const Args& args, const Json& options) {
  auto it = options.find("accelerator");
  if (it == options.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) return std::unexpected(args.invalid("accelerator", describe_mismatch(*it, "a string")));
  std::string text = it->get<std::string>();
  if (auto parsed = shortcut_to_accelerator(text); !parsed) return std::unexpected(args.invalid("accelerator", parsed.error()));
  return text;
}

// Reads one optional field of the options map: bool fields must be JSON booleans, and every other
// T must be a string.
template <typename T>
std::expected<std::optional<T>, std::string> member(const Args& args, const Json& options, std::string_view key,
                                                    std::string_view expected) {
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return std::nullopt;
  const bool right = std::is_same_v<T, bool> ? it->is_boolean() : it->is_string();
  if (!right) return std::unexpected(args.invalid(key, describe_mismatch(*it, expected)));
  return it->get<T>();
}

CommandResult create(MenuState& state, const Args& args) {
  VANTU_TRY(std::string kind_name, args.string("kind"));
  auto kind = parse_menu_kind(kind_name);
  if (!kind) return std::unexpected(args.invalid("kind", fmt::format("unknown menu kind `{}`", kind_name)));
  VANTU_TRY(auto options_value, args.option_value("options"));
  // Absent options act as an empty map, so every field takes its default.
  const Json options = options_value.value_or(Json::object());
  if (!options.is_object()) return std::unexpected(args.invalid("options", describe_mismatch(options, "a map")));

  auto node = std::make_shared<MenuNode>();
  node->kind = *kind;
  VANTU_TRY(auto id, member<std::string>(args, options, "id", "a string"));
  // The page's id is used as given; otherwise "vantu-menu-N" comes from the shared counter, which
  // advances by one.
  node->id = id ? *id : fmt::format("vantu-menu-{}", state.next_id++);
  VANTU_TRY(auto text, member<std::string>(args, options, "text", "a string"));
  VANTU_TRY(auto enabled, member<bool>(args, options, "enabled", "a boolean"));
  VANTU_TRY(auto checked, member<bool>(args, options, "checked", "a boolean"));
  VANTU_TRY(node->accelerator, read_accelerator(args, options));
  node->enabled = enabled.value_or(true);
  node->checked = checked.value_or(false);

  if (*kind == MenuKind::Predefined) {
    VANTU_TRY(auto item_name, member<std::string>(args, options, "item", "a string"));
    auto item = item_name ? parse_predefined_item(*item_name) : std::nullopt;
    // A standard item needs a known "item" name; a missing name is reported as an empty one.
    if (!item) return std::unexpected(args.invalid("item", fmt::format("unknown standard item `{}`", item_name.value_or(""))));
    node->predefined = *item;
    node->about = AboutMetadata{state.identity.product_name, state.identity.version};
    // About metadata starts from the product identity; only string name and version fields
    // override it, and fields of other types are passed over.
    if (auto about = options.find("about"); about != options.end() && about->is_object()) {
      if (about->contains("name") && (*about)["name"].is_string()) node->about.name = (*about)["name"];
      if (about->contains("version") && (*about)["version"].is_string()) node->about.version = (*about)["version"];
    }
    // The page's text wins; otherwise the standard label, which for About uses the possibly
    // overridden name.
    node->text = text.value_or(default_text(*item, node->about));
  } else {
    node->text = text.value_or("");
  }
  if (auto icon = options.find("icon"); icon != options.end() && !icon->is_null()) {
    // An icon on any other kind is refused rather than ignored.
    if (*kind != MenuKind::Icon) return std::unexpected(args.invalid("icon", "only an icon item has an icon"));
    if (!icon->is_number_integer() || icon->get<int64_t>() < 0 || icon->get<int64_t>() > UINT32_MAX)
      return std::unexpected(args.invalid("icon", describe_mismatch(*icon, "a resource id")));
    node->icon = state.resources->get<Image>(static_cast<uint32_t>(icon->get<int64_t>()));
    if (!node->icon) return std::unexpected(fmt::format("no image with resource id {}", icon->get<int64_t>()));
  }
  if (auto items = options.find("items"); items != options.end() && !items->is_null()) {
    if (!node->is_container()) return std::unexpected(std::string("only a menu or a submenu holds items"));
    // Items are checked against the new node, which is not yet in any tree.
    VANTU_TRY(node->items, read_items(state, *items, *node, args));
  }
  // Stored only after every check has passed, so a failed create adds no resource.
  const uint32_t rid = state.resources->add(node);
  return Json{{"rid", rid}, {"id", node->id}};
}

enum class Place { Front, Back, At };

CommandResult add_items(MenuState& state, const Args& args, Place place) {
  VANTU_TRY(NodePtr container, read_container(state, args));
  VANTU_TRY(Json list, args.lookup("items"));
  VANTU_TRY(auto items, read_items(state, list, *container, args));
  // Front inserts at 0 and Back at the current size; At reads its position below.
  size_t at = place == Place::Front ? 0 : container->items.size();
  if (place == Place::At) {
    VANTU_TRY(auto position, args.option_i64("position"));
    if (!position) return std::unexpected(args.missing("position"));
    // The position may equal the size, which appends: with three items, 3 appends and 4 fails.
    if (*position < 0 || static_cast<size_t>(*position) > container->items.size())
      return std::unexpected(args.invalid("position", fmt::format("position {} is outside 0 to {}", *position, container->items.size())));
    at = static_cast<size_t>(*position);
  }
  // The items go in as one block, in the order given.
  container->items.insert(container->items.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
  return Json(nullptr);
}

// `slot` names a MenuState member, so one function fills any of the four menu roles; the node's
// kind must match the role exactly.
CommandResult set_as(MenuState& state, const Args& args, NodePtr MenuState::*slot, MenuKind required) {
  VANTU_TRY(NodePtr node, read_node(state, args));
  if (node->kind != required)
    return std::unexpected(fmt::format("expected a {}, got a {}", menu_kind_name(required), menu_kind_name(node->kind)));
  // The previous holder comes back as a reference so the page learns what it replaced; null when
  // the slot was empty.
  NodePtr previous = std::exchange(state.*slot, node);
  return previous ? item_ref(state, previous) : Json(nullptr);
}

// Builds a standard item as create does when it gets no options.
NodePtr standard(MenuState& state, PredefinedItem item) {
  auto node = std::make_shared<MenuNode>();
  node->kind = MenuKind::Predefined;
  node->predefined = item;
  node->about = AboutMetadata{state.identity.product_name, state.identity.version};
  node->id = fmt::format("vantu-menu-{}", state.next_id++);
  node->text = default_text(item, node->about);
  return node;
}

NodePtr submenu(MenuState& state, std::string text, std::vector<NodePtr> items) {
  auto node = std::make_shared<MenuNode>();
  node->kind = MenuKind::Submenu;
  node->id = fmt::format("vantu-menu-{}", state.next_id++);
  node->text = std::move(text);
  node->items = std::move(items);
  return node;
}

}  // namespace

void activate_menu_item(MenuState& state, ShellWindow& window, EventSink* events, const NodePtr& item) {
  // A disabled item does nothing and sends no event.
  if (!item->enabled) return;
  switch (item->kind) {
    case MenuKind::Predefined:
      // Standard items run their native action and send no event.
      if (state.presenter) state.presenter->run_predefined(window, *item);
      return;
    case MenuKind::Menu:
    case MenuKind::Submenu:
      return;
    case MenuKind::Check:
      // Toggled before the emit, so a page that reads the checked state on the event sees the new
      // value.
      item->checked = !item->checked;
      break;
    case MenuKind::Normal:
    case MenuKind::Icon:
      break;
  }
  if (events) (void)emit_event_to_all(*events, kMenuEvent, Json{{"id", item->id}});
}

void register_menu_service(BuiltinRegistry& registry, std::shared_ptr<MenuState> state) {
  // Registers each handler under "menu|" + op, with the shared state captured and passed in.
  auto add = [&registry, state](std::string op, std::function<CommandResult(MenuState&, const Args&, BuiltinCall&)> fn) {
    add_sync(registry, "menu|" + op, [state, fn = std::move(fn)](const Args& args, BuiltinCall& call) {
      return fn(*state, args, call);
    });
  };
  add("new", [](MenuState& s, const Args& args, BuiltinCall&) { return create(s, args); });
  add("append", [](MenuState& s, const Args& args, BuiltinCall&) { return add_items(s, args, Place::Back); });
  add("prepend", [](MenuState& s, const Args& args, BuiltinCall&) { return add_items(s, args, Place::Front); });
  add("insert", [](MenuState& s, const Args& args, BuiltinCall&) { return add_items(s, args, Place::At); });
  add("remove", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr container, read_container(s, args));
    VANTU_TRY(NodePtr item, read_node(s, args, "item"));
    // Removes every occurrence among the direct children; an absent item is not an error, and the
    // node stays in the table.
    std::erase(container->items, item);
    return Json(nullptr);
  });
  add("remove_at", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr container, read_container(s, args));
    VANTU_TRY(auto position, args.option_i64("position"));
    if (!position) return std::unexpected(args.missing("position"));
    // Unlike insert, a position out of range returns null instead of an error.
    if (*position < 0 || static_cast<size_t>(*position) >= container->items.size()) return Json(nullptr);
    NodePtr removed = container->items[static_cast<size_t>(*position)];
    container->items.erase(container->items.begin() + static_cast<std::ptrdiff_t>(*position));
    // The removed node stays in the table, so the returned reference remains usable.
    return item_ref(s, removed);
  });
  add("items", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr container, read_container(s, args));
    Json list = Json::array();
    for (const auto& item : container->items) list.push_back(item_ref(s, item));
    return list;
  });
  add("get", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr container, read_container(s, args));
    VANTU_TRY(std::string id, args.string("id"));
    // Only direct children are searched, and the first match wins.
    for (const auto& item : container->items)
      if (item->id == id) return item_ref(s, item);
    return Json(nullptr);
  });
  add("text", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    return Json(node->text);
  });
  add("set_text", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    VANTU_TRY(node->text, args.string("text"));
    return Json(nullptr);
  });
  add("is_enabled", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    return Json(node->enabled);
  });
  add("set_enabled", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    VANTU_TRY(auto enabled, args.option_bool("enabled"));
    if (!enabled) return std::unexpected(args.missing("enabled"));
    node->enabled = *enabled;
    return Json(nullptr);
  });
  add("is_checked", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    if (node->kind != MenuKind::Check) return std::unexpected(std::string("only a check item is checked"));
    return Json(node->checked);
  });
  add("set_checked", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    if (node->kind != MenuKind::Check) return std::unexpected(std::string("only a check item is checked"));
    VANTU_TRY(auto checked, args.option_bool("checked"));
    if (!checked) return std::unexpected(args.missing("checked"));
    node->checked = *checked;
    return Json(nullptr);
  });
  add("set_accelerator", [](MenuState& s, const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    VANTU_TRY(node->accelerator, read_accelerator(args, call.args));
    return Json(nullptr);
  });
  add("set_icon", [](MenuState& s, const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(NodePtr node, read_node(s, args));
    if (node->kind != MenuKind::Icon) return std::unexpected(std::string("only an icon item has an icon"));
    // An absent or null icon clears the image.
    VANTU_TRY(auto icon, read_option_rid(args, "icon"));
    if (!icon) {
      node->icon = nullptr;
      return Json(nullptr);
    }
    auto image = s.resources->get<Image>(*icon);
    if (!image) return std::unexpected(fmt::format("no image with resource id {}", *icon));
    node->icon = image;
    return Json(nullptr);
  });
  add("popup", [](MenuState& s, const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY(NodePtr menu, read_container(s, args));
    std::optional<LogicalPosition> at;
    VANTU_TRY(auto x, args.option_value("x"));
    // The presence of "x" alone decides between a given point and the pointer; read_position then
    // reads the full position.
    if (x) {
      VANTU_TRY(at, read_position(args));
    }
    if (!s.presenter) return std::unexpected(std::string("menus cannot be shown here"));
    EventSink* events = call.ctx.events;
    ShellWindow* window = &call.window;
    // The state outlives every pop-up: it is held by the registry for the process's life.
    MenuState* state = &s;
    // The callback captures raw pointers to the state, window and event sink, and the presenter
    // calls it once for each activated item.
    return done(s.presenter->popup(call.window, menu, at, [state, window, events](NodePtr item) {
      activate_menu_item(*state, *window, events, item);
    }));
  });
  add("create_default", [](MenuState& s, const Args&, BuiltinCall&) -> CommandResult {
    auto menu = std::make_shared<MenuNode>();
    menu->kind = MenuKind::Menu;
    menu->id = fmt::format("vantu-menu-{}", s.next_id++);
    // The default menu holds a submenu named after the product (About, separator, Quit) and an
    // edit submenu with the editing commands; each node takes a fresh id, but only the top menu is
    // added to the table here.
    menu->items.push_back(submenu(s, s.identity.product_name,
                                  {standard(s, PredefinedItem::About), standard(s, PredefinedItem::Separator),
                                   standard(s, PredefinedItem::Quit)}));
    menu->items.push_back(submenu(s, "编辑",
                                  {standard(s, PredefinedItem::Undo), standard(s, PredefinedItem::Redo),
                                   standard(s, PredefinedItem::Separator), standard(s, PredefinedItem::Cut),
                                   standard(s, PredefinedItem::Copy), standard(s, PredefinedItem::Paste),
                                   standard(s, PredefinedItem::SelectAll)}));
    const uint32_t rid = s.resources->add(menu);
    return Json{{"rid", rid}, {"id", menu->id}};
  });
  add("set_as_app_menu", [](MenuState& s, const Args& args, BuiltinCall&) {
    return set_as(s, args, &MenuState::app_menu, MenuKind::Menu);
  });
  add("set_as_window_menu", [](MenuState& s, const Args& args, BuiltinCall&) {
    return set_as(s, args, &MenuState::window_menu, MenuKind::Menu);
  });
  add("set_as_help_menu", [](MenuState& s, const Args& args, BuiltinCall&) {
    // The help and windows slots take a submenu, while the app and window menu slots take a whole
    // menu.
    return set_as(s, args, &MenuState::help_menu, MenuKind::Submenu);
  });
  add("set_as_windows_menu", [](MenuState& s, const Args& args, BuiltinCall&) {
    return set_as(s, args, &MenuState::windows_menu, MenuKind::Submenu);
  });
}

}  // namespace vantu::services
