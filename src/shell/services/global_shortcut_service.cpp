/*
 * Turns the page's shortcut texts such as "CmdOrCtrl+Shift+KeyA" into accelerator strings and
 * keeps track of the ones grabbed on the display. shortcut_to_accelerator splits the text on '+',
 * folds modifier names into a bit set and maps the last token through key_name. GlobalShortcuts
 * keys its map by the resulting accelerator, so differently spelled texts for one combination
 * count as the same shortcut. The backend's callback is wrapped so it reports the page's own text,
 * and the registered service sends each press and release to the page as an event.
 */
#include "shell/services/global_shortcut_service.hpp"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "shell/events.hpp"
#include "shell/services/service_args.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

// Bits, so a modifier given twice or under two names merges by OR, and the output below keeps one
// fixed order.
enum Modifier : unsigned { kControl = 1, kAlt = 2, kShift = 4, kSuper = 8 };

// Maps a lower-case name from the page to the key name written into the accelerator.
struct Name {
  std::string_view text;  // lower case
  std::string_view key;
};

// On X11 the command key of other desktops is Super; "command or control" is Control here.
constexpr std::array<std::pair<std::string_view, Modifier>, 13> kModifiers{{
    {"ctrl", kControl}, {"control", kControl}, {"commandorcontrol", kControl}, {"cmdorctrl", kControl},
    {"cmdorcontrol", kControl}, {"commandorctrl", kControl}, {"alt", kAlt}, {"option", kAlt},
    {"shift", kShift}, {"super", kSuper}, {"meta", kSuper}, {"cmd", kSuper}, {"command", kSuper},
}};

constexpr std::array<Name, 40> kKeys{{
    {"space", "space"}, {"enter", "Return"}, {"return", "Return"}, {"tab", "Tab"},
    {"escape", "Escape"}, {"esc", "Escape"}, {"backspace", "BackSpace"}, {"delete", "Delete"},
    {"del", "Delete"}, {"insert", "Insert"}, {"home", "Home"}, {"end", "End"},
    {"pageup", "Page_Up"}, {"pagedown", "Page_Down"}, {"up", "Up"}, {"arrowup", "Up"},
    {"down", "Down"}, {"arrowdown", "Down"}, {"left", "Left"}, {"arrowleft", "Left"},
    {"right", "Right"}, {"arrowright", "Right"}, {"comma", "comma"}, {",", "comma"},
    {"period", "period"}, {".", "period"}, {"minus", "minus"}, {"-", "minus"},
    {"equal", "equal"}, {"=", "equal"}, {"slash", "slash"}, {"/", "slash"},
    {"backslash", "backslash"}, {"\\", "backslash"}, {"semicolon", "semicolon"}, {";", "semicolon"},
    {"quote", "apostrophe"}, {"'", "apostrophe"}, {"backquote", "grave"}, {"`", "grave"},
}};

// Returns the accelerator key for one token, or nothing. Single letters and digits pass through
// lower-cased, "KeyA" and "Digit1" shrink to "a" and "1", and "f1" to "f24" become "F1" to "F24".
// Anything else must be in kKeys: "PageUp" lowers to "pageup" and becomes "Page_Up".
std::optional<std::string> key_name(std::string_view token) {
  const std::string lower = ascii_lower(token);
  auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  if (lower.size() == 1 && alnum(lower[0])) return lower;
  // The page's code names: "KeyA", "Digit1".
  if (lower.size() == 4 && lower.starts_with("key") && lower[3] >= 'a' && lower[3] <= 'z') return lower.substr(3);
  if (lower.size() == 6 && lower.starts_with("digit") && lower[5] >= '0' && lower[5] <= '9') return lower.substr(5);
  // Any two- or three-character token starting with 'f' is decided here and never reaches kKeys:
  // "f7" gives "F7", while "f25" and "fx" give nothing. A lone "f" was already taken above as a
  // letter.
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int n = 0;
    for (char c : lower.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 24) return fmt::format("F{}", n);
    return std::nullopt;
  }
  for (const auto& name : kKeys)
    if (name.text == lower) return std::string(name.key);
  return std::nullopt;
}

}  // namespace

