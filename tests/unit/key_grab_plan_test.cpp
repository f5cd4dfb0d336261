// The global key grabs worked out without a display: where the modifiers and lock keys sit, which
// combinations a shortcut needs, and what a keyboard change grabs and releases.
#include <gtest/gtest.h>

#include "shell/key_grab_plan.hpp"

namespace vantu::keygrab {

// Lets gtest print a KeyCombo as `{keycode, 0xmodifiers}` in failure messages. It switches the
// stream back to decimal afterwards.
void PrintTo(const KeyCombo& c, std::ostream* out) { *out << "{" << c.keycode << ", 0x" << std::hex << c.modifiers << std::dec << "}"; }

namespace {

// X modifier mask bits: Shift, Lock, Control and Mod1 take bits 0 to 3, so Mod2, Mod3 and Mod5 sit
// at bits 4, 5 and 7.
constexpr unsigned kMod2 = 1u << 4, kMod3 = 1u << 5, kMod5 = 1u << 7;
constexpr unsigned kSpace = 65;
using K = ModifierKey;

// The map a stock X server starts with: Alt on Mod1, Num Lock on Mod2, Super on Mod4, no Scroll Lock.
ModifierRows stock_rows() {
  // Index `i` is modifier row `i` (Shift, Lock, Control, then Mod1 to Mod5), and each row lists
  // the keys bound to it.
  ModifierRows rows;
  rows[0] = {K::other, K::other};
  rows[1] = {K::other};
  rows[2] = {K::other, K::other};
  rows[3] = {K::alt, K::alt, K::other};
  rows[4] = {K::num_lock};
  rows[6] = {K::super, K::super, K::other};
  rows[7] = {K::other};
  return rows;
}

// Alt and Super take the bit of the first row that holds them, falling back to Mod1 and Mod4. The
// locks are the Lock bit plus the bits of the Mod rows holding Num Lock or Scroll Lock. In
// `moved`, Super and Num Lock share row 5, so Super and a lock both get Mod3, and Scroll Lock adds
// Mod5, which gives locks of Lock|Mod3|Mod5.
TEST(KeyGrabPlan, ModifiersAndLocksComeFromTheModifierMap) {
  struct Case {
    const char* what;
    ModifierRows rows;
    ModifierBits bits;
  };
  ModifierRows moved;
  moved[3] = {K::alt};
  moved[5] = {K::num_lock, K::super};
  moved[7] = {K::scroll_lock};
  ModifierRows alt_twice;
  alt_twice[4] = {K::alt};
  alt_twice[6] = {K::alt, K::super};
  ModifierRows lock_on_control;
  lock_on_control[2] = {K::num_lock};
  const Case cases[] = {
      {"stock map", stock_rows(), {kMod1Bit, kMod4Bit, kLockBit | kMod2}},
      {"Num Lock, Super and Scroll Lock moved", moved, {kMod1Bit, kMod3, kLockBit | kMod3 | kMod5}},
      {"Alt on two rows: the first", alt_twice, {kMod2, kMod4Bit, kLockBit}},
      {"empty map: Alt Mod1, Super Mod4, Caps Lock only", ModifierRows{}, {kMod1Bit, kMod4Bit, kLockBit}},
      {"a lock key on a core row is no lock", lock_on_control, {kMod1Bit, kMod4Bit, kLockBit}},
  };
  for (const auto& c : cases) {
    const ModifierBits got = modifier_bits(c.rows);
    EXPECT_EQ(got, c.bits) << c.what << ": alt 0x" << std::hex << got.alt << " super 0x" << got.super << " locks 0x"
                           << got.locks;
  }
  const ModifierBits bits{kMod2, kMod3, kLockBit};
  // Control and Shift map to their fixed core bits. Alt and Super map to the bits found in the
  // map, here Mod2 and Mod3, and no flags give zero.
  EXPECT_EQ(real_modifiers(kControl | kAlt | kShift | kSuper, bits), kControlBit | kMod2 | kShiftBit | kMod3);
  EXPECT_EQ(real_modifiers(0, bits), 0u);
}

// `lock_variants` lists every subset of the lock bits, counting up with the lowest bit changing
// fastest, so n lock bits give 2^n variants. For Lock|Mod2 that is 0, Lock, Mod2, Lock|Mod2.
TEST(KeyGrabPlan, EveryLockStateGetsItsOwnGrab) {
  struct Case {
    unsigned locks;
    std::vector<unsigned> variants;
  };
  const Case cases[] = {
      {0, {0}},
      {kLockBit, {0, kLockBit}},
      {kLockBit | kMod2, {0, kLockBit, kMod2, kLockBit | kMod2}},
      {kLockBit | kMod3 | kMod5,
       {0, kLockBit, kMod3, kLockBit | kMod3, kMod5, kLockBit | kMod5, kMod3 | kMod5, kLockBit | kMod3 | kMod5}},
      {kLockBit | (1u << 13), {0, kLockBit}},  // bits past the eight modifiers are no locks
  };
  for (const auto& c : cases) EXPECT_EQ(lock_variants(c.locks), c.variants) << std::hex << c.locks;

  // Every variant is ORed into every combo, so Alt+Space with two lock bits becomes four grabs,
  // one for each Caps/Num Lock state.
  const KeyCombos alt_space{{kSpace, kMod1Bit}};
  EXPECT_EQ(with_lock_variants(alt_space, kLockBit | kMod2),
            (KeyCombos{{kSpace, kMod1Bit}, {kSpace, kMod1Bit | kLockBit}, {kSpace, kMod1Bit | kMod2},
                       {kSpace, kMod1Bit | kLockBit | kMod2}}));
}

// `pressed_combo` clears the lock bits and every bit above the eight modifiers, such as button 1
// at bit 8 and the layout group at bit 13, and keeps Shift. A press with only Num Lock on
// therefore reads as no modifiers.
TEST(KeyGrabPlan, APressIsMatchedWithoutLocksButtonsOrLayoutGroup) {
  const unsigned locks = kLockBit | kMod2;
  const unsigned button1 = 1u << 8, group = 1u << 13;
  EXPECT_EQ(pressed_combo(kSpace, kMod1Bit | kLockBit | kMod2 | button1 | group, locks), (KeyCombo{kSpace, kMod1Bit}));
  EXPECT_EQ(pressed_combo(kSpace, kMod1Bit | kShiftBit, locks), (KeyCombo{kSpace, kMod1Bit | kShiftBit}));
  EXPECT_EQ(pressed_combo(kSpace, kMod2, locks), (KeyCombo{kSpace, 0}));
}

// Each place is (keycode, group, level), and only group 0 counts. Every level-0 place yields a
// combo with the given modifiers. Level-1 places are used, with Shift added, only when there is no
// level-0 place. Higher levels and other groups yield nothing.
TEST(KeyGrabPlan, TheShortcutsKeyIsFoundOnTheFirstLayout) {
  struct Case {
    const char* what;
    std::vector<KeyPlace> places;
    KeyCombos combos;
  };
  const Case cases[] = {
      {"one place", {{kSpace, 0, 0}}, {{kSpace, kMod1Bit}}},
      {"two keys give it", {{kSpace, 0, 0}, {200, 0, 0}}, {{kSpace, kMod1Bit}, {200, kMod1Bit}}},
      {"only shifted: Shift added", {{16, 0, 1}}, {{16, kMod1Bit | kShiftBit}}},
      {"base level wins over shifted", {{61, 0, 0}, {16, 0, 1}}, {{61, kMod1Bit}}},
      {"only on another layout", {{45, 1, 0}}, {}},
      {"only at a third level", {{24, 0, 2}}, {}},
      {"nowhere", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(key_combos(c.places, kMod1Bit), c.combos) << c.what;
}

// What a keyboard change does to the grabs of Alt+Space, worked out as the grabs are: the key's
// places and the modifier map before and after.
TEST(KeyGrabPlan, AKeyboardChangeGrabsTheNewBeforeReleasingTheOldAndTouchesNothingElse) {
  struct Keyboard {
    std::vector<KeyPlace> space;
    ModifierRows rows;
  };
  // Runs the whole chain the grabs use: modifier bits from the map, Alt as real bits, the key's
  // combos on the first layout, then one grab per lock state.
  auto grabs = [](const Keyboard& k) {
    const ModifierBits bits = modifier_bits(k.rows);
    return with_lock_variants(key_combos(k.space, real_modifiers(kAlt, bits)), bits.locks);
  };
  const Keyboard stock{{{kSpace, 0, 0}}, stock_rows()};
  // The place added is in group 1, which `key_combos` ignores, so the grabs stay the same.
  Keyboard other_layout = stock;  // a layout switch: the same keys, more groups
  other_layout.space.push_back({kSpace, 1, 0});
  // Num Lock moves from row 4 (Mod2) to row 5 (Mod3). Only the grabs that include Mod2 are swapped
  // for Mod3 ones, and Alt and Alt|Caps stay held.
  Keyboard num_lock_moved = stock;
  num_lock_moved.rows[4] = {};
  num_lock_moved.rows[5] = {K::num_lock};
  Keyboard space_moved = stock;
  space_moved.space = {{66, 0, 0}};
  Keyboard scroll_lock_added = stock;
  // A new lock doubles the lock states. Only the four new ones that include Mod5 are grabbed, and
  // nothing is released.
  scroll_lock_added.rows[7] = {K::scroll_lock};
  Keyboard no_space = stock;
  no_space.space = {};

  struct Case {
    const char* what;
    Keyboard before, after;
    GrabChanges changes;
  };
  const unsigned alt = kMod1Bit, caps = kLockBit;
  const Case cases[] = {
      {"nothing changed", stock, stock, {}},
      {"another layout, same keys", stock, other_layout, {}},
      {"Num Lock moved to Mod3",
       stock,
       num_lock_moved,
       {{{kSpace, alt | kMod3}, {kSpace, alt | caps | kMod3}}, {{kSpace, alt | kMod2}, {kSpace, alt | caps | kMod2}}}},
      {"Scroll Lock added on Mod5: only the new lock states",
       stock,
       scroll_lock_added,
       {{{kSpace, alt | kMod5}, {kSpace, alt | caps | kMod5}, {kSpace, alt | kMod2 | kMod5},
         {kSpace, alt | caps | kMod2 | kMod5}},
        {}}},
      {"space on another key",
       stock,
       space_moved,
       {{{66, alt}, {66, alt | caps}, {66, alt | kMod2}, {66, alt | caps | kMod2}},
        {{kSpace, alt}, {kSpace, alt | caps}, {kSpace, alt | kMod2}, {kSpace, alt | caps | kMod2}}}},
      {"space gone from the keyboard",
       stock,
       no_space,
       {{}, {{kSpace, alt}, {kSpace, alt | caps}, {kSpace, alt | kMod2}, {kSpace, alt | caps | kMod2}}}},
  };
  for (const auto& c : cases) {
    // `grab` is what the new set wants and the old one lacks, and `release` is what the old set
    // holds and the new one lacks, each in its own list's order.
    const GrabChanges got = grab_changes(grabs(c.before), grabs(c.after));
    EXPECT_EQ(got, c.changes) << c.what << ": grab " << ::testing::PrintToString(got.grab) << ", release "
                              << ::testing::PrintToString(got.release);
    // `empty()` is true exactly when there is nothing to grab and nothing to release.
    EXPECT_EQ(got.empty(), c.changes.grab.empty() && c.changes.release.empty()) << c.what;
  }
}

// In "one moved", {a, b} held and {b, c} wanted gives grab {c} and release {a}, and b is kept
// without being touched.
TEST(KeyGrabPlan, GrabChangesKeepWhatStaysWanted) {
  const KeyCombo a{10, 0}, b{11, 0}, c{12, 0};
  struct Case {
    const char* what;
    KeyCombos held, wanted;
    GrabChanges changes;
  };
  const Case cases[] = {
      {"first shortcut", {}, {a, b}, {{a, b}, {}}},
      {"the same again", {a, b}, {a, b}, {}},
      {"one moved", {a, b}, {b, c}, {{c}, {a}}},
      {"last shortcut gone", {a}, {}, {{}, {a}}},
      {"nothing at all", {}, {}, {}},
  };
  for (const auto& t : cases) EXPECT_EQ(grab_changes(t.held, t.wanted), t.changes) << t.what;
}

}  // namespace
}  // namespace vantu::keygrab
