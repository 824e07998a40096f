/*
 * Tests key bindings and the keymap that stores them. The binding cases cover how texts become
 * keystrokes, a predicate and an action, what a copy shares, and how invalid text is reported:
 * load() returns an error, while make() ends the program. The keymap case adds two batches and
 * checks order, index and version.
 */
#include "dore/keymap/keymap.h"

#include <gtest/gtest.h>

namespace dore {
namespace keymap_test {
DORE_ACTION(keymap_test, Backspace);
DORE_ACTION(keymap_test, DeleteStartWord);
}  // namespace keymap_test

namespace {

using keymap_test::Backspace;
using keymap_test::DeleteStartWord;

// The double space between the keystrokes yields no empty keystroke.
TEST(KeyBinding, SequenceOfKeystrokes) {
  KeyBinding b = KeyBinding::make("ctrl-k  ctrl-c", Backspace{}, "TextInput");
  ASSERT_EQ(b.keystrokes().size(), 2u);
  EXPECT_EQ(b.keystrokes()[0].keystroke.key, "k");
  EXPECT_EQ(b.keystrokes()[1].keystroke.key, "c");
  EXPECT_TRUE(b.keystrokes()[1].keystroke.modifiers.control);
  EXPECT_EQ(b.keystrokes()[1].display_key, "c");
  ASSERT_NE(b.context_predicate(), nullptr);
  EXPECT_EQ(b.context_predicate()->to_string(), "TextInput");
  EXPECT_EQ(b.action().name(), "keymap_test::Backspace");
  EXPECT_EQ(b.meta(), std::nullopt);
  EXPECT_EQ(b.action_argument(), std::nullopt);
}

// "a-ctrl" is invalid because a modifier may not follow the key. "b-c" is invalid too, but the
// earlier keystroke is the one reported. Blank text is an error rather than a binding with no
// keystrokes.
TEST(KeyBinding, LoadReportsTheFirstInvalidPart) {
  const IdentityKeyboardMapper mapper;
  auto b = KeyBinding::load("ctrl-k a-ctrl b-c", std::make_unique<Backspace>(), nullptr, false, std::nullopt, mapper);
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error().keystroke, "a-ctrl");
  auto empty = KeyBinding::load("  ", std::make_unique<Backspace>(), nullptr, false, std::nullopt, mapper);
  ASSERT_FALSE(empty);
}

TEST(KeyBinding, CopyClonesTheActionAndSharesThePredicate) {
  KeyBinding a = KeyBinding::make("tab", DeleteStartWord{}, "Menu");
  KeyBinding b = a;
  EXPECT_NE(&a.action(), &b.action());
  EXPECT_TRUE(a.action().equals(b.action()));
  EXPECT_EQ(a.context_predicate(), b.context_predicate());
}

// The expected messages are regular expressions, so the literal ")" is escaped.
TEST(KeyBindingDeathTest, InvalidTextsInCodeStopTheProgram) {
  EXPECT_DEATH(KeyBinding::make("a-b", Backspace{}), "called unwrap on an error value: invalid keystroke \"a-b\"");
  EXPECT_DEATH(KeyBinding::make("a", Backspace{}, "(x"), "called unwrap on an error value: expected a '\\)'");
}

// Three bindings in two batches give version 2. The Backspace bindings get positions 0 and 2,
// which count across batches, and an action type with no binding gets an empty list.
TEST(Keymap, BindingsKeepOrderAndAreIndexedByAction) {
  Keymap keymap;
  EXPECT_EQ(keymap.version(), 0u);
  keymap.add_bindings({KeyBinding::make("backspace", Backspace{}), KeyBinding::make("ctrl-w", DeleteStartWord{})});
  keymap.add_bindings({KeyBinding::make("shift-backspace", Backspace{})});
  EXPECT_EQ(keymap.version(), 2u);
  ASSERT_EQ(keymap.bindings().size(), 3u);
  EXPECT_EQ(keymap.bindings()[2].keystrokes()[0].keystroke.key, "backspace");
  EXPECT_EQ(keymap.positions_for_action(type_id_of<Backspace>()), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(keymap.positions_for_action(type_id_of<DeleteStartWord>()), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(keymap.positions_for_action(type_id_of<no_action::NoAction>()).empty());
}

}  // namespace
}  // namespace dore
