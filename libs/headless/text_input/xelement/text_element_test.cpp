// The text element's layout: rows shown by the row modes, wrapping, the caret kept in view by
// scrolling, only the visible rows painted, and the frames a moved or resized field takes.
#include "headless/text_input/xelement/text_element.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

InputOptions area(text_input::RowMode rows, float width = 200) {
  InputOptions options;
  options.multiline = true;
  options.width = width;
  options.configure = [rows](TextInput& s) { s.rows = rows; };
  return options;
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::string("line");
  return text;
}

// The input's height once a change of its rows has settled.
float height_with(InputWindow& w, std::string_view text) {
  w.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(text, app); });
  w.frame();
  w.frame();
  return w.r().frame.text_size.height.value;
}

TEST(TextElementRows, AutomaticRowsFollowTheTextWithinTheLimits) {
  InputWindow limited(area(text_input::RowMode::automatic(5)));
  EXPECT_EQ(height_with(limited, ""), 20);
  EXPECT_EQ(height_with(limited, lines(3)), 60);
  EXPECT_EQ(height_with(limited, lines(8)), 100);
  InputWindow at_least(area(text_input::RowMode::automatic(std::nullopt, 2)));
  EXPECT_EQ(height_with(at_least, ""), 40);
  InputWindow fixed(area(text_input::RowMode::fixed(4)));
  EXPECT_EQ(height_with(fixed, ""), 80);
  EXPECT_EQ(height_with(fixed, lines(9)), 80);
}

TEST(TextElementRows, ASingleLineInputNeverWraps) {
  InputWindow w;
  w.focus();
  w.type(std::string(40, 'a') + " " + std::string(10, 'b'));
  EXPECT_EQ(w.r().layout().row_count(), 1u);
  EXPECT_EQ(w.r().frame.text_size.height.value, 20);
  InputWindow wrapped(area(text_input::RowMode::automatic()));
  EXPECT_EQ(height_with(wrapped, std::string(15, 'a') + " " + std::string(15, 'b')), 40);
}

TEST(TextElementRows, AnEditBetweenFramesKeepsTheSurroundingLineHeight) {
  InputWindow w;
  w.focus();
  w.with_handler([](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
    h.replace_text_in_range(std::nullopt, "a", window, app);
  });
  // Laid out at once, before any frame, with the rows of the last frame's text style.
  EXPECT_EQ(w.r().layout().height(), px(20));
  w.frame();
  EXPECT_EQ(w.r().layout().height(), px(20));
}

// The field keeps only its size from its bounds: moving it (as a scrolling parent does) draws it
// once, while resizing it takes one more frame to lay the text out at the new size.
TEST(TextElementFrames, AMovedFieldIsDrawnOnceAResizedOneTwice) {
  struct Case {
    const char* name;
    float top;
    float width;
    int extra_renders;
  };
  const Case cases[] = {{"moved", 30, 150, 0}, {"resized", 0, 120, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float top = 0;
    float width = 150;
    InputOptions options;
    options.configure = [&](TextInput& s) {
      s.div_styles.emplace().push_back([&](dore::StyleRefinement style) {
        style.margin.top = dore::Length::pixels(top);
        style.size.width = dore::Length::pixels(width);
        return style;
      });
    };
    InputWindow w(options);
    w.frame();
    w.frame();
    int settled = w.app->read(*w.root).renders;
    w.frame();
    ASSERT_EQ(w.app->read(*w.root).renders, settled);

    top = c.top;
    width = c.width;
    w.platform_window->request_frame({false, true});
    w.frame();
    w.frame();
    EXPECT_EQ(w.app->read(*w.root).renders, settled + 1 + c.extra_renders);
    EXPECT_EQ(w.r().frame.reported_size.width.value, c.width);
  }
}

TEST(TextElementScroll, TheCaretIsKeptInViewVertically) {
  InputWindow w(area(text_input::RowMode::fixed(3)));
  w.focus();
  w.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(lines(10), app); });
  w.key("ctrl-end");
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().y, px(-140));  // the last row touches the bottom
  EXPECT_EQ(w.r().frame.visible_row_range, (std::pair<std::size_t, std::size_t>{7, 10}));
  w.key("up");
  w.key("up");
  w.key("up");
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().y, px(-120));  // row 6 touches the top
  w.key("ctrl-home");
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().y, px(0));
}

TEST(TextElementScroll, WheelScrollingStaysUntilTheCaretMoves) {
  InputWindow w(area(text_input::RowMode::fixed(3)));
  w.focus();
  w.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(lines(10), app); });
  w.frame();
  w.input(dore::ScrollWheelEvent{{px(50), px(30)}, dore::WheelDelta::pixels(0, -60), {}, 0});
  w.frame();
  w.frame();
  dore::Pixels scrolled = w.r().scroll_handle.offset().y;
  EXPECT_LT(scrolled, px(0));
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().y, scrolled);
  w.key("right");
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().y, px(0));
}

TEST(TextElementScroll, ALongLineScrollsSideways) {
  InputWindow w;
  w.focus();
  w.type(std::string(30, 'a'));
  EXPECT_EQ(w.r().scroll_handle.offset().x, px(198 - 300));
  w.key("home");
  w.frame();
  EXPECT_EQ(w.r().scroll_handle.offset().x, px(0));
}

TEST(TextElementPaint, OnlyTheVisibleRowsArePainted) {
  InputWindow w(area(text_input::RowMode::fixed(3)));
  w.update([&](TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(lines(100), app); });
  w.frame();
  EXPECT_EQ(w.scene().monochrome_sprites().size(), 3u * 4u);
}

TEST(TextElementPaint, RightAlignedTextHasNoCaretReserve) {
  for (auto [align, width] : {std::pair{dore::TextAlign::Left, 198.0f}, std::pair{dore::TextAlign::Right, 200.0f}}) {
    InputOptions options;
    options.configure = [align = align](TextInput& s) { s.text_align = align; };
    InputWindow w(options);
    w.frame();
    EXPECT_EQ(w.r().frame.scroll_size.width.value, width);
  }
}

}  // namespace
}  // namespace headless::test
