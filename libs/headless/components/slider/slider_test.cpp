/*
 * Drives sliders in a test window with presses, moves and redraws, and checks the values they
 * store and report. SliderWindow makes the sliders in the window's build function, lets a test
 * adjust each one, and collects the renderers and the reported values; the tests then read
 * value(), thumb_offset() and track_bounds from the renderer. Input needs a laid-out track, so the
 * constructor redraws before a test begins. Two tests also use a bare SliderRenderer with bounds
 * set by hand.
 */
#include "headless/components/slider/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "dore/test_support/element_bounds.h"
#include "headless/test_support/overlay_window.h"

namespace headless::slider {
namespace {

using dore::px;

// Wraps a setter that edits a style in place as a list of one style step, which takes a style and
// returns it.
StyleList style_of(std::function<void(dore::StyleRefinement&)> set) {
  return std::vector<dore::StyleFunction>{[set](dore::StyleRefinement style) {
    set(style);
    return style;
  }};
}

// Sliders 200 px long, each in a row 20 high (a vertical one in a column 20 wide and 200 high),
// one under the other; the track is 4 px thick and the thumb 10 by 10. The window keeps each
// slider's renderer; the test reads them in the order they were made.
struct SliderWindow {
  explicit SliderWindow(std::function<void(Slider&)> configure, int count = 1)
      : made_(std::make_shared<std::vector<dore::Entity<SliderRenderer>>>()),
        w([this, configure, count](dore::Window&, dore::App& app) {
          // The observer is added once, on the first build and before a slider can ask for its
          // renderer. Adding it at each build would list later renderers more than once.
          if (!watching_) {
            watching_ = app.observe_new<SliderRenderer>([made = made_](dore::Entity<SliderRenderer> r,
                                                                       std::optional<dore::AnyWindowHandle>,
                                                                       dore::App&) { made->push_back(std::move(r)); });
          }
          dore::Div all = dore::div().flex_col();
          for (int i = 0; i < count; ++i) {
            Slider slider(dore::ElementId::integer(static_cast<std::uint64_t>(i)));
            slider.on_change = std::vector<std::shared_ptr<const Slider::OnChange>>{
                std::make_shared<const Slider::OnChange>([this, i](float v, dore::App&) { changes[i].push_back(v); })};
            slider.thumb_style =
                style_of([](dore::StyleRefinement& s) { s.size.width = s.size.height = dore::Length::pixels(10); });
            // Runs after the defaults above, so a test can replace the thumb style or the
            // callback. The track style is set afterwards because it depends on the direction the
            // test chose, and so replaces one set here.
            configure(slider);
            // Read now, as the slider is moved into its row below.
            bool horizontal = slider.horizontal;
            slider.track_style = style_of([horizontal](dore::StyleRefinement& s) {
              s.size.width = horizontal ? dore::Length::fraction_of(1) : dore::Length::pixels(4);
              s.size.height = horizontal ? dore::Length::pixels(4) : dore::Length::fraction_of(1);
            });
            if (!horizontal) {
              slider.style = style_of([](dore::StyleRefinement& s) { s.size.height = dore::Length::fraction_of(1); });
            }
            dore::Div row = horizontal ? dore::div().flex().size(200, 20) : dore::div().flex().size(20, 200);
            all = std::move(all).child(std::move(row).child(std::move(slider)));
          }
          return dore::into_any_element(std::move(all));
        }) {
    // Parks the pointer away from the sliders, so that a test starts with none of them hovered.
    w.move(390, 290);
    w.redraw();  // the track's bounds, reported after the first layout
  }

  const SliderRenderer& r(int i = 0) const { return made_->at(static_cast<std::size_t>(i)).read(*w.app); }
  void press(float x, float y) {
    w.down(x, y);
    w.up(x, y);
    w.frame();
  }
  // The thumb's centre: its left edge is the offset less 8, its top 5 above the track.
  dore::Point<dore::Pixels> thumb(int i = 0) const {
    const SliderRenderer& renderer = r(i);
    // Half of the 10 px thumb is 5, so x is the offset - 8 + 5 and y is -5 + 5 from the track's
    // top. At the default value the offset is 100 and the centre lies 97 px along the track.
    return {px(renderer.track_bounds.origin.x.value + renderer.thumb_offset() - 3),
            px(renderer.track_bounds.origin.y.value)};
  }

  std::map<int, std::vector<float>> changes;

 private:
  std::shared_ptr<std::vector<dore::Entity<SliderRenderer>>> made_;
  std::optional<dore::Subscription> watching_;

