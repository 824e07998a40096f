// The text area's own actions: vertical moves and selections by rows with a kept preferred x,
// pages of visible rows, the three enters and a paste that keeps line breaks.
#include "headless/text_area/text_area.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using Selection = std::optional<std::pair<std::size_t, std::size_t>>;

InputOptions area(float width = 200) {
  InputOptions options;
  options.multiline = true;
  options.width = width;
  return options;
}

void start(InputWindow& w, std::string_view text) {
  w.focus();
  w.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(text, app); });
}

TEST(TextAreaVerticalMoves, KeepThePreferredColumnAndStayOnTheLastRow) {
  InputWindow w(area());
  start(w, "abcdef\nab\nabcdef");  // lines at 0, 7 and 10
  w.click(41, 10);                 // after the fourth character of line 1
  ASSERT_EQ(w.caret(), 4u);
  w.key("down");
  EXPECT_EQ(w.caret(), 9u);  // the end of the short line 2
  w.key("down");
  EXPECT_EQ(w.caret(), 14u);  // the fourth character of line 3: the preferred x was kept
  w.key("down");
  EXPECT_EQ(w.caret(), 14u);  // the last row keeps its column
  w.key("up");
  w.key("up");
  EXPECT_EQ(w.caret(), 4u);
  w.key("up");
  EXPECT_EQ(w.caret(), 0u);  // up from the first row goes to the start
}

TEST(TextAreaVerticalMoves, DownInASingleRowKeepsTheCaret) {
  InputWindow w(area());
  start(w, "abc");
  w.click(21, 10);
  w.key("down");
  EXPECT_EQ(w.caret(), 2u);
}

TEST(TextAreaVerticalMoves, AMoveWithASelectionStartsFromItsMovingEnd) {
  InputWindow w(area(100));
  start(w, "aaaaaaaaa\nbbbbbbbbb\nccccccccc\nddddddddd");
  w.click(21, 10);                     // offset 2
  w.click(51, 50, 1, /*shift=*/true);  // offset 25, on line 3
  ASSERT_EQ(w.selection(), (Selection{{2, 25}}));
  w.key("down");
  EXPECT_EQ(w.selection(), std::nullopt);
  EXPECT_EQ(w.caret(), 35u);  // one row below the moving end, at its column
  w.click(21, 10);
  w.key("shift-down");
  w.key("shift-down");
  EXPECT_EQ(w.selection(), (Selection{{2, 22}}));
}

TEST(TextAreaVerticalMoves, ASoftWrapBoundaryBelongsToTheLowerRow) {
  InputWindow w(area(100));
  start(w, "aaaa bbbb cccc dddd eeee");  // rows at 0, 10, 20
  w.click(1, 30);                        // offset 10 at the start of row 2
  ASSERT_EQ(w.caret(), 10u);
  w.key("down");
  EXPECT_EQ(w.caret(), 20u);
}

TEST(TextAreaVerticalMoves, FromTheEndOfAWrappedRowTheNextMoveGoesOn) {
  InputWindow w(area(100));
  start(w, "aa bb cc dd eeeeeeee");  // rows "aa bb cc " at 0, "dd " at 9, "eeeeeeee" at 12
  w.click(95, 50);
  ASSERT_EQ(w.caret(), 20u);
  w.key("up");  // past the short row's end: its end, with the caret drawn there
  EXPECT_EQ(w.caret(), 12u);
  EXPECT_EQ(w.r().cursor().state().position.y, px(20));  // drawn on the second row
  w.key("up");
  EXPECT_EQ(w.caret(), 8u);
  w.key("down");
  EXPECT_EQ(w.caret(), 12u);
  w.key("down");
  EXPECT_EQ(w.caret(), 20u);
  w.key("up");
  w.key("shift-up");
  EXPECT_EQ(w.selection(), (Selection{{12, 8}}));
}

TEST(TextAreaPages, MoveByTheVisibleRows) {
  InputOptions options = area();
  options.configure = [](text_input::TextInput& s) { s.rows = text_input::RowMode::fixed(10); };
  InputWindow w(options);  // 200 pixels of 20-pixel rows
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\n";
  start(w, text);
  w.click(1, 5);
  EXPECT_EQ(text_area::page_rows(w.r()), 10u);
  w.key("pagedown");
  EXPECT_EQ(w.caret(), 50u);
  w.key("pagedown");
  EXPECT_EQ(w.caret(), 100u);
  w.key("pageup");
  EXPECT_EQ(w.caret(), 50u);
}

TEST(TextAreaEnters, InsertLineFeedsUnlessSwitchedOff) {
  InputOptions options = area();
  options.configure_area = [](text_area::TextArea& a) { a.shift_enter_inserts_newline = false; };
  InputWindow w(options);
  w.focus();
  w.type("ab");
  w.key("secondary-enter");
  EXPECT_EQ(w.text(), "ab\n");
  w.key("shift-enter");
  EXPECT_EQ(w.text(), "ab\n");
  w.key("enter");  // no binding in "TextInput": nothing above takes it here
  EXPECT_EQ(w.text(), "ab\n");
}

TEST(TextAreaPaste, KeepsLineBreaksAndReplacesTheSelection) {
  InputWindow w(area());
  w.focus();
  w.type("xy");
  w.key("ctrl-a");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("one\ntwo\nthree"));
  w.key("ctrl-v");
  EXPECT_EQ(w.text(), "one\ntwo\nthree");
  EXPECT_EQ(w.caret(), 13u);
  EXPECT_EQ(w.r().layout().line_count(), 3u);
}

TEST(TextFieldPaste, TurnsLineFeedsIntoSpacesAndUndoes) {
  InputWindow w;
  w.focus();
  w.type("keep ");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("a\nb\nc"));
  w.key("ctrl-v");
  EXPECT_EQ(w.text(), "keep a b c");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("x\r\ny"));
  w.key("ctrl-v");
  EXPECT_EQ(w.text(), "keep a b cx\r y");
  w.key("ctrl-a");
  w.wait(std::chrono::seconds(2));
  w.app->write_to_clipboard(dore::ClipboardItem{{dore::Image{dore::EncodedFormat::Png, {1}, 1}}});
  w.key("ctrl-v");  // an item without text deletes the selection
  EXPECT_EQ(w.text(), "");
  w.key("ctrl-z");
  EXPECT_EQ(w.text(), "keep a b cx\r y");
  w.key("shift-enter");  // a text-area action: nothing in a field
  w.key("secondary-enter");
  EXPECT_EQ(w.text(), "keep a b cx\r y");
}

TEST(TextFieldRenderer, OneRendererAcrossFrames) {
  InputWindow w;
  w.focus();
  w.type("kept");
  auto first = w.renderer->entity_id();
  w.app->notify(w.root->entity_id());
  w.frame();
  w.frame();
  EXPECT_EQ(w.renderer->entity_id(), first);
  EXPECT_EQ(w.text(), "kept");
}

}  // namespace
}  // namespace headless::test
