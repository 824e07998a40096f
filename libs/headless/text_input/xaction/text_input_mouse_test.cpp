// The mouse on text inputs: clicks place the caret, shift-clicks extend, double and triple clicks
// select a word and a line, and a drag after a single click selects.
#include "headless/text_input/xaction/text_input_mouse_actions.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using Selection = std::optional<std::pair<std::size_t, std::size_t>>;

void start(InputWindow& w, std::string_view text) {
  w.focus();
  w.type(text);
}

InputOptions area(float width = 100) {
  InputOptions options;
  options.multiline = true;
  options.width = width;
  return options;
}

// The caret bars of the last presented frame.
std::vector<dore::Bounds<dore::DeviceUnits>> carets(const InputWindow& w) {
  std::vector<dore::Bounds<dore::DeviceUnits>> found;
  for (const dore::Quad& quad : w.scene().quads()) {
    if (quad.bounds.size.width.value == 2) found.push_back(quad.bounds);
  }
  return found;
}

TEST(TextInputMouse, AClickPlacesTheCaretAtTheNearestBoundary) {
  InputWindow w;
  start(w, "hello world");
  struct Case {
    float x;
    std::size_t caret;
  };
  for (Case c : std::vector<Case>{{0, 0}, {12, 1}, {18, 2}, {109, 11}, {190, 11}}) {
    w.click(c.x, 10);
    EXPECT_EQ(w.caret(), c.caret) << c.x;
    EXPECT_EQ(w.selection(), std::nullopt);
  }
  w.click(32, 10);
  w.click(71, 10, 1, /*shift=*/true);
  EXPECT_EQ(w.selection(), (Selection{{3, 7}}));
  w.click(12, 10, 1, true);
  EXPECT_EQ(w.selection(), (Selection{{3, 1}}));
}

TEST(TextInputMouse, ARightAlignedLineStartsAtTheRight) {
  InputOptions options;
  options.configure = [](text_input::TextInput& s) { s.text_align = dore::TextAlign::Right; };
  InputWindow w(options);
  start(w, "abc");  // drawn from x = 170 to 200
  w.click(20, 10);
  EXPECT_EQ(w.caret(), 0u);
  w.click(181, 10);
  EXPECT_EQ(w.caret(), 1u);
}

TEST(TextInputMouse, APlaceholderTakesClicksAtZero) {
  InputOptions options;
  options.configure = [](text_input::TextInput& s) { s.placeholder = dore::SharedString("Type here"); };
  InputWindow w(options);
  w.click(75, 10);
  EXPECT_TRUE(w.focused());
  EXPECT_EQ(w.caret(), 0u);
  EXPECT_FALSE(w.r().selection().is_selecting());
}

TEST(TextInputMouse, AClickAtASoftWrapOnTheLowerRowPutsTheCaretThere) {
  InputWindow w(area());
  start(w, "aaaa bbbb cccc");  // rows "aaaa bbbb " and "cccc"
  w.click(1, 30);
  EXPECT_EQ(w.caret(), 10u);
  EXPECT_EQ(w.r().cursor().bias(), 1);
  auto bars = carets(w);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].origin.x.value, 0);
  EXPECT_EQ(bars[0].origin.y.value, 20);
  // The end of the upper row is the same offset, drawn at that row's end.
  w.click(99, 10);
  EXPECT_EQ(w.caret(), 10u);
  EXPECT_EQ(w.r().cursor().bias(), 0);
}

TEST(TextInputMouse, RightToLeftTextTakesClicksAndSelectionsWhereItIsDrawn) {
  InputWindow w;
  // "ab אבג cd": the Hebrew word is drawn from ג at x 30 to א at x 50, each 10 px wide.
  start(w, "ab \xD7\x90\xD7\x91\xD7\x92 cd");
  struct Case {
    float x;
    std::size_t caret;
  };
  for (Case c : std::vector<Case>{{58, 3}, {52, 5}, {43, 7}, {28, 2}, {64, 3}, {67, 10}, {89, 12}}) {
    w.click(c.x, 10);
    EXPECT_EQ(w.caret(), c.caret) << c.x;
  }
  w.click(58, 10);
  auto bars = carets(w);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].origin.x.value, 60) << "before א, at its right edge";
  // א and ב selected: from x 40 to 60, where they are drawn.
  w.click(43, 10, 1, /*shift=*/true);
  EXPECT_EQ(w.selection(), (Selection{{3, 7}}));
  w.frame();
  EXPECT_EQ(w.r().selection().state().lines,
            (std::vector<dore::Bounds<dore::Pixels>>{{{dore::px(40), dore::px(0)}, {dore::px(20), dore::px(20)}}}));
  // "b " and א: two stretches, apart.
  w.click(12, 10);
  w.click(52, 10, 1, true);
  EXPECT_EQ(w.selection(), (Selection{{1, 5}}));
  w.frame();
  EXPECT_EQ(w.r().selection().state().lines,
            (std::vector<dore::Bounds<dore::Pixels>>{{{dore::px(10), dore::px(0)}, {dore::px(20), dore::px(20)}},
                                                     {{dore::px(50), dore::px(0)}, {dore::px(10), dore::px(20)}}}));
}

