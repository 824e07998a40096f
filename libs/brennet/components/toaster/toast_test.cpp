/*
 * Checks the toast's container style as plain values in both modes, then in a toaster drawn in a
 * window. The second test keeps a pointer to the toast's shared state, lets some time pass, and
 * reads what rendering left there, namely the style list and the close button, along with the
 * drawn quads.
 */
#include "brennet/components/toaster/toast.h"

#include <gtest/gtest.h>

#include <chrono>

#include "brennet/test_support/brennet_theme.h"
#include "headless/components/button/button.h"
#include "headless/components/toaster/toaster.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::toaster {
namespace {

using namespace std::chrono_literals;
using headless::toaster::ToastState;

const theme::Theme& light() { return test::light_theme(); }

TEST(BrennetToast, ContainerInBothModes) {
  dore::StyleRefinement s = toast_container_style(light());
  EXPECT_EQ(s.size.width, dore::Length::rems(20));
  EXPECT_EQ(s.padding.top, dore::RelativeLength::rems(0.5f));
  EXPECT_EQ(s.padding.left, dore::RelativeLength::rems(1));
  EXPECT_EQ(s.border_widths.right, dore::FixedLength::pixels(1));
  EXPECT_FALSE(s.border_color);
  EXPECT_EQ(s.corner_radii.top_left, dore::FixedLength::pixels(8));
  EXPECT_EQ(s.background, dore::Background(dore::Hsla::white()));
  EXPECT_EQ(s.box_shadow, light().palette.shadows()[2]);
  // The shared light theme is const, so the mode is switched on a copy.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  dore::StyleRefinement d = toast_container_style(dark);
  EXPECT_EQ(d.background, dore::Background(headless::test::solid("Slate", 2, headless::test::Mode::Dark)));
  EXPECT_EQ(d.box_shadow, dark.palette.shadows()[2]);
  // The line above compares with the dark palette itself and would pass even if the mode left the
  // shadows alone; this one proves that they change.
  EXPECT_NE(d.box_shadow, s.box_shadow);
}

// Toasts shown in a real toaster: 20 rem wide, white, with one container layer however often
// they render; a toast without a time-out is given a Ghost close button even without an icon.
TEST(BrennetToast, AShownToastHasTheContainerAndAGhostCloseButton) {
  std::optional<dore::Entity<headless::toaster::Toaster<Toast>>> toaster;
  headless::test::OverlayWindow w(
      [&](dore::Window&, dore::App& app) {
        // The builder runs for every draw, so the toaster is made only the first time; a new one
        // would not hold the toast added below.
        if (!toaster)
          toaster = headless::toaster::Toaster<Toast>::create(headless::toaster::ToasterPosition::TopRight, app);
        return dore::into_any_element(dore::div().size(600, 300).child(dore::AnyView::from(*toaster)));
      },
      {dore::px(600), dore::px(300)});
  std::shared_ptr<ToastState> state;
  w.in_window([&](dore::Window&, dore::App& app) {
    state = std::make_shared<ToastState>();
    state->renderer =
        app.new_entity<headless::toaster::ToastElementRenderer>(headless::toaster::ToastElementRenderer{});
    state->content = std::make_shared<const ToastState::Content>(
        [](dore::App&) { return dore::into_any_element(dore::div().size(100, 20)); });
    // The plain toast is created on the shared state and wrapped by the styled one, which is how
    // the test can see what the wrapper changes.
    dore::Entity<headless::toaster::Toast> plain = headless::toaster::Toast::create(state, app);
    headless::toaster::Toaster<Toast>::add_toast(*toaster, Toast::create(plain, nullptr, app), app);
  });
  w.frame();
  // Time moves on in two steps so that the toast is drawn after its start, not just on its first
  // frame.
  w.advance(200ms);
  w.advance(200ms);
  ASSERT_TRUE(state->refinements);
  EXPECT_EQ(state->refinements->size(), 1u);
  const dore::Quad* box = nullptr;
  for (const dore::Quad& quad : w.scene().quads()) {
    // 20 rem at 16 px is 320 px. The pointer refers to a quad of the current scene, so it must be
    // used before the window draws again.
    if (quad.fill.color == dore::Hsla::white() && quad.bounds.size.width.value == 320) box = &quad;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->corner_radii.top_left.value, 8);
  ASSERT_TRUE(state->close_icon);
  // The state holds a function that builds the button. The element it returns is kept in a local
  // because the record pointer below points into it.
  dore::AnyElement close = (*state->close_icon)();
  const auto* record = close.downcast<headless::button::Button>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->settings.variant, headless::button::ButtonVariant::Ghost);
  EXPECT_EQ(record->settings.size, 1);
  EXPECT_TRUE(record->children.empty());
  // Ghost: no fill at rest, gray a3 when hovered.
  EXPECT_FALSE(headless::composed(record->style).background);
  EXPECT_EQ(headless::composed(record->hover_style).background, dore::Background(headless::test::alpha("Slate", 3)));
}

}  // namespace
}  // namespace brennet::toaster
