/*
 * Drives a two-step animator inside a test window and checks the eased values its scenes receive.
 * WelcomeWindow rebuilds the animator element on each draw, while the current step lives in a
 * renderer entity that outlasts the draws. The scene callbacks log into the struct, and the tests
 * move the clock, then compare the log with the easing functions themselves. The curves also get a
 * direct test against fixed numbers.
 */
#include "headless/components/animator/animator.h"

#include <gtest/gtest.h>

#include "headless/components/animator/easing.h"
#include "headless/test_support/overlay_window.h"

namespace headless::animator {
namespace {

using dore::px;

enum class Welcome { High, Low };

TEST(AnimatorEasing, TheCurvesOfTheSystemsAnimators) {
  // 1 - cos(pi / 4) = 1 - 0.7071068.
  EXPECT_FLOAT_EQ(ease_in_sine(0.5f), 0.2928932f);
  EXPECT_FLOAT_EQ(ease_in_sine(1.0f), 1.0f);
  // The two inputs take different branches: 0.25 gives 2 * 0.0625 = 0.125, and 0.75 gives q = 0.5
  // and 1 - 0.25 / 2 = 0.875.
  EXPECT_FLOAT_EQ(ease_in_out_quad(0.25f), 0.125f);
  EXPECT_FLOAT_EQ(ease_in_out_quad(0.75f), 0.875f);
  EXPECT_FLOAT_EQ(linear(0.3f), 0.3f);
}

// The welcome text's animator: High (no duration) then Low (500 ms), advancing by itself.
struct WelcomeWindow {
  // The callbacks capture `this`, so the object has to stay where it was constructed.
  WelcomeWindow()
      : window(
            [this](dore::Window&, dore::App&) {
              // The renderer is set only in the constructor body, so a draw made while the window
              // is being constructed gets an empty div.
              if (!renderer) return dore::into_any_element(dore::div());
              Animator<Welcome, dore::Div> animator(dore::ElementId::name(dore::SharedString::from_static("welcome")));
              // Logs the scene's name with the eased value and passes the div through unchanged.
              auto record = [this](const char* name) {
                return [this, name](dore::Div div, float eased, dore::Window&, dore::App&) {
                  seen.emplace_back(name, eased);
                  return div;
                };
              };
              return dore::into_any_element(
                  std::move(animator)
                      .renderer(renderer->downgrade())
                      .element(dore::div().size(10, 10))
                      .scene(Welcome::High, AnimatorScene<dore::Div>()
                                                .with_update(record("high"))
                                                .with_complete([this](dore::Div div, dore::Window&, dore::App&) {
                                                  ++completions;
                                                  return div;
                                                }))
                      .scene(Welcome::Low, AnimatorScene<dore::Div>()
                                               .with_duration(std::chrono::milliseconds(500))
                                               .with_easing(ease_in_sine)
                                               .with_update(record("low")))
                      .next_step([this](Welcome step, dore::App&) -> std::optional<Welcome> {
                        // Answering with the current step asks for that step again, whereas
                        // nullopt after Low ends the sequence.
                        if (restart) return step;
                        return step == Welcome::High ? std::optional(Welcome::Low) : std::nullopt;
                      })
                      .auto_next(true)
                      .initial_step(Welcome::High));
            },
            {px(100), px(100)}) {
    // Needs the window's app, so it can't go in the initializer list; the redraw then draws the
    // animator for the first time.
    renderer = window.app->new_entity<AnimatorRenderer<Welcome, dore::Div>>(AnimatorRenderer<Welcome, dore::Div>());
    window.redraw();
  }
  std::optional<Welcome> step() { return window.app->read(*renderer).animator_step; }

  // These fields stand before `window` because its draw callback uses them: they are initialized
  // before it and destroyed after it.
  std::vector<std::pair<std::string, float>> seen;
  int completions = 0;
  bool restart = false;
  std::optional<dore::Entity<AnimatorRenderer<Welcome, dore::Div>>> renderer;
  test::OverlayWindow window;
};

TEST(Animator, AStepWithoutDurationCompletesAtOnceAndTheNextRunsFrameByFrame) {
  WelcomeWindow w;
  ASSERT_FALSE(w.seen.empty());
  EXPECT_EQ(w.seen.front(), (std::pair<std::string, float>{"high", 1.0f}));
  EXPECT_EQ(w.completions, 1);
  // High finished during the constructor's redraw, so the automatic advance has already happened
  // here.
  EXPECT_EQ(w.step(), Welcome::Low);
  w.seen.clear();
  w.window.frame();  // the advance asked for this frame
  ASSERT_EQ(w.seen.size(), 1u);
  EXPECT_EQ(w.seen[0], (std::pair<std::string, float>{"low", 0.0f}));
  // 250 of 500 ms is a linear progress of 0.5.
  w.window.advance(std::chrono::milliseconds(250));
  EXPECT_FLOAT_EQ(w.seen.back().second, ease_in_sine(0.5f));
  // 250 + 400 = 650 ms, past the 500 ms duration.
  w.window.advance(std::chrono::milliseconds(400));
  // A late frame passes exactly 1, and once complete no frame is asked for.
  EXPECT_FLOAT_EQ(w.seen.back().second, 1.0f);
  // An unchanged log size shows that the frame did not run the scene's update.
  std::size_t count = w.seen.size();
  w.window.frame();
  EXPECT_EQ(w.seen.size(), count);
  EXPECT_EQ(w.step(), Welcome::Low);
  // Redrawn for another reason, the finished step shows its final look again.
  w.window.redraw();
  EXPECT_FLOAT_EQ(w.seen.back().second, 1.0f);
}

TEST(Animator, AStepFunctionThatNamesTheCurrentStepRestartsIt) {
  WelcomeWindow w;
  w.window.frame();
  // 300 of 500 ms leaves Low unfinished, so the restart below interrupts a running step.
  w.window.advance(std::chrono::milliseconds(300));
  w.restart = true;
  w.window.in_window([&](dore::Window&, dore::App& app) {
    app.update(*w.renderer, [&](auto& r, auto&) { EXPECT_EQ(r.next_step(app), Welcome::Low); });
  });
  // Without clearing, the value checked next could be one logged before the restart.
  w.seen.clear();
  w.window.redraw();
  EXPECT_FLOAT_EQ(w.seen.back().second, 0.0f);
  // The replay of the welcome text: reset, back to High, then on.
  w.restart = false;
  // Lets the restarted Low finish; `restart` is off by now, so its completion ends the sequence
  // instead of looping.
  w.window.advance(std::chrono::milliseconds(600));
  w.window.in_window([&](dore::Window&, dore::App& app) {
    app.update(*w.renderer, [&](auto& r, auto&) {
      r.reset_scenes();
      // Has to precede next_step, because the step function chooses from the current step: High
      // leads to Low, but Low would lead to nothing.
      r.animator_step = Welcome::High;
      EXPECT_EQ(r.next_step(app), Welcome::Low);
    });
  });
  // The caller redraws; the slide then runs again on its own frames.
  w.window.redraw();
  EXPECT_FLOAT_EQ(w.seen.back().second, 0.0f);
  w.window.advance(std::chrono::milliseconds(250));
  EXPECT_FLOAT_EQ(w.seen.back().second, ease_in_sine(0.5f));
}

}  // namespace
}  // namespace headless::animator