TEST(TextInputMouse, DoubleClicksSelectWordsAndRunsOfSpaces) {
  InputWindow w;
  start(w, "one   two-3 four");
  struct Case {
    float x;
    std::pair<std::size_t, std::size_t> word;
  };
  for (Case c : std::vector<Case>{
           {12, {0, 3}},     // inside "one"
           {1, {0, 3}},      // on the first character
           {42, {3, 6}},     // in the run of spaces
           {75, {6, 11}},    // "two-3" is one word
           {158, {12, 16}},  // at the end
       }) {
    w.click(c.x, 10, 1);
    w.click(c.x, 10, 2);
    EXPECT_EQ(w.selection(), (Selection{c.word})) << c.x;
    EXPECT_EQ(w.caret(), c.word.second) << c.x;
  }
}

TEST(TextInputMouse, ATripleClickSelectsTheWholeWrappedLine) {
  InputWindow w(area());
  start(w, "aaaa bbbb cccc\nzz");
  w.key("ctrl-home");
  w.click(22, 30, 3);
  EXPECT_EQ(w.selection(), (Selection{{0, 14}}));
  EXPECT_EQ(w.caret(), 14u);
}

TEST(TextInputMouse, DraggingSelectsOnlyAfterASingleClick) {
  InputWindow w;
  start(w, "hello world");
  w.press(12, 10);
  w.drag_to(48, 10);
  EXPECT_EQ(w.selection(), (Selection{{1, 5}}));
  w.drag_to(2, 10);
  EXPECT_EQ(w.selection(), (Selection{{1, 0}}));
  w.release(2, 10);
  w.drag_to(90, 10);  // released: no longer selecting
  EXPECT_EQ(w.selection(), (Selection{{1, 0}}));

  w.click(72, 10);
  w.press(72, 10, 2);
  w.drag_to(5, 10);
  EXPECT_EQ(w.selection(), (Selection{{6, 11}}));  // the word stays
  w.release(5, 10, 2);

  w.press(32, 10);
  w.drag_to(80, 10, dore::MouseButton::right());
  EXPECT_EQ(w.selection(), std::nullopt);
}

TEST(TextInputMouse, FocusingByClickMakesTheCaretSolidAtOnce) {
  InputWindow w;
  EXPECT_FALSE(w.focused());
  w.click(5, 10);
  EXPECT_TRUE(w.focused());
  EXPECT_TRUE(w.r().cursor().state().is_visible);
  EXPECT_TRUE(w.r().cursor().state().is_solid);
  EXPECT_EQ(carets(w).size(), 1u);
}

using text_input::word_range_at;

TEST(WordRangeAt, FollowsTheWordClass) {
  rope::Rope text("ab  cd");
  EXPECT_EQ(word_range_at(text, 0), (vara::OffsetRange{0, 2}));
  EXPECT_EQ(word_range_at(text, 2), (vara::OffsetRange{0, 2}));
  EXPECT_EQ(word_range_at(text, 3), (vara::OffsetRange{2, 4}));
  EXPECT_EQ(word_range_at(text, 4), (vara::OffsetRange{4, 6}));
  EXPECT_EQ(word_range_at(text, 6), (vara::OffsetRange{4, 6}));
  EXPECT_EQ(word_range_at(rope::Rope("  x"), 0), (vara::OffsetRange{0, 2}));
  EXPECT_EQ(word_range_at(rope::Rope("x  "), 3), (vara::OffsetRange{1, 3}));
}

}  // namespace
}  // namespace headless::test
