/*
 * Runs Keystroke::parse over one table of texts that must parse and one of texts that must fail,
 * then passes a parsed keystroke through the identity mapper. Both tables are walked in a loop
 * under SCOPED_TRACE, so a failing check names its text. Expected modifiers come from a helper
 * that turns letters into flags.
 */
#include "dore/keymap/keystroke.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

// The views point at string literals in the table, so they outlive the loop that reads them.
struct Parsed {
  std::string_view text;
  Modifiers modifiers;
  std::string_view key;
  std::optional<std::string_view> key_char;
};

// A letter other than c, a, s, p or f sets nothing, so a mistyped row silently expects fewer
// modifiers.
Modifiers mods(std::string_view which) {
  Modifiers m;
  for (char c : which) {
    if (c == 'c') m.control = true;
    if (c == 'a') m.alt = true;
    if (c == 's') m.shift = true;
    if (c == 'p') m.platform = true;
    if (c == 'f') m.function = true;
  }
  return m;
}

// An uppercase key becomes lowercase plus shift, but with "->x" the key keeps its case and gains
// no shift. A text of modifiers alone still yields a key: "ctrl-alt" gives control with alt held,
// while "cmd-shift" gives shift with platform held, so position alone does not decide.
TEST(KeystrokeParse, ValidTexts) {
  const Parsed cases[] = {
      {"ctrl-shift-left", mods("cs"), "left", std::nullopt},
      {"a", mods(""), "a", std::nullopt},
      {"A", mods("s"), "a", std::nullopt},
      {"shift-A", mods("s"), "a", std::nullopt},
      {"ctrl-ENTER", mods("c"), "enter", std::nullopt},
      {"ctrl--", mods("c"), "-", std::nullopt},
      {"-", mods(""), "-", std::nullopt},
      {"alt-a->x", mods("a"), "a", "x"},
      {"alt-A->x", mods("a"), "A", "x"},
      {"ctrl", mods(""), "control", std::nullopt},
      {"shift", mods(""), "shift", std::nullopt},
      {"win", mods(""), "platform", std::nullopt},
      {"fn", mods(""), "function", std::nullopt},
      {"alt", mods(""), "alt", std::nullopt},
      {"ctrl-alt", mods("a"), "control", std::nullopt},
      {"cmd-shift", mods("p"), "shift", std::nullopt},
      {"CTRL-Alt-SHIFT-Fn-k", mods("casf"), "k", std::nullopt},
      {"secondary-enter", mods("c"), "enter", std::nullopt},
      {"super-w", mods("p"), "w", std::nullopt},
      {"Cmd-q", mods("p"), "q", std::nullopt},
      {"shift-tab", mods("s"), "tab", std::nullopt},
      {"f12", mods(""), "f12", std::nullopt},
      {"platform", mods(""), "platform", std::nullopt},
      {"function", mods(""), "function", std::nullopt},
  };
  for (const Parsed& c : cases) {
    SCOPED_TRACE(c.text);
    auto k = Keystroke::parse(c.text);
    // Must be an ASSERT: the checks below dereference k.
    ASSERT_TRUE(k) << k.error().message();
    EXPECT_EQ(k->modifiers, c.modifiers);
    EXPECT_EQ(k->key, c.key);
    // Presence counts too: a row without key_char fails if the parser produced one.
    EXPECT_EQ(k->key_char, c.key_char ? std::optional<std::string>(*c.key_char) : std::nullopt);
  }
}

TEST(KeystrokeParse, InvalidTextsCarryTheWholeText) {
  const std::string_view cases[] = {
      "a-ctrl",    // modifier after the key
      "a-b",       // second key
      "ctrl-a->",  // lone ">"
      "ctrl--a",   // empty component before the end
      "",          // nothing at all
      "ctrl-",     // empty key
      "alt-a->x-b",
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(text);
    auto k = Keystroke::parse(text);
    ASSERT_FALSE(k) << k->to_string();
    EXPECT_EQ(k.error().keystroke, text);
    EXPECT_EQ(k.error().message(), fmt::format("invalid keystroke \"{}\"", text));
  }
}

TEST(IdentityKeyboardMapper, CopiesKeyAndModifiersToTheDisplay) {
  auto k = Keystroke::parse("ctrl-shift-left");
  ASSERT_TRUE(k);
  KeyBindingKeystroke mapped = IdentityKeyboardMapper().map_key_equivalent(*k, true);
  EXPECT_EQ(mapped.keystroke, *k);
  EXPECT_EQ(mapped.display_key, "left");
  EXPECT_EQ(mapped.display_modifiers, mods("cs"));
}

}  // namespace
}  // namespace dore
