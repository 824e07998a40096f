// The laid-out text: lookups by offset, height and row, edits that leave only the touched lines
// to be shaped again, and an edited layout that always matches laying the whole text out anew.
#include "headless/text_input/xrenderer/text_layout.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using text_input::TextLayout;

// A line of `len` bytes shaped as one row per ten bytes, each 20 pixels high.
dore::LineBox fake_line(std::size_t utf8_ix, std::size_t len) {
  // Shaping is faked with plain arithmetic so that a test can work out rows and heights by hand,
  // with no font involved.
  auto state = std::make_shared<dore::LineBoxState>();
  dore::Line line;
  line.len = len;
  state->shared_line = std::make_shared<const dore::Line>(line);
  // An empty line still gets one row, and a length that is a multiple of ten ends in an empty row:
  // 0 bytes give 1 row, 10 give 2, 25 give 3.
  std::size_t rows = len / 10 + 1;
  for (std::size_t i = 0; i < rows; ++i) {
    std::size_t start = i * 10;
    // The subtraction cannot wrap below zero, because the last start is ten times len / 10 and so
    // at most len. For 25 bytes the rows hold 10, 10 and 5.
    state->segments.push_back(dore::Segment{{}, start, std::min<std::size_t>(10, len - start), {}, px(20), px(100)});
  }
  // The width is fixed, so two fake lines can differ only through their number of rows and the
  // height that follows from it.
  state->size = {px(100), px(20.0f * static_cast<float>(rows))};
  return dore::LineBox{state, utf8_ix, {}};
}

std::vector<dore::LineBox> fake_lines(std::initializer_list<std::size_t> lens) {
  std::vector<dore::LineBox> boxes;
  std::size_t at = 0;
  for (std::size_t len : lens) {
    boxes.push_back(fake_line(at, len));
    // The extra byte is the line feed between lines: lengths 5, 25 and 0 start at 0, 6 and 32.
    at += len + 1;
  }
  return boxes;
}

// Reads the byte lengths in line order. The visitor answers true throughout, since a false would
// end the walk early.
std::vector<std::size_t> lens(const TextLayout& layout) {
  std::vector<std::size_t> found;
  layout.for_each_line_from(0, [&](const TextLayout::LineRef& line) {
    found.push_back(line.len());
    return true;
  });
  return found;
}

TEST(TextLayout, FindsLinesByOffsetHeightAndRow) {
  TextLayout layout;
  EXPECT_TRUE(layout.assign(fake_lines({5, 25, 0})));  // rows: 1, 3, 1; starts 0, 6, 32
  EXPECT_EQ(layout.row_count(), 5u);
  EXPECT_EQ(layout.height(), px(100));
  struct Case {
    std::size_t offset, line, start;
  };
  for (Case c : std::vector<Case>{{0, 0, 0}, {5, 0, 0}, {6, 1, 6}, {31, 1, 6}, {32, 2, 32}}) {
    auto line = layout.line_at_offset(c.offset);
    ASSERT_TRUE(line) << c.offset;
    EXPECT_EQ(line->index, c.line) << c.offset;
    EXPECT_EQ(line->utf8_ix, c.start) << c.offset;
  }
  // The text is 5 + 1 + 25 + 1 + 0 = 32 bytes long, so 33 is the first offset past it.
  EXPECT_FALSE(layout.line_at_offset(33));
  EXPECT_EQ(layout.line_at_y(px(-5))->index, 0u);
  EXPECT_EQ(layout.line_at_y(px(20))->index, 1u);
  EXPECT_EQ(layout.line_at_y(px(79))->index, 1u);
  EXPECT_EQ(layout.line_at_y(px(500))->index, 2u);
  EXPECT_EQ(layout.line_at_row(3)->index, 1u);
  EXPECT_EQ(layout.line_at_row(3)->first_row, 1u);
  EXPECT_EQ(layout.line_at_row(3)->top, px(20));
  EXPECT_FALSE(layout.line_at_row(5));
  EXPECT_FALSE(layout.assign(fake_lines({5, 25, 0})));  // the same shape again: unchanged
}

