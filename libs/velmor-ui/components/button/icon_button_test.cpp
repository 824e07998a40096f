#include "velmor-ui/components/button/icon_button.h"

#include <gtest/gtest.h>

#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::button {
namespace {

TEST(VelmorUIIconButton, TheIconIsLucideAndTheExtraStyleWinsOverTheLook) {
  EXPECT_EQ(lucide_icon_path("Play"), "lucide-icons/play.svg");
  EXPECT_EQ(lucide_icon_path("ChevronDown"), "lucide-icons/chevron-down.svg");
  dore::StyleRefinement extra;
  extra.min_size.height = dore::Length::pixels(50);
  theme::Theme theme = test::velmor_theme();
  headless::button::Button b =
      icon_button(headless::button::Button(dore::ElementId::integer(1)), "Pause", extra, theme);
  dore::StyleRefinement s = headless::composed(b.style);
  EXPECT_EQ(s.min_size.height, dore::Length::pixels(50));
  EXPECT_EQ(s.background, dore::Background(theme.color_theme().variant_color(theme::ColorVariant::Muted)));
}

}  // namespace
}  // namespace velmor_ui::button
