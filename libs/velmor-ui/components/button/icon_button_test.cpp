/*
 * Builds icon buttons at three size settings and inspects the returned record, without opening a
 * window. Each pass checks the child element first and then the style left once the record's list
 * of steps is composed into one.
 */
#include "velmor-ui/components/button/icon_button.h"

#include <gtest/gtest.h>

#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::button {
namespace {

// The lucide icon is drawn at the button's text size, and the extra style wins over the look.
TEST(VelmorUIIconButton, TheIconIsLucideAtTheTextSizeAndTheExtraStyleWinsOverTheLook) {
  dore::StyleRefinement extra;
  extra.min_size.height = dore::Length::pixels(50);
  theme::Theme theme = test::velmor_theme();
  struct Case {
    std::uint8_t size;
    float icon;
  };
  for (const Case& c : {Case{0, 12}, Case{1, 14}, Case{3, 20}}) {
    // The cast makes the size print as a number; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    headless::button::Button record(dore::ElementId::integer(1));
    record.settings.size = c.size;
    headless::button::Button b = icon_button(std::move(record), lucide_icons::LucideIcon::Pause, extra, theme);
    // Stops the test here if there is no child, since the next line indexes the list.
    ASSERT_EQ(b.children.size(), 1u);
    const dore::Svg* icon = b.children[0].downcast<dore::Svg>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->interactivity.styles.base_style.size.width, dore::Length::pixels(c.icon));
    EXPECT_EQ(icon->interactivity.styles.base_style.size.height, dore::Length::pixels(c.icon));
    dore::StyleRefinement s = headless::composed(b.style);
    EXPECT_EQ(s.min_size.height, dore::Length::pixels(50));
    // The extra style sets only a minimum height, so the look's background must still show through
    // beside it.
    EXPECT_EQ(s.background, dore::Background(theme.color_theme().variant_color(theme::ColorVariant::Muted)));
  }
}

}  // namespace
}  // namespace velmor_ui::button
