/*
 * Maps page commands named "window|<operation>" onto the calling ShellWindow. Most operations come
 * from one fixed table. register_window_service wraps each entry so that a given label is checked
 * against this window before the operation runs, and the answer is given synchronously. Getters
 * turn the window's expected results into JSON through answer, with shared shapes for positions,
 * sizes and monitors; setters read their arguments through the service_args readers. Resize drags
 * are registered separately, because their answer waits until the drag ends.
 */
#include "shell/services/window_service.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

// These are the {x, y} and {width, height} shapes used by both the window getters and
// monitor_json.
Json position_json(PhysicalPosition p) { return Json{{"x", p.x}, {"y", p.y}}; }
Json size_json(PhysicalSize s) { return Json{{"width", s.width}, {"height", s.height}}; }

// Passes a failed getter's text on unchanged as the command's error and turns a value into JSON
// with to_json, so every getter shares one error path.
template <typename T, typename F>
CommandResult answer(std::expected<T, std::string> value, F to_json) {
  if (!value) return std::unexpected(value.error());
  return to_json(*value);
}

// An absent monitor answers null rather than an error.
Json optional_monitor_json(const std::optional<MonitorInfo>& monitor) {
  return monitor ? monitor_json(*monitor) : Json(nullptr);
}

// Calls name the window they act on; this shell answers only for the calling window.
Status check_label(const Args& args, const ShellWindow& window) {
  // A missing label passes. Only a label naming another window fails, e.g. label "main" on window
  // "settings" gives "window not found: main".
  VANTU_TRY(auto label, args.option_string("label"));
  if (label && *label != window.label()) return std::unexpected(fmt::format("window not found: {}", *label));
  return {};
}

using WindowOp = CommandResult (*)(const Args&, ShellWindow&);

// One flag of the window's state.
template <bool WindowFlags::*Flag>
CommandResult flag(const Args&, ShellWindow& window) {
  // Flag is a pointer to a bool member of WindowFlags, so each is_* entry is one instantiation
  // reading one field of a flags() result.
  return answer(window.flags(), [](const WindowFlags& f) { return Json(f.*Flag); });
}

// The 32 must match the number of entries. With fewer entries, the remaining pairs would be
// value-initialised to an empty name and a null function, and register_window_service would
// register those too.
const std::array<std::pair<std::string_view, WindowOp>, 32> kOperations{{
    {"scale_factor",
     [](const Args&, ShellWindow& w) { return answer(w.scale_factor(), [](double s) { return Json(s); }); }},
    {"inner_position", [](const Args&, ShellWindow& w) { return answer(w.inner_position(), position_json); }},
    {"outer_position", [](const Args&, ShellWindow& w) { return answer(w.outer_position(), position_json); }},
    {"inner_size", [](const Args&, ShellWindow& w) { return answer(w.inner_size(), size_json); }},
    {"outer_size", [](const Args&, ShellWindow& w) { return answer(w.outer_size(), size_json); }},
    {"current_monitor",
     [](const Args&, ShellWindow& w) { return answer(w.current_monitor(), optional_monitor_json); }},
    {"primary_monitor",
     [](const Args&, ShellWindow& w) { return answer(w.primary_monitor(), optional_monitor_json); }},
    {"available_monitors",
     [](const Args&, ShellWindow& w) {
       // The list keeps the order available_monitors returns; an empty list answers [].
       return answer(w.available_monitors(), [](const std::vector<MonitorInfo>& all) {
         Json list = Json::array();
         for (const auto& m : all) list.push_back(monitor_json(m));
         return list;
       });
     }},
    {"get_all_windows", [](const Args&, ShellWindow& w) -> CommandResult { return Json::array({w.label()}); }},
    {"title", [](const Args&, ShellWindow& w) {
       // The title is read from the same flags() result as the is_* flags.
       return answer(w.flags(), [](const WindowFlags& f) { return Json(f.title); });
     }},
    {"is_visible", flag<&WindowFlags::visible>},
    {"is_focused", flag<&WindowFlags::focused>},
    {"is_resizable", flag<&WindowFlags::resizable>},
    {"is_minimized", flag<&WindowFlags::minimized>},
    {"is_maximized", flag<&WindowFlags::maximized>},
    {"is_fullscreen", flag<&WindowFlags::fullscreen>},
    {"is_decorated", flag<&WindowFlags::decorated>},
    {"is_always_on_top", flag<&WindowFlags::always_on_top>},
    {"is_closable", flag<&WindowFlags::closable>},
    {"is_minimizable", flag<&WindowFlags::minimizable>},
    {"is_maximizable", flag<&WindowFlags::maximizable>},
    {"is_enabled", flag<&WindowFlags::enabled>},
    {"show", [](const Args&, ShellWindow& w) { return done(w.show()); }},
    {"hide", [](const Args&, ShellWindow& w) { return done(w.hide()); }},
    {"unminimize", [](const Args&, ShellWindow& w) { return done(w.unminimize()); }},
    {"set_focus", [](const Args&, ShellWindow& w) { return done(w.set_focus()); }},
    {"start_dragging", [](const Args&, ShellWindow& w) { return done(w.start_dragging()); }},
    {"set_size",
     [](const Args& args, ShellWindow& w) -> CommandResult {
       // set_size requires a size. The min and max setters read an optional size and pass it on as
       // read.
       VANTU_TRY(LogicalSize size, read_size(args));
       return done(w.set_size(size));
     }},
    {"set_min_size",
     [](const Args& args, ShellWindow& w) -> CommandResult {
       VANTU_TRY(auto size, read_option_size(args));
       return done(w.set_min_size(size));
     }},
    {"set_max_size",
     [](const Args& args, ShellWindow& w) -> CommandResult {
       VANTU_TRY(auto size, read_option_size(args));
       return done(w.set_max_size(size));
     }},
    {"set_position",
     [](const Args& args, ShellWindow& w) -> CommandResult {
       VANTU_TRY(LogicalPosition position, read_position(args));
       return done(w.set_position(position));
     }},
    {"set_resizable",
     [](const Args& args, ShellWindow& w) -> CommandResult {
       VANTU_TRY(auto resizable, args.option_bool("resizable"));
       // An absent flag is an error rather than a default value.
       if (!resizable) return std::unexpected(args.missing("resizable"));
       return done(w.set_resizable(*resizable));
     }},
}};

