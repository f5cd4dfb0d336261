/*
 * Works out global key grabs from plain data, with no display involved. modifier_bits reads the
 * modifier map to find the real bits that Alt, Super and the ignored locks sit on, and
 * real_modifiers turns a shortcut's modifiers into those bits. key_combos picks the physical keys
 * that give the symbol, with_lock_variants spreads them over every lock state, and grab_changes
 * compares the held and wanted sets. pressed_combo reduces an incoming press to the same lock-free
 * form, so it can be matched against what key_combos produced.
 */
#include "shell/key_grab_plan.hpp"

#include <algorithm>
#include <bit>
#include <iterator>

namespace vantu::keygrab {

ModifierBits modifier_bits(const ModifierRows& rows) {
  // locks starts with the Lock bit because Caps Lock is always on row 1, which the loop never
  // visits.
  unsigned alt = 0, super = 0, locks = kLockBit;
  // Rows 0-2 are Shift, Lock and Control themselves; only Mod1..Mod5 move between keyboards.
  for (size_t row = 3; row < rows.size(); ++row) {
    const unsigned bit = 1u << row;
    for (ModifierKey key : rows[row]) {
      switch (key) {
        case ModifierKey::alt: alt |= bit; break;
        case ModifierKey::super: super |= bit; break;
        case ModifierKey::num_lock:
        case ModifierKey::scroll_lock: locks |= bit; break;
        case ModifierKey::other: break;
      }
    }
  }
  // A key on several rows takes the first: a grab needs one exact set of modifiers.
  auto first = [](unsigned bits, unsigned fallback) { return bits ? 1u << std::countr_zero(bits) : fallback; };
  // If Alt sits on rows 3 and 5, alt is 8|32 = 40, countr_zero gives 3, and the result is 1<<3,
  // the Mod1 bit.
  return {first(alt, kMod1Bit), first(super, kMod4Bit), locks};
}

unsigned real_modifiers(unsigned shortcut_modifiers, const ModifierBits& bits) {
  unsigned real = 0;
  if (shortcut_modifiers & kControl) real |= kControlBit;
  if (shortcut_modifiers & kShift) real |= kShiftBit;
  if (shortcut_modifiers & kAlt) real |= bits.alt;
  if (shortcut_modifiers & kSuper) real |= bits.super;
  return real;
}

KeyCombos key_combos(std::span<const KeyPlace> places, unsigned modifiers) {
  KeyCombos base, shifted;
  for (const auto& place : places) {
    // Places in any group other than the first are skipped.
    if (place.group != 0) continue;
    if (place.level == 0) base.insert({place.keycode, modifiers});
    else if (place.level == 1) shifted.insert({place.keycode, modifiers | kShiftBit});
  }
  // A symbol that has any base-level place is grabbed only without Shift, and its shifted places
  // are dropped.
  return base.empty() ? shifted : base;
}

std::vector<unsigned> lock_variants(unsigned locks) {
  // Bits outside the eight real modifiers are dropped, so they never enter a subset.
  locks &= kModifierBits;
  // Counting down through the subsets of a mask: (s - 1) & mask visits each once.
  std::vector<unsigned> variants{0};
  // For locks = 2|16 = 18 the loop yields 18, then 17&18 = 16, then 15&18 = 2, then 1&18 = 0 and
  // stops; after sorting this gives {0, 2, 16, 18}.
  for (unsigned subset = locks; subset != 0; subset = (subset - 1) & locks) variants.push_back(subset);
  std::sort(variants.begin(), variants.end());
  return variants;
}

KeyCombos with_lock_variants(const KeyCombos& combos, unsigned locks) {
  const auto variants = lock_variants(locks);
  KeyCombos all;
  for (const auto& combo : combos)
    for (unsigned variant : variants) all.insert({combo.keycode, (combo.modifiers & ~locks) | variant});
  return all;
}

KeyCombo pressed_combo(unsigned keycode, unsigned state, unsigned locks) {
  // Masking with kModifierBits keeps only the eight real modifier bits, so pointer-button bits
  // above them are dropped, and the lock bits are cleared as well.
  return {keycode, state & kModifierBits & ~locks};
}

GrabChanges grab_changes(const KeyCombos& held, const KeyCombos& wanted) {
  GrabChanges changes;
  // set_difference needs sorted input, which std::set gives by KeyCombo's ordering; both outputs
  // come out sorted too.
  std::set_difference(wanted.begin(), wanted.end(), held.begin(), held.end(), std::back_inserter(changes.grab));
  std::set_difference(held.begin(), held.end(), wanted.begin(), wanted.end(), std::back_inserter(changes.release));
  return changes;
}

}  // namespace vantu::keygrab