// Example: "Ctrl+Shift+KeyA" splits into "Ctrl", "Shift" and "KeyA", which set bits 1 and 4 and
// give the key "a", so the result is "<Control><Shift>a".
std::expected<std::string, std::string> shortcut_to_accelerator(std::string_view shortcut) {
  std::vector<std::string_view> tokens;
  size_t start = 0;
  while (true) {
    const size_t plus = shortcut.find('+', start);
    // On the last token `plus` is npos, so plus - start wraps to a huge count and substr takes the
    // rest of the text. A trailing or doubled '+' leaves an empty token, so "Ctrl++" fails with an
    // empty part, and '+' itself cannot be a key.
    tokens.push_back(trim_unicode(shortcut.substr(start, plus - start)));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  unsigned modifiers = 0;
  std::optional<std::string> key;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string lower = ascii_lower(tokens[i]);
    if (lower.empty()) return std::unexpected(fmt::format("invalid shortcut `{}`: empty part", shortcut));
    bool is_modifier = false;
    // The whole table is scanned without stopping; several names share one bit, so OR-ing it again
    // changes nothing.
    for (const auto& [name, bit] : kModifiers) {
      if (name == lower) {
        modifiers |= bit;
        is_modifier = true;
      }
    }
    if (is_modifier) continue;
    // A non-modifier token anywhere but last is refused, so "A+Ctrl" fails even though both parts
    // are valid names.
    if (i + 1 != tokens.size())
      return std::unexpected(fmt::format("invalid shortcut `{}`: the key must come last", shortcut));
    key = key_name(tokens[i]);
    if (!key) return std::unexpected(fmt::format("invalid shortcut `{}`: unknown key `{}`", shortcut, tokens[i]));
  }
  // Reached when every token was a modifier, as in "Ctrl+Alt".
  if (!key) return std::unexpected(fmt::format("invalid shortcut `{}`: no key", shortcut));
  std::string out;
  if (modifiers & kControl) out += "<Control>";
  if (modifiers & kAlt) out += "<Alt>";
  if (modifiers & kShift) out += "<Shift>";
  if (modifiers & kSuper) out += "<Super>";
  return out + *key;
}

// Releases each grab still recorded, so the page's shortcuts end with this object.
GlobalShortcuts::~GlobalShortcuts() {
  for (const auto& [accelerator, text] : registered_) backend_->release(accelerator);
}

Status GlobalShortcuts::add(const std::string& shortcut, std::function<void(const std::string&, KeyState)> on_key) {
  VANTU_TRY(std::string accelerator, shortcut_to_accelerator(shortcut));
  // The lookup is by accelerator, so registering "Ctrl+A" and then "control+KeyA" is refused, and
  // the message quotes the second text.
  if (registered_.contains(accelerator))
    return std::unexpected(fmt::format("{} is already registered", shortcut));
  auto grabbed =
      backend_->grab(accelerator, [shortcut, on_key = std::move(on_key)](KeyState state) { on_key(shortcut, state); });
  if (!grabbed) return std::unexpected(fmt::format("{} cannot be registered: {}", shortcut, grabbed.error()));
  // Recorded only after a successful grab; a failed grab leaves nothing that the destructor or
  // remove would release.
  registered_.emplace(accelerator, shortcut);
  return {};
}

Status GlobalShortcuts::remove(const std::string& shortcut) {
  VANTU_TRY(std::string accelerator, shortcut_to_accelerator(shortcut));
  // Only a recorded accelerator is released; a text that does not parse still returns an error.
  if (registered_.erase(accelerator) > 0) backend_->release(accelerator);
  return {};
}

// A text that does not parse is an error, not false.
std::expected<bool, std::string> GlobalShortcuts::contains(const std::string& shortcut) const {
  VANTU_TRY(std::string accelerator, shortcut_to_accelerator(shortcut));
  return registered_.contains(accelerator);
}

void register_global_shortcut_service(BuiltinRegistry& registry, std::shared_ptr<GlobalShortcuts> shortcuts) {
  add_sync(registry, "global_shortcut|register", [shortcuts](const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY(std::string shortcut, args.string("shortcut"));
    // The sink comes from the registering call and is captured by the key callback; with a null
    // sink the key is still grabbed but no event goes out.
    EventSink* sink = call.ctx.events;
    return done(shortcuts->add(shortcut, [sink](const std::string& keys, KeyState state) {
      const char* name = state == KeyState::pressed ? "Pressed" : "Released";
      // The result of the emit is discarded, so a failed delivery does not reach the backend.
      if (sink) (void)emit_event_to_all(*sink, kShortcutEvent, Json{{"shortcut", keys}, {"state", name}});
    }));
  });
  add_sync(registry, "global_shortcut|unregister", [shortcuts](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(std::string shortcut, args.string("shortcut"));
    return done(shortcuts->remove(shortcut));
  });
  add_sync(registry, "global_shortcut|is_registered", [shortcuts](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(std::string shortcut, args.string("shortcut"));
    VANTU_TRY(bool registered, shortcuts->contains(shortcut));
    return Json(registered);
  });
}

}  // namespace vantu::services