Status start_resize_drag(const Args& args, ShellWindow& window) {
  // The label is checked here because this command is not wrapped by the table loop.
  VANTU_TRY_VOID(check_label(args, window));
  VANTU_TRY(std::string name, args.string("direction"));
  // Names match case-sensitively, so "northwest" is answered as an invalid direction.
  auto direction = parse_resize_direction(name);
  if (!direction)
    return std::unexpected(args.invalid("direction", fmt::format("unknown resize direction `{}`", name)));
  // This only starts the drag; the command's answer comes from the when_drag_ends callback in
  // register_window_service.
  return window.start_resize_dragging(*direction);
}

}  // namespace

std::optional<ResizeDirection> parse_resize_direction(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, ResizeDirection>, 8> kNames{{
      {"East", ResizeDirection::East},
      {"North", ResizeDirection::North},
      {"NorthEast", ResizeDirection::NorthEast},
      {"NorthWest", ResizeDirection::NorthWest},
      {"South", ResizeDirection::South},
      {"SouthEast", ResizeDirection::SouthEast},
      {"SouthWest", ResizeDirection::SouthWest},
      {"West", ResizeDirection::West},
  }};
  // Compares against the eight names in turn and returns the first exact match.
  for (const auto& [text, direction] : kNames)
    if (text == name) return direction;
  return std::nullopt;
}

Json monitor_json(const MonitorInfo& m) {
  Json out = Json::object();
  // An empty monitor name answers null rather than "".
  out["name"] = m.name.empty() ? Json(nullptr) : Json(m.name);
  out["position"] = position_json(m.position);
  out["size"] = size_json(m.size);
  // The work area is nested as {position, size}, built from its own stored origin and size.
  out["workArea"] = Json{{"position", position_json(m.work_area_origin)}, {"size", size_json(m.work_area_size)}};
  out["scaleFactor"] = m.scale_factor;
  return out;
}

void register_window_service(BuiltinRegistry& registry) {
  // Each table name becomes "window|<name>", e.g. "window|is_visible"; the entry's plain function
  // pointer is copied into the wrapper.
  for (const auto& [name, op] : kOperations) {
    add_sync(registry, fmt::format("window|{}", name),
             [op](const Args& args, BuiltinCall& call) -> CommandResult {
               VANTU_TRY_VOID(check_label(args, call.window));
               return op(args, call.window);
             });
  }
  // A resize drag is answered once the window manager has let go of the pointer: the page then
  // takes the window's size as the user's, once.
  registry.add("window|start_resize_dragging", [](BuiltinCall call, Responder responder) {
    // Arguments are read here from call.args, under this command's name, since this handler is
    // added with registry.add rather than add_sync.
    Args args("window|start_resize_dragging", call.args);
    // A bad label or direction is answered at once, and then no drag-end callback is registered.
    if (auto started = start_resize_drag(args, call.window); !started) {
      responder.respond(std::unexpected(started.error()));
      return;
    }
    // The responder moves into the callback, so the only answer sent after a successful start is
    // the one sent when the window manager reports the drag over.
    call.window.when_drag_ends([responder = std::move(responder)]() mutable { responder.respond(Json(nullptr)); });
  });
}

}  // namespace vantu::services
