/*
 * Drives animated elements with a hand-moved clock and checks the eased progress, the completions
 * and the number of renders. AnimationFixture builds a new element at each render and records what
 * its callbacks receive, so only the element state stored under the constant id links one frame to
 * the next. The last test uses a leaf with a base style instead and reads the blended width from
 * its bounds.
 */
#include "dore/animation/animable_element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using namespace std::chrono_literals;
using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;

// A leaf with a base style, as the containers that components animate have.
struct StyledLeaf {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  StyleRefinement base;
  // Called at every prepaint without a check, so it must hold a function; an empty std::function
  // throws when called.
  std::function<void(Bounds<Pixels>)> seen;

  StyleRefinement& base_style_mut() { return base; }
  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    // The blended base style reaches layout here, which is how a transition shows up in the bounds
    // passed to prepaint.
    return {window.request_leaf_layout(Style{}.refined(base)), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, Window&,
                         App&) {
    seen(bounds);
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {}
};

// A view whose element animates a probe and records each eased progress and each completion.
struct AnimationFixture {
  // The render callback captures this, so a fixture must stay at the address where it was
  // constructed.
  explicit AnimationFixture(Animation animation)
      : fx([this, animation](Window&, App&) -> AnyElement {
          // Rendering a plain probe instead leaves the animated element out of that frame.
          if (!shown) return into_any_element(Probe{"gone", log});
          Animation copy = animation;
          return into_any_element(AnimableElement<Probe>(ElementId::name(SharedString::from_static("fade")),
                                                         Probe{"child", log}, std::move(copy))
                                      .with_animator([this](Probe child, float eased, Window&, App&) {
                                        progress.push_back(eased);
                                        return child;
                                      })
                                      .on_complete([this](Probe&, Window&, App&) { ++completions; }));
        }) {}

  // The clock moves before the frame, so the frame measures progress at the new time. If no frame
  // was asked for, nothing renders and nothing is recorded.
  void advance(std::chrono::nanoseconds by) {
    fx.platform->dispatcher().advance_clock(by);
    fx.frame();
  }
  // A frame that renders whether or not the element asked for one.
  void redraw() {
    fx.window->refresh();
    fx.frame();
  }

