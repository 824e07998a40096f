// The renderer's one edit path and its settings: validation, disabling, the initial text, the
// placeholder, whole-text replacement, ranges handed in, the history's entries and a display
// text in place of the text.
#include "headless/text_input/xrenderer/text_input_renderer.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using Selection = std::optional<std::pair<std::size_t, std::size_t>>;

// The validator allows up to 10 bytes, so the ten digits pass and an eleventh character is
// refused. A refused edit must leave no trace: text, caret, callback count and undo entries are
// all compared with their values from before it.
TEST(TextInputEdits, AValidatorDropsARejectedEditWithAllItsEffects) {
  int callbacks = 0;
  InputOptions options;
  options.configure = [&](TextInput& s) {
    s.validate = [](std::string_view text) { return text.size() <= 10; };
    s.input_callback.emplace().push_back([&](TextInputRenderer&, dore::App&) { ++callbacks; });
  };
  InputWindow w(options);
  w.focus();
  w.type("0123456789");
  // Read after the accepted typing, because the first paint and the digits run the callback too;
  // only the refused "x" is measured.
  int before = callbacks;
  std::size_t entries = w.r().history().undo_stack().size();
  w.type("x");
  EXPECT_EQ(w.text(), "0123456789");
  EXPECT_EQ(w.caret(), 10u);
  EXPECT_EQ(callbacks, before);
  EXPECT_EQ(w.r().history().undo_stack().size(), entries);
}

// The validator reads `strict` by reference, so the same input can first accept short texts and
// later demand at least 3 bytes.
TEST(TextInputEdits, UndoAndRedoApplyTheirEntriesWhateverTheValidatorSays) {
  bool strict = false;
  InputOptions options;
  options.configure = [&](TextInput& s) {
    s.validate = [&](std::string_view text) { return !strict || text.size() >= 3; };
  };
  InputWindow w(options);
  w.focus();
  w.type("abc");
  strict = true;
  w.app->notify(w.root->entity_id());
  w.frame();
  // One undo takes back all of "abc". The empty text it leaves has 0 bytes and would fail the
  // validator, yet the undo is applied.
  w.key("ctrl-z");
  EXPECT_EQ(w.text(), "");
  w.key("ctrl-y");
  EXPECT_EQ(w.text(), "abc");
  // Would leave "ab", 2 bytes where 3 are required, so the edit is dropped.
  w.key("backspace");  // a user's edit is still judged
  EXPECT_EQ(w.text(), "abc");
}

// History ranges are in bytes: the character is one UTF-16 unit but three UTF-8 bytes, so
// inserting it into the empty text turns the empty range 0..0 into 0..3.
TEST(TextInputEdits, TheFirstCharacterIsOneEntry) {
  InputWindow w;
  w.focus();
  w.type("\xE2\x82\xAC");
  ASSERT_EQ(w.r().history().undo_stack().size(), 1u);
  const auto& edit = w.r().history().undo_stack().front().value;
  EXPECT_EQ(edit.old_range, (vara::OffsetRange{0, 0}));
  EXPECT_EQ(edit.new_range, (vara::OffsetRange{0, 3}));
  EXPECT_EQ(edit.new_text, "\xE2\x82\xAC");
}

TEST(TextInputEdits, ReplacedRangesComeFromTheArgumentTheCompositionTheSelectionOrTheCaret) {
  InputWindow w;
  w.focus();
  w.type("ab");
  // Puts the caret at offset 1, between "a" and "b"; the three bytes typed next move it to 1 + 3 =
  // 4.
  w.key("left");
  w.type("\xE2\x82\xAC");  // a three-byte character inserted at offset 1
  EXPECT_EQ(w.caret(), 4u);
  w.key("shift-home");
  w.type("x");  // replaces the selection
  EXPECT_EQ(w.text(), "xb");
  EXPECT_EQ(w.caret(), 1u);
  EXPECT_EQ(w.selection(), std::nullopt);

  // Goes through the platform's input handler, whose ranges are UTF-16, rather than calling the
  // renderer directly.
  auto replace = [&](std::optional<dore::Utf16Range> range, std::string_view text) {
    w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      h.replace_text_in_range(range, text, window, app);
    });
  };
  // The text is two units long, so both ends of 5..99 are clamped to 2 and the "!" is appended.
  replace(dore::Utf16Range{5, 99}, "!");  // past the end: at the end
  EXPECT_EQ(w.text(), "xb!");
  replace(dore::Utf16Range{2, 0}, "-");  // reversed: the same two units
  EXPECT_EQ(w.text(), "-!");

  // With a composition and a selection, the composition is replaced.
  w.key("ctrl-a");
  // The explicit empty range at 0 wins over the select-all, so "k" is inserted in front and
  // nothing is lost: "k-!". The mark and the selection then both cover 0..1, and the call without
  // a range puts "K" there.
  w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    h.replace_and_mark_text_in_range(dore::Utf16Range{0, 0}, "k", dore::Utf16Range{0, 1}, window, app);
  });
  ASSERT_TRUE(w.selection());
  replace(std::nullopt, "K");
  EXPECT_EQ(w.text(), "K-!");
}

