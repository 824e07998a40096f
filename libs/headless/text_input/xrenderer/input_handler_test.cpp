// Input-method compositions and queries through the window's input handler, in UTF-16 offsets
// over text whose characters take two, three and four bytes.
#include "headless/text_input/xrenderer/input_handler.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using dore::Utf16Range;

const std::string kEuro = "\xE2\x82\xAC";      // 3 bytes, 1 unit
const std::string kZhong = "\xE4\xB8\xAD";     // 3 bytes, 1 unit
const std::string kWen = "\xE6\x96\x87";       // 3 bytes, 1 unit
const std::string kGrin = "\xF0\x9F\x98\x80";  // 4 bytes, 2 units

// Drives compositions the way the platform does, through the window's input handler; it holds a
// reference, so the InputWindow must outlive it.
struct Ime {
  InputWindow& w;
  // `selected` counts UTF-16 units from the start of `text`, `range` from the start of the whole
  // text; without `range` the renderer picks what to replace.
  void mark(std::string_view text, std::optional<Utf16Range> selected, std::optional<Utf16Range> range = {}) {
    w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      h.replace_and_mark_text_in_range(range, text, selected, window, app);
    });
  }
  // With no range given, this replaces the marked text if there is some, else the selection, else
  // it inserts at the caret.
  void commit(std::string_view text) {
    w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      h.replace_text_in_range(std::nullopt, text, window, app);
    });
  }
  std::optional<Utf16Range> marked() {
    return w.with_handler([](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      return h.marked_text_range(window, app);
    });
  }
  std::optional<dore::Utf16Selection> selected() {
    return w.with_handler([](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      return h.selected_text_range(window, app);
    });
  }
};

TEST(ImeComposition, MarksUpdatesAndCommitsAfterMultiByteText) {
  InputWindow w;
  w.focus();
  w.type(kEuro + kEuro);
  Ime ime{w};
  EXPECT_EQ(ime.selected(), std::nullopt);  // a caret alone is no selection

  // The two euro signs are 6 bytes and 2 units, so the composed character is bytes 6..9 and units
  // 2..3. Its caret, 1 unit in, becomes the empty selection at 9, while the input's own caret
  // stays at 6.
  ime.mark(kZhong, Utf16Range{1, 1});
  EXPECT_EQ(w.r().marked_range(), (vara::OffsetRange{6, 9}));
  EXPECT_EQ(w.selection(), (std::pair<std::size_t, std::size_t>{9, 9}));
  EXPECT_EQ(w.caret(), 6u);
  EXPECT_EQ(ime.marked(), (Utf16Range{2, 3}));
  EXPECT_EQ(ime.selected(), (dore::Utf16Selection{{3, 3}, false}));
  w.frame();
  EXPECT_EQ(w.scene().monochrome_sprites().size(), 3u);  // the composition is drawn with the text

  // The update replaces the marked bytes 6..9 rather than adding to them, which leaves 6 composed
  // bytes, not 9.
  ime.mark(kZhong + kWen, Utf16Range{2, 2});
  EXPECT_EQ(w.r().marked_range(), (vara::OffsetRange{6, 12}));
  EXPECT_EQ(w.selection(), (std::pair<std::size_t, std::size_t>{12, 12}));

  // Committing the same characters swaps the marked text for itself, so the text is not doubled,
  // and moves the caret to 6 + 6.
  ime.commit(kZhong + kWen);
  EXPECT_EQ(w.text(), kEuro + kEuro + kZhong + kWen);
  EXPECT_EQ(w.r().marked_range(), std::nullopt);
  EXPECT_EQ(w.caret(), 12u);
  EXPECT_EQ(ime.marked(), std::nullopt);
}

TEST(ImeComposition, AnEmptiedCompositionStaysMarkedAndUnmarkKeepsText) {
  InputWindow w;
  w.focus();
  w.type("ab");
  Ime ime{w};
  ime.mark(kGrin, std::nullopt);
  EXPECT_EQ(ime.marked(), (Utf16Range{2, 4}));
  // Emptying the composition removes its 4 bytes but leaves an empty mark at 2, where the next
  // update goes.
  ime.mark("", std::nullopt);
  EXPECT_EQ(w.text(), "ab");
  EXPECT_EQ(w.selection(), std::nullopt);
  EXPECT_EQ(ime.marked(), (Utf16Range{2, 2}));

  ime.mark(kWen, std::nullopt);
  w.with_handler(
      [](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) { h.unmark_text(window, app); });
  EXPECT_EQ(w.text(), "ab" + kWen);
  EXPECT_EQ(ime.marked(), std::nullopt);
  EXPECT_EQ(w.caret(), 2u);  // the caret stayed where the composition began
}

