#include "shell/x11_keygrab.hpp"

#include <fmt/format.h>
#include <gtk/gtk.h>

#include <expected>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/gobject_ptr.hpp"
#include "shell/key_grab_plan.hpp"
#include "util/log.hpp"

// Xlib's macros (Status, None, True) stay inside this file, after every header of ours.
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace vantu::x11 {
namespace {

using namespace keygrab;
using Outcome = std::expected<void, std::string>;

// An X error trap on the display for one scope.
class ErrorTrap {
 public:
  explicit ErrorTrap(GdkDisplay* display) : display_(display) { gdk_x11_display_error_trap_push(display_); }
  ~ErrorTrap() {
    if (display_) gdk_x11_display_error_trap_pop_ignored(display_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  // Waits until the server has handled every request made inside the trap; answers the first
  // error it reported, 0 for none.
  int close() { return gdk_x11_display_error_trap_pop(std::exchange(display_, nullptr)); }

 private:
  GdkDisplay* display_;
};

struct ModifierMapFree {
  void operator()(XModifierKeymap* map) const {
    if (map) XFreeModifiermap(map);
  }
};

ModifierKey modifier_key(GdkKeymap* keymap, unsigned keycode) {
  guint* raw = nullptr;
  gint count = 0;
  if (!gdk_keymap_get_entries_for_keycode(keymap, keycode, nullptr, &raw, &count)) return ModifierKey::other;
  std::unique_ptr<guint, GFreeDeleter> keyvals(raw);
  for (gint i = 0; i < count; ++i) {
    switch (keyvals.get()[i]) {
      case XK_Alt_L: case XK_Alt_R: return ModifierKey::alt;
      case XK_Super_L: case XK_Super_R: return ModifierKey::super;
      case XK_Num_Lock: return ModifierKey::num_lock;
      case XK_Scroll_Lock: return ModifierKey::scroll_lock;
      default: break;
    }
  }
  return ModifierKey::other;
}

// The server's current modifier map (one round trip), read through the keyboard's symbols.
ModifierBits read_modifier_bits(Display* display, GdkKeymap* keymap) {
  std::unique_ptr<XModifierKeymap, ModifierMapFree> map(XGetModifierMapping(display));
  ModifierRows rows;
  if (!map) return {};
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      const KeyCode code = map->modifiermap[row * map->max_keypermod + i];
      if (code != 0) rows[row].push_back(modifier_key(keymap, code));
    }
  }
  return modifier_bits(rows);
}

unsigned shortcut_modifiers(GdkModifierType mods) {
  unsigned named = 0;
  if (mods & GDK_CONTROL_MASK) named |= kControl;
  if (mods & GDK_MOD1_MASK) named |= kAlt;
  if (mods & GDK_SHIFT_MASK) named |= kShift;
  if (mods & GDK_SUPER_MASK) named |= kSuper;
  return named;
}

// What the grabs hang on: the display, its root window with our event filter, and the keymap
// with our "keys-changed" handler. Both are taken off when this goes.
class Attachment {
 public:
  Attachment(GdkDisplay* display, GdkFilterFunc filter, GCallback keys_changed, gpointer data)
      : display_(ref_object(display)),
        root_(ref_object(gdk_screen_get_root_window(gdk_display_get_default_screen(display)))),
        keymap_(ref_object(gdk_keymap_get_for_display(display))),
        filter_(filter),
        data_(data) {
    gdk_window_add_filter(root_.get(), filter_, data_);
    handler_ = g_signal_connect(keymap_.get(), "keys-changed", keys_changed, data_);
  }
  ~Attachment() {
    g_signal_handler_disconnect(keymap_.get(), handler_);
    gdk_window_remove_filter(root_.get(), filter_, data_);
  }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  GdkDisplay* display() const { return display_.get(); }
  GdkKeymap* keymap() const { return keymap_.get(); }
  Display* xdisplay() const { return GDK_DISPLAY_XDISPLAY(display_.get()); }
  Window xroot() const { return GDK_WINDOW_XID(root_.get()); }
  bool open() const { return !gdk_display_is_closed(display_.get()); }

 private:
  GObjectPtr<GdkDisplay> display_;
  GObjectPtr<GdkWindow> root_;
  GObjectPtr<GdkKeymap> keymap_;
  GdkFilterFunc filter_;
  gpointer data_;
  gulong handler_ = 0;
};

class KeyGrabs final : public services::ShortcutBackend {
 public:
  KeyGrabs() = default;
  KeyGrabs(const KeyGrabs&) = delete;
  KeyGrabs& operator=(const KeyGrabs&) = delete;
  ~KeyGrabs() override {
    if (attachment_ && attachment_->open()) {
      ungrab(held_);
      gdk_display_flush(attachment_->display());
    }
  }

  Outcome grab(const std::string& accelerator, std::function<void(services::KeyState)> on_key) override {
    if (auto attached = attach(); !attached) return attached;
    guint keyval = 0;
    GdkModifierType mods{};
    gtk_accelerator_parse(accelerator.c_str(), &keyval, &mods);
    if (keyval == 0) return std::unexpected(fmt::format("`{}` names no key", accelerator));
    Binding binding{keyval, shortcut_modifiers(mods), {}, std::move(on_key)};
    binding.keys = keys_of(binding);
    if (binding.keys.empty()) return std::unexpected(std::string("no key on this keyboard gives it"));

    // Only what no other shortcut holds yet, so that a failure lets go of nothing still wanted.
    const auto fresh = grab_changes(held_, with_lock_variants(binding.keys, bits_.locks)).grab;
    ErrorTrap trap(attachment_->display());
    for (const auto& combo : fresh) grab_one(combo);
    if (const int error = trap.close(); error != 0) {
      ungrab(fresh);
      if (error == BadAccess) return std::unexpected(std::string("the key combination is held by another program"));
      return std::unexpected(fmt::format("the key combination cannot be grabbed (X error {})", error));
    }
    held_.insert(fresh.begin(), fresh.end());
    bindings_.insert_or_assign(accelerator, std::move(binding));
    return {};
  }

  void release(const std::string& accelerator) override {
    if (bindings_.erase(accelerator) == 0 || !attachment_ || !attachment_->open()) return;
    apply(grab_changes(held_, wanted()));
  }

 private:
  struct Binding {
    guint keyval = 0;
    unsigned modifiers = 0;  // ShortcutModifier bits
    KeyCombos keys;          // on the current keyboard, locks left out
    std::function<void(services::KeyState)> on_key;
  };

  Outcome attach() {
    if (attachment_) return {};
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
      return std::unexpected(std::string("global shortcuts need an X11 display"));
    attachment_ = std::make_unique<Attachment>(display, &KeyGrabs::on_root_event, G_CALLBACK(&KeyGrabs::on_keys_changed),
                                               this);
    bits_ = read_modifier_bits(attachment_->xdisplay(), attachment_->keymap());
    return {};
  }

  KeyCombos keys_of(const Binding& binding) const {
    GdkKeymapKey* raw = nullptr;
    gint count = 0;
    gdk_keymap_get_entries_for_keyval(attachment_->keymap(), binding.keyval, &raw, &count);
    std::unique_ptr<GdkKeymapKey, GFreeDeleter> entries(raw);
    std::vector<KeyPlace> places;
    for (gint i = 0; i < count; ++i)
      places.push_back({raw[i].keycode, raw[i].group, raw[i].level});
    return key_combos(places, real_modifiers(binding.modifiers, bits_));
  }

  KeyCombos wanted() const {
    KeyCombos all;
    for (const auto& [accelerator, binding] : bindings_) all.merge(with_lock_variants(binding.keys, bits_.locks));
    return all;
  }

  void grab_one(const KeyCombo& combo) const {
    XGrabKey(attachment_->xdisplay(), static_cast<int>(combo.keycode), combo.modifiers, attachment_->xroot(), False,
             GrabModeAsync, GrabModeAsync);
  }

  void ungrab(const auto& combos) const {
    ErrorTrap trap(attachment_->display());
    for (const auto& combo : combos)
      XUngrabKey(attachment_->xdisplay(), static_cast<int>(combo.keycode), combo.modifiers, attachment_->xroot());
  }

  // New grabs first, each on its own so that one held elsewhere is known; releases only after
  // them, so the server never sees a moment without the grabs still wanted.
  void apply(const GrabChanges& changes) {
    size_t refused = 0;
    for (const auto& combo : changes.grab) {
      ErrorTrap trap(attachment_->display());
      grab_one(combo);
      if (trap.close() == 0) held_.insert(combo);
      else ++refused;
    }
    if (refused > 0) log_line("[shortcut] {} of the keyboard's new key grabs are held by another program", refused);
    if (changes.release.empty()) return;
    ungrab(changes.release);
    for (const auto& combo : changes.release) held_.erase(combo);
    gdk_display_flush(attachment_->display());
  }

  void follow_keyboard() {
    bits_ = read_modifier_bits(attachment_->xdisplay(), attachment_->keymap());
    for (auto& [accelerator, binding] : bindings_) binding.keys = keys_of(binding);
    if (const auto changes = grab_changes(held_, wanted()); !changes.empty()) apply(changes);
  }

  // GDK turns the server's detectable autorepeat on: a held key repeats as presses alone, and
  // its one release comes when it is let go. The grab that a press starts holds the keyboard
  // until then, so the release comes here too, whatever the modifiers are by that time.
  void pressed(unsigned keycode, unsigned state) {
    if (down_.contains(keycode)) return;  // the keyboard repeating a shortcut still held
    const KeyCombo combo = pressed_combo(keycode, state, bits_.locks);
    std::vector<std::string> matched;
    for (const auto& [accelerator, binding] : bindings_)
      if (binding.keys.contains(combo)) matched.push_back(accelerator);
    if (matched.empty()) return;
    down_[keycode] = matched;
    notify(matched, services::KeyState::pressed);
  }

  void released(unsigned keycode) {
    auto held = down_.extract(keycode);
    if (!held.empty()) notify(held.mapped(), services::KeyState::released);
  }

  void notify(const std::vector<std::string>& accelerators, services::KeyState state) const {
    // A handler may register or release shortcuts: take the handlers first.
    std::vector<std::function<void(services::KeyState)>> handlers;
    for (const auto& accelerator : accelerators)
      if (auto found = bindings_.find(accelerator); found != bindings_.end()) handlers.push_back(found->second.on_key);
    for (const auto& handler : handlers) handler(state);
  }

  static GdkFilterReturn on_root_event(GdkXEvent* native, GdkEvent*, gpointer data) {
    const auto* event = static_cast<const XEvent*>(native);
    auto* self = static_cast<KeyGrabs*>(data);
    if (event->type == KeyPress) self->pressed(event->xkey.keycode, event->xkey.state);
    else if (event->type == KeyRelease) self->released(event->xkey.keycode);
    return GDK_FILTER_CONTINUE;
  }

  static void on_keys_changed(GdkKeymap*, gpointer data) { static_cast<KeyGrabs*>(data)->follow_keyboard(); }

  std::unique_ptr<Attachment> attachment_;
  ModifierBits bits_;
  std::map<std::string, Binding> bindings_;
  KeyCombos held_;
  // Keys down since they pressed a shortcut, with the shortcuts they pressed.
  std::map<unsigned, std::vector<std::string>> down_;
};

}  // namespace

std::shared_ptr<services::ShortcutBackend> make_key_grab_backend() { return std::make_shared<KeyGrabs>(); }

}  // namespace vantu::x11