// A disabled input can still take the focus, so the keys do reach it. The clipboard is filled
// first so that a paste, if it ran, would change the text.
TEST(TextInputEdits, ADisabledInputIgnoresTypingAndItsKeys) {
  InputOptions options;
  options.configure = [](TextInput& s) {
    s.is_disabled = true;
    s.default_value = dore::SharedString("fixed");
  };
  InputWindow w(options);
  w.focus();
  EXPECT_TRUE(w.focused());
  w.type("x");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("pasted"));
  w.key("ctrl-v");
  w.key("backspace");
  EXPECT_EQ(w.text(), "fixed");
  // The caret of a disabled input is not drawn.
  w.frame();
  for (const dore::Quad& quad : w.scene().quads()) EXPECT_NE(quad.bounds.size.width.value, 2);
}

// The settings are built again at every render, so the second frame hands in "xyz". The text
// already exists by then and keeps its first value.
TEST(TextInputSettings, TheDefaultValueIsReadOnce) {
  std::string initial = "abc";
  InputOptions options;
  options.configure = [&](TextInput& s) { s.default_value = dore::SharedString(initial); };
  InputWindow w(options);
  EXPECT_EQ(w.text(), "abc");
  initial = "xyz";
  w.app->notify(w.root->entity_id());
  w.frame();
  EXPECT_EQ(w.text(), "abc");
}

TEST(TextInputSettings, APlaceholderShowsExactlyWhileTheTextIsEmpty) {
  std::string placeholder = "";
  InputOptions options;
  options.configure = [&](TextInput& s) { s.placeholder = dore::SharedString(placeholder); };
  InputWindow w(options);
  // An empty placeholder does not count as shown, even though the text is empty too.
  EXPECT_FALSE(w.r().is_placeholder_shown());
  placeholder = "Search";
  w.app->notify(w.root->entity_id());
  w.frame();
  EXPECT_TRUE(w.r().is_placeholder_shown());
  EXPECT_EQ(w.r().display_mode(), text_input::DisplayMode::Placeholder);
  // Each letter is one sprite, so the count tells which text was drawn: 6 for the placeholder, 1
  // after "q" replaces it.
  EXPECT_EQ(w.scene().monochrome_sprites().size(), 6u);  // "Search" is drawn
  w.focus();
  w.type("q");
  EXPECT_FALSE(w.r().is_placeholder_shown());
  EXPECT_EQ(w.scene().monochrome_sprites().size(), 1u);
}

// Callbacks run at the first paint, and `set_text` makes them due once more at the next one, hence
// the frame before each count. After `clear` a frame is drawn as well, to show that the count
// stays at 2.
TEST(TextInputSettings, SetTextRunsTheCallbacksAgainAndClearDoesNot) {
  int callbacks = 0;
  InputOptions options;
  options.configure = [&](TextInput& s) {
    s.input_callback.emplace().push_back([&](TextInputRenderer&, dore::App&) { ++callbacks; });
  };
  InputWindow w(options);
  EXPECT_EQ(callbacks, 1);  // the first paint
  w.update([](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text("new", app); });
  w.frame();
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(w.text(), "new");
  EXPECT_EQ(w.caret(), 0u);
  w.update([](TextInputRenderer& r, dore::Window&, dore::App& app) { r.clear(app); });
  w.frame();
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(w.text(), "");
}

