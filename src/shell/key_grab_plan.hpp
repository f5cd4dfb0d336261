#pragma once
// The global key grabs worked out without a display: which key combinations a shortcut needs on
// the current keyboard, and how to get from the grabs held now to the ones wanted so that the key
// is never let go while it is still wanted. The X side (x11_keygrab.cpp) only carries out these
// answers.
#include <array>
#include <compare>
#include <set>
#include <span>
#include <vector>

namespace vantu::keygrab {

// The eight real modifier bits as the X server numbers them: Shift, Lock, Control, Mod1..Mod5.
inline constexpr unsigned kShiftBit = 1u << 0;
inline constexpr unsigned kLockBit = 1u << 1;
inline constexpr unsigned kControlBit = 1u << 2;
inline constexpr unsigned kMod1Bit = 1u << 3;
inline constexpr unsigned kMod4Bit = 1u << 6;
inline constexpr unsigned kModifierBits = 0xffu;

// A grab as the server matches it: a key and the exact set of real modifiers held with it.
struct KeyCombo {
  unsigned keycode = 0;
  unsigned modifiers = 0;
  auto operator<=>(const KeyCombo&) const = default;
};
using KeyCombos = std::set<KeyCombo>;

// What a key on a row of the modifier map is, as far as grabs care.
enum class ModifierKey { other, alt, super, num_lock, scroll_lock };
// The modifier map: for each of the eight rows, the keys bound to it.
using ModifierRows = std::array<std::vector<ModifierKey>, 8>;

// Where the keyboard puts the modifiers a shortcut names, and the locks whose state a press
// ignores (Caps Lock always on Lock; Num Lock and Scroll Lock wherever the map puts them).
struct ModifierBits {
  unsigned alt = kMod1Bit;
  unsigned super = kMod4Bit;
  unsigned locks = kLockBit;
  bool operator==(const ModifierBits&) const = default;
};
// Alt and Super fall back to Mod1 and Mod4 when no row holds them.
ModifierBits modifier_bits(const ModifierRows& rows);

// The modifiers a shortcut names (the accelerator's <Control>, <Alt>, <Shift>, <Super>).
enum ShortcutModifier : unsigned { kControl = 1, kAlt = 2, kShift = 4, kSuper = 8 };
unsigned real_modifiers(unsigned shortcut_modifiers, const ModifierBits& bits);

// A place of a key symbol on the keyboard: its key, layout group and shift level.
struct KeyPlace {
  unsigned keycode = 0;
  int group = 0;
  int level = 0;
};
// The combinations (locks left out) that give the symbol with `modifiers` held: on the first
// layout group only, since a grab holds a physical key whatever layout is active; at the base
// level, or at the shifted level with Shift added when the symbol has no base-level place.
KeyCombos key_combos(std::span<const KeyPlace> places, unsigned modifiers);

// Every subset of the lock bits in `locks`, the empty one first.
std::vector<unsigned> lock_variants(unsigned locks);
// The grabs that catch `combos` whatever locks are on.
KeyCombos with_lock_variants(const KeyCombos& combos, unsigned locks);

// The combination a press stands for: its key with the held modifiers, locks and pointer buttons
// taken off.
KeyCombo pressed_combo(unsigned keycode, unsigned state, unsigned locks);

// From the grabs held to the grabs wanted: grab the new ones first, then release the ones no
// longer wanted; what stays wanted is never touched.
struct GrabChanges {
  std::vector<KeyCombo> grab;
  std::vector<KeyCombo> release;
  bool empty() const { return grab.empty() && release.empty(); }
  bool operator==(const GrabChanges&) const = default;
};
GrabChanges grab_changes(const KeyCombos& held, const KeyCombos& wanted);

}  // namespace vantu::keygrab