  bool shown = true;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::vector<float> progress;
  int completions = 0;
  // Declared last because its construction already renders the frame at 0 ms, which reads shown
  // and log and appends to progress; those fields must be initialised by then.
  WindowFixture fx;
};

Animation ms150() { return Animation{}.with_duration(150ms); }

TEST(AnimableElement, ProgressRisesOverFramesAndCompletesOnce) {
  AnimationFixture a(ms150());
  for (int i = 0; i < 12; ++i) a.advance(16ms);
  // Frames at 0, 16, ..., 144 ms run; the one at 160 ms finishes with 1.0; none is asked for after.
  ASSERT_EQ(a.progress.size(), 11u);
  // Frame i runs at i * 16 ms, so the last one checked, i = 9 at 144 ms, gives 0.96.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(a.progress[i], i * 16 / 150.0f, 1e-5f) << i;
  EXPECT_EQ(a.progress.back(), 1.0f);
  EXPECT_EQ(a.completions, 1);
  // One render at construction plus ten from advances; the last two of the twelve advances render
  // nothing.
  EXPECT_EQ(a.fx.renders(), 11);
  // Later layouts keep the final state and do not complete again.
  a.redraw();
  a.redraw();
  EXPECT_EQ(a.progress.back(), 1.0f);
  EXPECT_EQ(a.completions, 1);
  EXPECT_EQ(a.fx.renders(), 13);
}

TEST(AnimableElement, ExactlyTheDurationIsNotYetTheEnd) {
  AnimationFixture a(ms150());
  a.advance(150ms);
  // Progress is 1.0 both here and in the finishing frame, so only the completion count tells the
  // two apart.
  EXPECT_EQ(a.progress.back(), 1.0f);
  EXPECT_EQ(a.completions, 0);
  a.advance(1ms);
  EXPECT_EQ(a.completions, 1);
}

TEST(AnimableElement, WithoutADurationTheChildIsShownAsItIs) {
  AnimationFixture a(Animation{});
  a.advance(16ms);
  a.advance(1s);
  EXPECT_TRUE(a.progress.empty());
  EXPECT_EQ(a.completions, 0);
  // The single render is the one made at construction.
  EXPECT_EQ(a.fx.renders(), 1) << "no frame requested";
  EXPECT_THAT(a.log->phases, ::testing::Contains("paint child"));
}

TEST(AnimableElement, RepeatingAnimationsWrapOrRunBack) {
  AnimationFixture wrap(ms150().repeating());
  // 225 / 150 is 1.5, which wraps to 0.5; the later step to 330 ms gives 2.2 and so 0.2.
  wrap.advance(225ms);
  EXPECT_NEAR(wrap.progress.back(), 0.5f, 1e-5f);
  wrap.advance(75ms);
  EXPECT_NEAR(wrap.progress.back(), 0.0f, 1e-5f) << "t = 2.0 wraps to its fractional part";
  wrap.advance(30ms);
  EXPECT_NEAR(wrap.progress.back(), 0.2f, 1e-5f);
  EXPECT_EQ(wrap.completions, 0);
  int renders = wrap.fx.renders();
  wrap.advance(16ms);
  EXPECT_EQ(wrap.fx.renders(), renders + 1) << "frames are asked for as long as it is rendered";

  AnimationFixture back(ms150().repeating().alternating());
  // At 225 ms, 1.5 folds back to 0.5. At 300 ms a whole forth and back is over, so 315 ms is 0.1
  // into the next run forth.
  back.advance(225ms);
  EXPECT_NEAR(back.progress.back(), 0.5f, 1e-5f) << "half way back";
  back.advance(75ms);
  EXPECT_NEAR(back.progress.back(), 0.0f, 1e-5f);
  back.advance(15ms);
  EXPECT_NEAR(back.progress.back(), 0.1f, 1e-5f);
}

TEST(AnimableElement, AnElementMissingAFrameStartsAgain) {
  AnimationFixture a(ms150());
  a.advance(100ms);
  EXPECT_NEAR(a.progress.back(), 100 / 150.0f, 1e-5f);
  a.shown = false;
  a.redraw();
  a.shown = true;
  a.advance(50ms);
  a.redraw();
  // The clock has stood at 150 ms since the element came back, so its new start equals now. Had
  // the old start survived, progress would be 150 / 150 = 1.
  EXPECT_EQ(a.progress.back(), 0.0f);
  a.advance(200ms);
  EXPECT_EQ(a.completions, 1);
  // A fresh run completes again.
  a.shown = false;
  a.redraw();
  a.shown = true;
  a.redraw();
  a.advance(200ms);
  // The completed flag is stored beside the start, so losing the state clears both and lets the
  // callback run again.
  EXPECT_EQ(a.completions, 2);
}

TEST(AnimableElement, EasingChangesTheValueNotTheTiming) {
  AnimationFixture a(ms150().with_easing([](float t) { return t * t * t; }));
  a.advance(75ms);
  // Half the duration gives t = 0.5, and 0.5 cubed is 0.125. The end is still decided from the
  // time before easing, hence no completion at 150 ms and one at 151 ms.
  EXPECT_NEAR(a.progress.back(), 0.125f, 1e-5f);
  a.advance(75ms);
  EXPECT_EQ(a.completions, 0);
  a.advance(1ms);
  EXPECT_EQ(a.completions, 1);
}

TEST(AnimableElement, AStyleTransitionBlendsIntoTheChildsBaseStyle) {
  std::vector<float> widths;
  WindowFixture fx([&](Window&, App&) {
    StyleRefinement from, to;
    from.size.width = Length::pixels(0);
    from.size.height = Length::pixels(10);
    to.size.width = Length::pixels(100);
    to.size.height = Length::pixels(10);
    StyledLeaf leaf{{}, [&](Bounds<Pixels> bounds) { widths.push_back(bounds.size.width.value); }};
    return into_any_element(
        AnimableElement<StyledLeaf>(ElementId::integer(1), std::move(leaf), ms150()).with_style_transition(from, to));
  });
  fx.platform->dispatcher().advance_clock(75ms);
  fx.frame();
  // One width comes from the frame at construction, at 0 ms, and one from the frame at 75 ms.
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths[0], 0);
  // Linear easing gives 0.5 at 75 of 150 ms, half way between widths 0 and 100.
  EXPECT_NEAR(widths[1], 50, 0.5f);
}

}  // namespace
}  // namespace dore
