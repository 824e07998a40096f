/*
 * Runs a dialog in a 400 by 300 test window, moves the clock by hand and checks what was drawn:
 * the panel's opacity and place, the backdrop's opacity, the layers left and how often the popover
 * reported its end. The clock steps are chosen around the 150 ms animation: 75 ms is half-way, and
 * a further 80 ms is just past the end. The last two tests check the step function by itself and a
 * dialog without a renderer.
 */
#include "headless/components/dialog/dialog_content.h"

#include <gtest/gtest.h>

#include "headless/test_support/modal_window.h"

namespace headless::dialog {
namespace {

using namespace std::chrono_literals;
using popover::PopoverAnchorType;

// A dialog 100 px wide whose box is 100 by 50: centred in the 400 by 300 window, its place is
// (150, 125).
struct DialogWindow : test::ModalWindow<DialogContent> {
  // The width reaches the anchor at render and centres the dialog, while white_panel sizes the box
  // itself; both are 100 so that the box fills the dialog's width.
  DialogWindow()
      : ModalWindow(
            [](popover::SharedPopoverContentState popover, dore::App& app) {
              auto state = std::make_shared<DialogContentState>();
              state->width = dore::RelativeLength::pixels(100);
              state->refinements = test::white_panel(100, 50);
              return DialogContent::create(std::move(state), std::move(popover), app);
            },
            PopoverAnchorType::Center) {}
  // Looks the panel up by its lightness, 1 for white, so it must be the only white quad in the
  // scene.
  float panel_y() const { return quad(1)->bounds.origin.y.value; }
};

TEST(DialogContent, SlidesDownTwoRemIntoPlaceWhileFadingIn) {
  DialogWindow d;
  d.open();
  EXPECT_EQ(d.quad(1)->bounds.origin.x.value, 150.0f);
  EXPECT_EQ(d.panel_alpha(), 0.0f);
  // Half of 150 ms, so t = 0.5: opacity 0.5, an inset of -1 rem, which is 16 px here, and the
  // backdrop at half of its full 0.3.
  d.w.advance(75ms);
  EXPECT_FLOAT_EQ(d.panel_alpha(), 0.5f);
  EXPECT_FLOAT_EQ(d.panel_y(), 125.0f - 16.0f);  // 1 rem above its place
  EXPECT_FLOAT_EQ(d.backdrop_alpha(), 0.15f);
  d.w.advance(80ms);
  EXPECT_FLOAT_EQ(d.panel_alpha(), 1.0f);
  EXPECT_FLOAT_EQ(d.panel_y(), 125.0f);
  EXPECT_TRUE(d.panel_focused());
  EXPECT_EQ(d.completions, 0) << "the end of the entrance reports nothing";
}

// The dismissal redraws at once: no other input is needed for the exit to play.
TEST(DialogContent, CancelPlaysTheExitDownwardsThenClosesOnceAndGivesTheFocusBack) {
  DialogWindow d;
  d.open();
  d.w.advance(200ms);
  d.dispatch<Cancel>();
  d.w.advance(75ms);
  EXPECT_FLOAT_EQ(d.panel_alpha(), 0.5f);
  EXPECT_FLOAT_EQ(d.panel_y(), 125.0f + 16.0f);  // 1 rem below its place
  d.w.advance(80ms);
  EXPECT_EQ(d.completions, 1);
  EXPECT_EQ(d.w.layer_count(), 0u);
  EXPECT_FALSE(d.quad(1).has_value());
  // Waits well beyond the exit to show that the completion is not reported a second time.
  d.w.advance(500ms);
  EXPECT_EQ(d.completions, 1);
  EXPECT_EQ(d.w.focused(), std::nullopt);
}

TEST(DialogContent, ADismissalDuringTheEntranceStartsTheExitFromFullOpacity) {
  DialogWindow d;
  d.open();
  d.w.advance(75ms);
  ASSERT_FLOAT_EQ(d.backdrop_alpha(), 0.15f);
  d.dispatch<Cancel>();
  // Drawn at once, the exit's first frame: the panel in place and opaque, the backdrop whole.
  EXPECT_FLOAT_EQ(d.panel_alpha(), 1.0f);
  EXPECT_FLOAT_EQ(d.panel_y(), 125.0f);
  EXPECT_FLOAT_EQ(d.backdrop_alpha(), 0.3f);
  d.w.advance(160ms);
  EXPECT_EQ(d.completions, 1);
}

TEST(DialogContent, AClickOnTheDimmedAreaDismissesAndOneOnTheBoxDoesNot) {
  DialogWindow d;
  d.open();
  d.w.advance(200ms);
  // The box covers x 150 to 250 and y 125 to 175, so this point is inside it and block_mouse keeps
  // the click from the backdrop.
  d.w.click(200, 150);  // on the box
  d.w.advance(200ms);
  EXPECT_EQ(d.w.layer_count(), 1u);
  d.w.click(20, 280);
  d.w.advance(200ms);
  EXPECT_EQ(d.completions, 1);
  EXPECT_EQ(d.w.layer_count(), 0u);
}

// Covers both ends and the middle of each direction. The entrance's end and the exit's start are
// the same step, {1, 0}, so dismissing a settled dialog causes no jump.
TEST(DialogContent, APanelStepMovesTwoRemAndFades) {
  struct Case {
    bool dismissing;
    float t;
    DialogPanelStep expected;
  };
  for (const Case& c : std::vector<Case>{{false, 0, {0, -2}},
                                         {false, 0.5f, {0.5f, -1}},
                                         {false, 1, {1, 0}},
                                         {true, 0, {1, 0}},
                                         {true, 0.5f, {0.5f, 1}},
                                         {true, 1, {0, 2}}}) {
    DialogPanelStep step = dialog_panel_step(c.dismissing, c.t);
    EXPECT_FLOAT_EQ(step.opacity, c.expected.opacity) << c.dismissing << " " << c.t;
    EXPECT_FLOAT_EQ(step.top_rems, c.expected.top_rems) << c.dismissing << " " << c.t;
  }
}

TEST(DialogContent, ADialogWhoseRendererIsGoneSubscribesToNothingAndDrawsNothing) {
  test::OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  popover::SharedPopoverContentState gone = popover::PopoverContentState::create(*w.app);
  // Dropping the owner ends the renderer, so the weak handle the dialog gets can no longer be
  // upgraded.
  gone->renderer_owner.reset();
  w.in_window([&](dore::Window& window, dore::App& app) {
    auto dialog = DialogContent::create(std::make_shared<DialogContentState>(), gone, app);
    // Pushed as a layer directly, since no popover is there to open it; render must then run and
    // return its empty element.
    dore::window_root(window).update(app, [&](dore::WindowRoot& root, dore::Context<dore::WindowRoot>& cx) {
      root.push_layer(dore::UniqueElementId(std::span<const dore::ElementId>()), dore::AnyView::from(dialog));
      cx.notify();
    });
  });
  w.frame();
  EXPECT_TRUE(w.scene().quads().empty());
}

}  // namespace
}  // namespace headless::dialog