 public:
  // Declared last, so `changes`, `made_` and `watching_` exist before the window can call the
  // build function, and the window is destroyed before them.
  test::OverlayWindow w;
};

TEST(Slider, APressOnTheTrackSetsTheSnappedClampedValue) {
  struct Case {
    const char* name;
    std::function<void(Slider&)> configure;
    float x, y;
    float expected;
  };
  auto vertical = [](Slider& s) { s.horizontal = false; };
  // Each result follows from the 200 px length. 68 is 0.34 and snaps to 0.3; 199 is 0.995 and
  // snaps to 1. In the last case 110 is 0.55 of a span of 20, so t is 21, 21 / 5 rounds to 4 and
  // the value is 20.
  for (const Case& c : std::vector<Case>{
           {"34 percent", [](Slider&) {}, 68, 2, 0.3f},
           {"beyond the end", [](Slider&) {}, 199, 2, 1.0f},
           {"at the start", [](Slider&) {}, 0, 2, 0.0f},
           {"reversed, at the left edge", [](Slider& s) { s.reversed = true; }, 0, 2, 1.0f},
           {"vertical, at the top", vertical, 10, 0, 1.0f},
           {"vertical, at the bottom", vertical, 10, 199, 0.0f},
           {"steps of 5 between 10 and 30",
            [](Slider& s) {
              s.min = 10;
              s.max = 30;
              s.step = 5;
            },
            110, 2, 20.0f},
       }) {
    SliderWindow s(c.configure);
    s.press(c.x, c.y);
    EXPECT_FLOAT_EQ(s.r().value(), c.expected) << c.name;
    ASSERT_EQ(s.changes[0].size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(s.changes[0][0], c.expected) << c.name;
  }
}

TEST(Slider, ThePressedValueEqualToTheLastIsStillReportedAndZeroIsPositive) {
  SliderWindow s([](Slider& slider) {
    slider.min = -1;
    slider.max = 1;
  });
  // 100 is halfway along, and halfway from -1 to 1 is 0.
  s.press(100, 2);
  s.press(100, 2);
  ASSERT_EQ(s.changes[0].size(), 2u);
  EXPECT_EQ(s.changes[0][1], 0.0f);
  // EXPECT_EQ takes -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(s.r().value()));
}

TEST(Slider, TheDefaultShowsUntilTheFirstPressAndTheThumbStandsForIt) {
  SliderWindow s([](Slider&) {});
  EXPECT_FLOAT_EQ(s.r().value(), 0.5f);
  // 0.5 of 200 px. The press at 20 below is 0.1 of the track, which is already a whole step, so
  // the thumb's offset is the pressed place itself.
  EXPECT_FLOAT_EQ(s.r().thumb_offset(), 100.0f);
  s.press(20, 2);
  EXPECT_FLOAT_EQ(s.r().value(), 0.1f);
  EXPECT_FLOAT_EQ(s.r().thumb_offset(), 20.0f);
}

// The thumb stands where the press that set the value was, whichever way the track runs: a
// vertical track has its maximum at the top (at the bottom when reversed), and so has its thumb.
TEST(Slider, TheThumbStandsWhereThePressPutTheValue) {
  struct Case {
    const char* name;
    bool horizontal, reversed;
    float expected;  // the value a press 30 percent along the track sets
  } cases[] = {
      {"horizontal", true, false, 0.3f},
      {"horizontal, reversed", true, true, 0.7f},
      {"vertical", false, false, 0.7f},
      {"vertical, reversed", false, true, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderWindow s([&c](Slider& slider) {
      slider.horizontal = c.horizontal;
      slider.reversed = c.reversed;
    });
    // Recording starts before the press, so that the redraw after it reports where the thumb now
    // stands.
    std::shared_ptr<dore::test::ElementBounds> bounds = dore::test::ElementBounds::record(*s.w.window);
    dore::Bounds<dore::Pixels> track = s.r().track_bounds;
    // The place is worked out from the reported bounds rather than fixed numbers, and lies on the
    // middle line across the track, so the press hits it in both directions.
    float along = (c.horizontal ? track.size.width : track.size.height).value * 0.3f;
    dore::Point<dore::Pixels> at = c.horizontal
                                       ? dore::Point<dore::Pixels>{track.origin.x + px(along), track.center().y}
                                       : dore::Point<dore::Pixels>{track.center().x, track.origin.y + px(along)};
    s.press(at.x.value, at.y.value);
    s.w.redraw();
    EXPECT_FLOAT_EQ(s.r().value(), c.expected);
    std::optional<dore::Bounds<dore::DeviceUnits>> thumb = bounds->of("Thumb");
    ASSERT_TRUE(thumb);
    // Compared with the pressed place along the track. The tolerance of 4 covers the 3 px shift to
    // either side and leaves 1 px for rounding.
    float centre = c.horizontal ? thumb->origin.x.value + thumb->size.width.value / 2
                                : thumb->origin.y.value + thumb->size.height.value / 2;
    // The thumb's margin puts its centre 3 px before the value's place.
    EXPECT_NEAR(centre, (c.horizontal ? at.x : at.y).value, 4.0f);
  }
}

TEST(Slider, DraggingTheThumbMovesTheValueOfThatSliderOnly) {
  SliderWindow s([](Slider&) {}, 2);
  dore::Point<dore::Pixels> at = s.thumb(0);
  s.w.down(at.x.value, at.y.value);
  s.w.move(150, 2, dore::MouseButton::left());
  // The listener sets a value only while a drag is active, so the move is repeated in case the
  // first one did no more than start the drag.
  s.w.move(150, 2, dore::MouseButton::left());
  s.w.up(150, 2);
  s.w.frame();
  // 150 is 0.75 of the track; 7.5 steps round up to 8, giving 0.8. The second slider's listener
  // sees the same drag but finds another renderer's id in the payload.
  EXPECT_FLOAT_EQ(s.r(0).value(), 0.8f);
  EXPECT_FLOAT_EQ(s.r(1).value(), 0.5f);
  EXPECT_TRUE(s.changes[1].empty());
}

TEST(Slider, ADisabledSliderTakesNoPressAndItsThumbDoesNotDrag) {
  SliderWindow s([](Slider& slider) { slider.disabled = true; });
  // On an enabled slider this press would set 0.1 and the moves below 0.8, so the unchanged
  // default shows that both ways in are closed.
  s.press(20, 2);
  dore::Point<dore::Pixels> at = s.thumb();
  s.w.down(at.x.value, at.y.value);
  s.w.move(150, 2, dore::MouseButton::left());
  s.w.move(160, 2, dore::MouseButton::left());
  s.w.up(160, 2);
  s.w.frame();
  EXPECT_FLOAT_EQ(s.r().value(), 0.5f);
  EXPECT_TRUE(s.changes[0].empty());
}

TEST(Slider, ATrackWithoutLengthTakesNoInputAndNoNaNIsEverMade) {
  // Neither length passes the "greater than 0" test, NaN because its comparisons are false. No
  // window is needed, since both methods read nothing but the renderer's own fields.
  for (float width : {0.0f, NAN}) {
    SliderRenderer renderer;
    renderer.track_bounds = {{px(0), px(0)}, {px(width), px(4)}};
    EXPECT_FALSE(renderer.value_at({px(10), px(2)}).has_value()) << width;
    EXPECT_EQ(renderer.thumb_offset(), 0.0f) << width;
  }
  // In a window: a track squeezed to nothing.
  SliderWindow s([](Slider&) {});
  s.w.rebuild([&](dore::Window&, dore::App&) {
    Slider slider(dore::ElementId::integer(0));
    // This slider does not come from SliderWindow's build function, so it gets its own callback
    // into the same list; the list staying empty proves that the press reported nothing.
    slider.on_change = std::vector<std::shared_ptr<const Slider::OnChange>>{
        std::make_shared<const Slider::OnChange>([&](float v, dore::App&) { s.changes[0].push_back(v); })};
    return dore::into_any_element(dore::div().flex().size(0, 20).child(std::move(slider)));
  });
  s.w.redraw();
  s.press(0, 2);
  EXPECT_TRUE(s.changes[0].empty());
  EXPECT_FALSE(std::isnan(s.r().value()));
}

TEST(Slider, AtMinEqualToMaxThePercentageIsZero) {
  SliderRenderer renderer;
  renderer.config.min = renderer.config.max = 3;
  renderer.track_bounds = {{px(0), px(0)}, {px(200), px(4)}};
  EXPECT_EQ(renderer.value(), 3.0f);
  EXPECT_EQ(renderer.percentage(), 0.0f);
  EXPECT_EQ(renderer.thumb_offset(), 0.0f);
  // The span is 0, so every place on the track gives 3, and the clamp to 3..3 makes the result
  // exact whatever the snapping rounds to.
  EXPECT_EQ(renderer.value_at({px(150), px(2)}), 3.0f);
}

}  // namespace
}  // namespace headless::slider
