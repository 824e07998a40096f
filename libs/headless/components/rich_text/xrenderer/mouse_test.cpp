#include "headless/components/rich_text/xrenderer/mouse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/components/rich_text/test_support/rich_text_window.h"

namespace headless::rich_text {
namespace {

using test::RichTextOptions;
using test::RichTextWindow;
using Range = std::optional<std::pair<std::size_t, std::size_t>>;

// Wrapped in an optional to compare directly with `selection()`: `range(2, 2)` is a caret, which
// differs from having no selection.
Range range(std::size_t start, std::size_t end) { return std::pair{start, end}; }

TEST(RichTextMouse, AClickLeavesACaretAndFocusesTheText) {
  RichTextWindow w("alpha beta gamma");
  w.click(25, 10);
  EXPECT_EQ(w.selection(), range(2, 2));
  EXPECT_EQ(w.window().focused(), w.app().read(w.renderer()).focus_handle().id());
}

TEST(RichTextMouse, DraggingExtendsTheSelectionEitherWay) {
  RichTextWindow w("alpha beta gamma");
  w.drag(15, 10, 55, 10);
  EXPECT_EQ(w.selection(), range(1, 5));
  EXPECT_FALSE(w.is_reversed());
  w.drag(55, 10, 15, 10);
  // The range is the same as for the forward drag; only the reversed flag tells which end was
  // dragged.
  EXPECT_EQ(w.selection(), range(1, 5));
  EXPECT_TRUE(w.is_reversed());
  // The release ended the drag: moving on changes nothing.
  w.move(150, 10);
  w.frame();
  EXPECT_EQ(w.selection(), range(1, 5));
}

TEST(RichTextMouse, DoubleClicksSelectWordsOfTheSource) {
  RichTextWindow w("alpha beta gamma");
  w.click(85, 10, 2);
  // x = 85 is offset 8, inside "beta", which spans 6..10.
  EXPECT_EQ(w.selection(), range(6, 10));
  w.click(135, 10, 2);  // the last word: to the end of the last run
  EXPECT_EQ(w.selection(), range(11, 16));
  // A bold word between spaces selects the visible word alone.
  w.set_markdown("x **bold** y");
  w.click(35, 10, 2);
  // The shown text is "x bold y", so the word is 2..6; in the source, with its asterisks, it would
  // be 4..8.
  EXPECT_EQ(w.selection(), range(2, 6));
}

TEST(RichTextMouse, TripleClicksSelectASourceLineOrATableCell) {
  RichTextWindow w("line one\nline two");
  w.click(15, 10, 3);
  EXPECT_EQ(w.selection(), range(0, 8));
  w.set_markdown("| a | bb |\n|---|---|\n| ccc | d |\n");
  // The table is 400 pixels wide with two columns: the second cell of the body row starts at 200.
  w.click(205, 30, 3);
  // Cells follow one another without a gap in rich offsets: "a" 0..1, "bb" 1..3, "ccc" 3..6, "d"
  // 6..7.
  EXPECT_EQ(w.selection(), range(6, 7));
  w.click(5, 30, 3);
  EXPECT_EQ(w.selection(), range(3, 6));
}

TEST(RichTextMouse, APressElsewhereClearsTheSelection) {
  RichTextWindow w("alpha beta gamma");
  w.click(85, 10, 2);
  ASSERT_TRUE(w.selection());
  w.click(550, 350);
  EXPECT_EQ(w.selection(), std::nullopt);
}

TEST(RichTextMouse, AnUnselectableTextIsNotSelected) {
  RichTextWindow w("alpha beta gamma", RichTextOptions{.selectable = false});
  // The press returns before a range is set or selecting begins, so the moves that follow have
  // nothing to extend.
  w.drag(15, 10, 55, 10);
  EXPECT_EQ(w.selection(), std::nullopt);
}

TEST(RichTextMouse, ALinkIsFollowedWhenReleasedWhereItWasPressed) {
  std::vector<std::string> followed;
  RichTextWindow w("go [here](http://h) or [there](http://t)",
                   RichTextOptions{.link_handler = [&](const SharedString& url, dore::Window&, dore::App&) {
                     followed.emplace_back(url.view());
                   }});
  // "go here or there": "here" at x 30..70, "there" at 110..160.
  w.click(45, 10);
  EXPECT_THAT(followed, testing::ElementsAre("http://h"));
  EXPECT_EQ(w.selection(), std::nullopt);  // a press on a link leaves the selection alone
  w.press(45, 10);
  w.release(125, 10);  // over another link
  w.press(45, 10);
  w.release(5, 10);  // over plain text
  // Still the single entry from the first click: neither of the two later releases matched the
  // pressed link.
  EXPECT_THAT(followed, testing::ElementsAre("http://h"));
}

TEST(RichTextMouse, WithoutAHandlerTheSystemOpensTheLink) {
  RichTextWindow w("see https://x.com/a now");
  // x = 65 is offset 6, inside the bare url that starts at offset 4.
  w.click(65, 10);
  EXPECT_THAT(w.platform().opened_urls(), testing::ElementsAre("https://x.com/a"));
  // A bare e-mail address ("q@r.com" at x 50..120) opens as a mail to it.
  RichTextWindow mail("mail q@r.com now");
  mail.click(85, 10);
  EXPECT_THAT(mail.platform().opened_urls(), testing::ElementsAre("mailto:q@r.com"));
}

TEST(RichTextMouse, ADragFromTextReleasedOverAFollowedLinkFollowsNothing) {
  int followed = 0;
  RichTextWindow w("go [here](http://h) now",
                   RichTextOptions{.link_handler = [&](const SharedString&, dore::Window&, dore::App&) { ++followed; }});
  w.click(45, 10);
  ASSERT_EQ(followed, 1);
  // The earlier click left its link recorded. The press at x = 5 has to forget it, or the release
  // over the same link would count a second time.
  w.drag(5, 10, 45, 10);
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(w.selection(), range(0, 4));
}

TEST(RichTextMouse, HoveringALinkNotifiesOncePerChange) {
  RichTextWindow w("go [here](http://h) now");
  int notified = 0;
  dore::Subscription counting =
      w.app().observe(w.renderer(), [&](dore::Entity<RichTextRenderer>, dore::App&) { ++notified; });
  auto hover = [&](float x) {
    w.move(x, 10);
    // Painting after each move refreshes the hovered value that the next move is compared with.
    w.frame();
  };
  hover(5);
  EXPECT_EQ(notified, 0);
  hover(35);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(w.window().cursor_style(), dore::CursorStyle::PointingHand);
  hover(45);
  hover(55);
  // x = 35, 45 and 55 all lie on "here" (30..70), so only the entry counted; x = 95 is past it and
  // counts as the exit.
  EXPECT_EQ(notified, 1);
  hover(95);
  EXPECT_EQ(notified, 2);
  EXPECT_NE(w.window().cursor_style(), dore::CursorStyle::PointingHand);
}

TEST(RichTextMouse, DraggingAsksForTheDraggedEndToBeScrolledIntoView) {
  RichTextWindow w("alpha\n\nbeta\n\ngamma");
  w.press(15, 10);
  w.frame();
  // Each paragraph break takes one rich offset: "alpha" 0..5, "beta" 6..10, "gamma" from 11, and
  // two characters in gives 13.
  w.move(25, 50, true);  // the third paragraph, at offset 13 ("ga|mma")
  w.frame();
  std::optional<dore::Bounds<dore::Pixels>> strip = w.window().take_autoscroll_request();
  ASSERT_TRUE(strip);
  // Given as origin and size. The caret is at x = 20, y = 40 with height 20, so the strip starts
  // at 20 - 1 = 19 and 40 - 60 = -20, and is 2 wide and 120 high.
  EXPECT_EQ(*strip, (dore::Bounds<dore::Pixels>{{dore::px(19), dore::px(-20)}, {dore::px(2), dore::px(120)}}));
  w.release(25, 50);
  EXPECT_EQ(w.selection(), range(1, 13));
}

}  // namespace
}  // namespace headless::rich_text
