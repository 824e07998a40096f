/*
 * Tests the checkbox through a window that rebuilds it for every frame, as a styled set would.
 * Each state gets its own fill colour, and the tests read the state back by searching the painted
 * quads for that colour. Input goes in as clicks and keys, and time is advanced by hand to sample
 * the fade.
 */
#include "headless/components/checkbox/checkbox.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::checkbox {
namespace {

using namespace std::chrono_literals;

// The colours differ in hue alone and are fully opaque, so a quad can be matched by exact
// comparison once its alpha is set to 1.
const dore::Hsla kChecked{0.2f, 1, 0.5f, 1};
const dore::Hsla kUnchecked{0.4f, 1, 0.5f, 1};
const dore::Hsla kIntermediate{0.6f, 1, 0.5f, 1};
const dore::Hsla kMark{0.8f, 1, 0.5f, 1};

StyleList fill(dore::Hsla colour) {
  return std::vector<dore::StyleFunction>{[colour](dore::StyleRefinement style) {
    style.background = dore::Background{colour};
    return style;
  }};
}

// A 20 by 20 checkbox at the top left, its state shown by its fill, built anew every frame.
struct CheckboxWindow {
  explicit CheckboxWindow(std::function<void(Checkbox&)> configure = {})
      : w([this, configure](dore::Window&, dore::App& app) {
          // The focus handle is created in the first build and reused later, so focus given by a
          // test still belongs to the checkbox built in the next frame.
          if (!focus) focus = app.focus_handle();
          Checkbox box(dore::ElementId::name(dore::SharedString::from_static("check")));
          box.inner() = std::move(box.inner()).size(20, 20).track_focus(*focus);
          box.checked_style = fill(kChecked);
          box.unchecked_style = fill(kUnchecked);
          box.intermediate_style = fill(kIntermediate);
          if (configure) configure(box);
          return dore::into_any_element(std::move(box));
        }) {
    w.move(300, 250);
  }

  // The alpha is left out of the comparison but kept in the result: a mark at half opacity still
  // matches `kMark` and comes back with an alpha of 0.5. The result is empty when no quad has the
  // colour.
  std::optional<dore::Hsla> fill_of(const dore::Hsla& colour) const {
    for (const dore::Quad& quad : w.scene().quads()) {
      dore::Hsla opaque = quad.fill.color;
      opaque.a = 1;
      if (opaque == colour) return quad.fill.color;
    }
    return std::nullopt;
  }
  // The state the checkbox shows.
  std::optional<CheckboxState> shown() const {
    if (fill_of(kChecked)) return CheckboxState::Checked;
    if (fill_of(kUnchecked)) return CheckboxState::Unchecked;
    if (fill_of(kIntermediate)) return CheckboxState::Intermediate;
    return std::nullopt;
  }

  // Declared before `w` because members are constructed in this order and the builder given to `w`
  // uses `focus`.
  std::optional<dore::FocusHandle> focus;
  test::OverlayWindow w;
};

TEST(Checkbox, ClicksFollowTheToggleRuleFromWhereverItStarts) {
  struct Case {
    std::optional<CheckboxState> initial;
    std::vector<CheckboxState> after_clicks;
  };
  using S = CheckboxState;
  for (const Case& c : std::vector<Case>{{S::Intermediate, {S::Checked, S::Unchecked, S::Checked}},
                                         {std::nullopt, {S::Checked, S::Unchecked}},
                                         {S::Checked, {S::Unchecked, S::Checked}}}) {
    // The builder sets `initial_state` again in every frame. Starting from Intermediate, the
    // clicks must still give Checked, Unchecked, Checked, so the state stored by a click has to
    // win over it.
    CheckboxWindow b([&](Checkbox& box) { box.initial_state = c.initial; });
    EXPECT_EQ(b.shown(), c.initial.value_or(S::Unchecked));
    for (CheckboxState expected : c.after_clicks) {
      b.w.click(10, 10);
      EXPECT_EQ(b.shown(), expected) << "the builder's initial state no longer counts";
    }
  }
}

TEST(Checkbox, ADisabledCheckboxAndOneWhoseToggleKeepsItsStateNeverChange) {
  CheckboxWindow disabled([](Checkbox& box) { box.disabled = true; });
  disabled.w.click(10, 10);
  EXPECT_EQ(disabled.shown(), CheckboxState::Unchecked);
  CheckboxWindow kept([](Checkbox& box) {
    box.on_toggle = std::make_shared<const Checkbox::OnToggle>(
        [](CheckboxState state, dore::Window&, dore::App&) { return state; });
  });
  // The first click stores Unchecked as the renderer's own state, and the second starts from that
  // stored value.
  kept.w.click(10, 10);
  kept.w.click(10, 10);
  EXPECT_EQ(kept.shown(), CheckboxState::Unchecked);
}

// A key on the focused checkbox redraws nothing by itself: the toggle's own notification does.
TEST(Checkbox, SpaceOnTheFocusedCheckboxShowsTheNewStateAtOnce) {
  CheckboxWindow b;
  // `b.focus` has a value here only if the builder has already run.
  b.w.in_window([&](dore::Window& window, dore::App&) { window.focus(b.focus->id()); });
  b.w.frame();
  b.w.key("space");
  EXPECT_EQ(b.shown(), CheckboxState::Checked);
}

TEST(Checkbox, TheMarkFadesInOverAHundredAndFiftyMillisecondsAndShowsEveryFrame) {
  CheckboxWindow b([](Checkbox& box) {
    box.checked_indicator = std::make_shared<const Checkbox::Indicator>(
        [] { return dore::into_any_element(dore::div().size(10, 10).bg(kMark)); });
  });
  EXPECT_FALSE(b.fill_of(kMark)) << "no mark while unchecked";
  b.w.click(10, 10);
  // At the start of the fade the mark is transparent but must still be among the painted quads, as
  // the optional is dereferenced.
  EXPECT_FLOAT_EQ(b.fill_of(kMark)->a, 0.0f);
  b.w.advance(75ms);
  EXPECT_FLOAT_EQ(b.fill_of(kMark)->a, 0.5f);
  // The total is now 75 + 80 = 155 ms, past the 150 ms of the fade, so the opacity must stop at 1.
  b.w.advance(80ms);
  EXPECT_FLOAT_EQ(b.fill_of(kMark)->a, 1.0f);
  // Each redraw builds a new mark, yet the finished fade must not start over.
  b.w.redraw();
  b.w.redraw();
  EXPECT_FLOAT_EQ(b.fill_of(kMark)->a, 1.0f);
}

TEST(Checkbox, WithoutIndicatorsTheStateStylesStillShowIt) {
  CheckboxWindow b;
  EXPECT_EQ(b.shown(), CheckboxState::Unchecked);
  b.w.click(10, 10);
  EXPECT_EQ(b.shown(), CheckboxState::Checked);
}

TEST(Checkbox, StateNamesAndTheDefaultRule) {
  EXPECT_EQ(name_of(CheckboxState::Intermediate), "Intermediate");
  EXPECT_EQ(toggled(CheckboxState::Checked), CheckboxState::Unchecked);
  EXPECT_EQ(toggled(CheckboxState::Unchecked), CheckboxState::Checked);
  EXPECT_EQ(toggled(CheckboxState::Intermediate), CheckboxState::Checked);
}

}  // namespace
}  // namespace headless::checkbox
