#include "dore-linux/keyboard/keyboard_mapper.h"

#include <gtest/gtest.h>

namespace dore_linux {
namespace {

dore::Keystroke parse(std::string_view text) { return *dore::Keystroke::parse(text); }

struct MappingCase {
  const char* layout;
  const char* binding;
  bool from_us_layout;
  const char* keystroke;  // what the key events will carry
  const char* display_key;
  bool display_shift;
};

class KeyMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(KeyMapping, ReachesThePhysicalKeyOfTheLayout) {
  const MappingCase& c = GetParam();
  auto keyboard = XkbKeyboard::from_names(c.layout);
  ASSERT_TRUE(keyboard) << keyboard.error().chain();
  LinuxKeyboardMapper mapper(**keyboard);
  dore::KeyBindingKeystroke mapped = mapper.map_key_equivalent(parse(c.binding), c.from_us_layout);
  EXPECT_EQ(mapped.keystroke.to_string(), c.keystroke);
  EXPECT_EQ(mapped.display_key, c.display_key);
  EXPECT_EQ(mapped.display_modifiers.shift, c.display_shift);
  EXPECT_EQ(mapped.display_modifiers.control, mapped.keystroke.modifiers.control);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyMapping,
    ::testing::Values(
        // A US binding on the key that types ü and Ü on a German keyboard.
        MappingCase{"de", "ctrl-[", true, "ctrl-ü", "ü", false}, MappingCase{"de", "ctrl-{", true, "ctrl-Ü", "ü", true},
        // Written for the current layout: a shifted character is the digit key with Shift shown.
        MappingCase{"us", "!", false, "!", "1", true}, MappingCase{"us", "ctrl-shift-1", false, "ctrl-!", "1", true},
        // Letters are not layout-dependent keys.
        MappingCase{"de", "a", true, "a", "a", false}, MappingCase{"us", "ctrl-a", false, "ctrl-a", "a", false},
        // A French keyboard types & on the key a US keyboard types 1 on.
        MappingCase{"fr", "ctrl-1", true, "ctrl-&", "&", false}));

TEST(KeyMapping, AKeystrokeWithShiftAndAShiftedKeyIsStillMapped) {
  auto keyboard = XkbKeyboard::from_names("us");
  ASSERT_TRUE(keyboard);
  LinuxKeyboardMapper mapper(**keyboard);
  dore::KeyBindingKeystroke mapped = mapper.map_key_equivalent(parse("shift-!"), false);
  EXPECT_EQ(mapped.keystroke.to_string(), "!");
  EXPECT_EQ(mapped.display_key, "1");
  EXPECT_TRUE(mapped.display_modifiers.shift);
}

TEST(KeyNames, FollowTheLayout) {
  auto us = XkbKeyboard::from_names("us");
  auto de = XkbKeyboard::from_names("de");
  ASSERT_TRUE(us && de);
  xcb_keycode_t a = keycode_from_evdev(30), one = keycode_from_evdev(2), y = keycode_from_evdev(21);
  EXPECT_EQ((*us)->unshifted_key_name(a), "a") << "A to Z are lowercased";
  EXPECT_EQ((*us)->shifted_key_name(one), "!");
  EXPECT_EQ((*de)->unshifted_key_name(y), "z") << "the German layout swaps Y and Z";
  EXPECT_EQ((*de)->shifted_key_name(keycode_from_evdev(41)), "°");
  // The key left of 1 is a dead circumflex on a German keyboard: its character stands for it.
  EXPECT_EQ((*de)->unshifted_key_name(keycode_from_evdev(41)), "^");
  EXPECT_EQ((*us)->unshifted_key_name(keycode_from_evdev(29)), std::nullopt)
      << "the left control key types no character";
  EXPECT_EQ((*de)->layout_name(), "German");
}

}  // namespace
}  // namespace dore_linux