TEST(ImeComposition, ACompositionOverASelectionKeepsTheCaretInTheText) {
  InputWindow w;
  w.focus();
  w.type("abcdef");
  w.key("ctrl-a");  // caret at 6
  // The composition replaces the selected 0..6 and leaves the caret's 6 past a one-byte text, so
  // it has to be pulled back.
  Ime{w}.mark("x", std::nullopt);
  EXPECT_EQ(w.text(), "x");
  EXPECT_LE(w.caret(), 1u);
  w.key("right");
  EXPECT_EQ(w.caret(), 1u);
}

TEST(ImeQueries, TextForRangeWidensToWholeCharacters) {
  InputWindow w;
  w.focus();
  w.type(kGrin + "z");
  Utf16Range adjusted;
  std::string text = w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    // Unit 1 falls between the two halves of the emoji's surrogate pair, so the end moves out to
    // 2.
    return h.text_for_range(Utf16Range{0, 1}, adjusted, window, app);
  });
  EXPECT_EQ(text, kGrin);
  EXPECT_EQ(adjusted, (Utf16Range{0, 2}));
  text = w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    // An end beyond the text comes back to its length, 3 units.
    return h.text_for_range(Utf16Range{2, 99}, adjusted, window, app);
  });
  EXPECT_EQ(text, "z");
  EXPECT_EQ(adjusted, (Utf16Range{2, 3}));
}

// The text starts 30 pixels into the input, which lies 40 pixels down the window.
InputOptions padded() {
  InputOptions options;
  options.configure = [](text_input::TextInput& settings) {
    settings.styles->push_back([](dore::StyleRefinement style) {
      style.padding.left = dore::RelativeLength::pixels(30);
      style.margin.top = dore::Length::pixels(40);
      return style;
    });
  };
  return options;
}

TEST(ImeQueries, BoundsOfARangeAreWhereItIsDrawn) {
  InputWindow w(padded());
  w.click(35, 50);
  w.type(kEuro + kEuro + kZhong);
  auto bounds = w.with_handler([](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    return h.bounds_for_range(Utf16Range{2, 3}, window, app);
  });
  ASSERT_TRUE(bounds);
  // 30 of padding plus two euro signs 10 wide; the y below is the 40 of margin.
  EXPECT_EQ(bounds->origin.x, px(50));
  EXPECT_EQ(bounds->origin.y, px(40));
  EXPECT_EQ(bounds->size.width, px(10));
  EXPECT_EQ(bounds->size.height, px(20));
}

TEST(ImeQueries, CharacterIndexForAPointIsAUtf16OffsetFromTheTextOrigin) {
  InputWindow w(padded());
  w.click(35, 50);
  w.type("a\xC3\xA9" + kGrin + "b");  // a é 😀 b: bytes 0 1 3 7, units 0 1 2 4
  auto at = [&](float x) {
    return w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
      return h.character_index_for_point({px(x), px(50)}, window, app);
    });
  };
  // The emoji is drawn from 20 to 30 past the padding, so the halfway point is 25; a result of 3
  // would split it.
  EXPECT_EQ(at(30 + 23), 2u);  // inside the emoji, nearer its start
  EXPECT_EQ(at(30 + 28), 4u);  // nearer its end
  // Left of the text, the x is clamped to the row's start; the 300 below is clamped to its end.
  EXPECT_EQ(at(0), 0u);
  EXPECT_EQ(at(300), 5u);
}

TEST(ImeComposition, ADisabledInputTakesNothing) {
  InputOptions options;
  bool disabled = false;
  // Reads the flag by reference when the settings are configured, so the change below takes effect
  // after the notify and a new frame.
  options.configure = [&](text_input::TextInput& settings) { settings.is_disabled = disabled; };
  InputWindow w(options);
  w.focus();
  w.type("ok");
  disabled = true;
  w.app->notify(w.root->entity_id());
  w.frame();
  w.type("no");
  Ime{w}.mark(kZhong, std::nullopt);
  EXPECT_EQ(w.text(), "ok");
  EXPECT_EQ(w.r().marked_range(), std::nullopt);
}

}  // namespace
}  // namespace headless::test