// With the caret after "abcdef", the composition covers 6..9, which lies outside the new one-byte
// text. Once the mark is gone, "b" goes in at the caret, which `set_text` put at 0, so the result
// is "ba" and not "ab".
TEST(TextInputSettings, ReplacingTheWholeTextEndsAComposition) {
  InputWindow w;
  w.focus();
  w.type("abcdef");
  w.with_handler([](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    h.replace_and_mark_text_in_range(std::nullopt, "xyz", std::nullopt, window, app);
  });
  ASSERT_TRUE(w.r().marked_range());
  w.update([](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text("a", app); });
  EXPECT_EQ(w.r().marked_range(), std::nullopt);
  w.type("b");  // would have replaced the stale composition past the end
  EXPECT_EQ(w.text(), "ba");
}

// The mask keeps spaces, so selecting a word back from the end takes "34", text bytes 6..8. In the
// display text that is 16..22: five bullets of 3 bytes and a space come before it, and two bullets
// are 6 bytes. Copy must give those bullets, never the digits, while cut removes the real text.
TEST(TextInputSettings, CopyAndCutTakeTheDisplayedTextNotAHiddenOne) {
  InputOptions options;
  options.configure = [](TextInput& s) {
    s.uses_display_text = true;
    s.display_text = [](const rope::Rope& text) {
      std::string masked;
      for (rope::RopeChar c : text.chars_at(0)) masked += c.value == ' ' ? " " : "\xE2\x80\xA2";  // a bullet
      return dore::SharedString(masked);
    };
  };
  InputWindow w(options);
  w.focus();
  w.type("sk-12 34");
  w.key("shift-ctrl-left");
  w.key("ctrl-c");
  EXPECT_EQ(w.app->read_from_clipboard()->text(), "\xE2\x80\xA2\xE2\x80\xA2");
  w.key("ctrl-a");
  w.key("ctrl-x");
  const std::string bullet = "\xE2\x80\xA2";
  EXPECT_EQ(w.app->read_from_clipboard()->text(), bullet + bullet + bullet + bullet + bullet + " " + bullet + bullet);
  EXPECT_EQ(w.text(), "");
}

// Text and display offsets differ here, as each one-byte letter is shown as a three-byte bullet.
// Four bullets end at x = 40, so each is 10 wide; a click at 21 falls just after the second one,
// display byte 6, and must give text offset 2.
TEST(TextInputSettings, ADisplayTextMapsClicksAndTheCaretByCharacter) {
  InputOptions options;
  options.configure = [](TextInput& s) {
    s.uses_display_text = true;
    s.display_text = [](const rope::Rope& text) {
      std::string masked;
      for (std::size_t i = 0; i < text.len(); ++i) masked += "\xE2\x80\xA2";
      return dore::SharedString(masked);
    };
  };
  InputWindow w(options);
  w.focus();
  w.type("abcd");
  w.click(21, 10);
  EXPECT_EQ(w.caret(), 2u);
  w.key("end");
  EXPECT_EQ(w.caret(), 4u);
  EXPECT_EQ(w.r().cursor().state().position.x, px(40));
}

TEST(TextInputRenderer, ReadingTheTextBeforeTheFirstRenderIsFatal) {
  // The death test runs its statement in a child process, so the window is built inside it. The
  // fresh entity has never been given settings, which is what creates the text, and so reading the
  // rope stops the program.
  EXPECT_DEATH(
      {
        InputWindow w;
        w.app->update_window(w.handle, [&](dore::WindowLike&, dore::App& app) {
          auto fresh = TextInputRenderer::create(dore::UniqueElementId({}), *w.window, app);
          (void)app.read(fresh).rope();
        });
      },
      "Defaultable option value must be present");
}

// Copy is still there in a bare input. The clipboard holds "pasted" beforehand, so reading "a" at
// the end shows that ctrl-c replaced it.
TEST(TextInputKeys, ABareInputHasNoPasteOfItsOwn) {
  InputOptions options;
  options.bare = true;
  InputWindow w(options);
  w.focus();
  w.type("a");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("pasted"));
  w.key("ctrl-v");
  EXPECT_EQ(w.text(), "a");
  w.key("ctrl-a");
  w.key("ctrl-c");
  EXPECT_EQ(w.app->read_from_clipboard()->text(), "a");
}

}  // namespace
}  // namespace headless::test