TEST(TextLayout, AnEditReshapesOnlyTheLinesItTouched) {
  TextLayout layout;
  layout.assign(fake_lines({5, 5, 5, 5}));
  // Records the offset of each line handed to the shaper, which shows which lines were shaped
  // again.
  std::vector<std::size_t> shaped;
  auto shape = [&](std::size_t utf8_ix, std::size_t len) {
    shaped.push_back(utf8_ix);
    return fake_line(utf8_ix, len);
  };
  layout.edit(8, 8, "x");  // inside line 1
  EXPECT_TRUE(layout.has_unshaped());
  EXPECT_FALSE(layout.shape_pending(shape));  // same rows and height
  EXPECT_EQ(shaped, std::vector<std::size_t>{6});
  EXPECT_EQ(lens(layout), (std::vector<std::size_t>{5, 6, 5, 5}));

  shaped.clear();
  layout.edit(3, 16, "ab\ncd\ne");  // from line 0 into line 2: three lines stay three
  layout.edit(0, 0, "0123456789");  // a second edit before shaping: line 0 grows a row
  EXPECT_TRUE(layout.shape_pending(shape));
  EXPECT_EQ(lens(layout), (std::vector<std::size_t>{15, 2, 3, 5}));
  EXPECT_EQ(shaped.size(), 3u);

  // The whole text is 15 + 1 + 2 + 1 + 3 + 1 + 5 = 28 bytes. Removing it leaves one empty line,
  // not an empty layout.
  layout.edit(0, 28, "");  // lines merge
  EXPECT_TRUE(layout.shape_pending(shape));
  EXPECT_EQ(lens(layout), (std::vector<std::size_t>{0}));
}

// Edits through a wrapped text area, each compared with the layout of the same text laid out whole.
TEST(TextLayout, EditedLayoutMatchesAFreshOne) {
  InputOptions options;
  options.multiline = true;
  options.width = 100;
  InputWindow w(options);
  InputWindow fresh(options);
  w.focus();
  std::vector<std::string> keys{"type:aaaa bbbb cccc",
                                "key:shift-enter",
                                "type:dd",
                                "key:ctrl-home",
                                "key:delete",
                                "key:ctrl-end",
                                "key:backspace",
                                "type:\nee ff gg hh ii",
                                "key:up",
                                "key:ctrl-shift-end",
                                "key:backspace",
                                "key:ctrl-z",
                                "key:ctrl-z",
                                "type:\xF0\x9F\x98\x80 zz"};
  for (const std::string& step : keys) {
    if (step.starts_with("type:")) {
      std::string text = step.substr(5);
      // Text with a line feed goes in through the clipboard; other text is typed.
      if (text.find('\n') != std::string::npos) {
        w.app->write_to_clipboard(dore::ClipboardItem::new_string(text));
        w.key("ctrl-v");
      } else {
        w.type(text);
      }
    } else {
      w.key(step.substr(4));
    }
    w.frame();
    std::string text = w.text();
    fresh.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(text, app); });
    fresh.frame();
    const TextLayout& edited = w.r().layout();
    const TextLayout& whole = fresh.r().layout();
    // This must stop the test on a mismatch, because the loop below dereferences the same line
    // index in both layouts.
    ASSERT_EQ(edited.line_count(), whole.line_count()) << step;
    EXPECT_EQ(edited.row_count(), whole.row_count()) << step;
    for (std::size_t i = 0; i < whole.line_count(); ++i) {
      auto a = edited.line(i);
      auto b = whole.line(i);
      EXPECT_EQ(a->utf8_ix, b->utf8_ix) << step << " line " << i;
      EXPECT_FALSE(text_input::line_differs(a->state(), b->state())) << step << " line " << i;
      // The comparison above covers only the geometry, so the shaped lines themselves are compared
      // as well.
      EXPECT_EQ(a->state().line(), b->state().line()) << step << " line " << i;
    }
  }
}

}  // namespace
}  // namespace headless::test
