// The sidebar animator in a window of the test platform, driven by the toggle, by drags of the
// sidebar's edge and by the virtual clock.
#include "vantrel-ui/components/sidebar_animator/sidebar_animator.h"

#include <gtest/gtest.h>

#include "headless/components/animator/easing.h"
#include "headless/test_support/overlay_window.h"

namespace vantrel_ui::sidebar_animator {
namespace {

using dore::px;
using namespace std::chrono_literals;

dore::ElementId name(const char* text) { return dore::ElementId::name(dore::SharedString::from_static(text)); }

// A 1000 x 200 window: the sidebar beside a flexible content panel.
struct SidebarWindow {
  explicit SidebarWindow(std::optional<float> initial_width, bool collapsed = false)
      : window(
            [this, initial_width, collapsed](dore::Window& w, dore::App& app) {
              if (!animator) animator = sidebar_animator_renderer(name("animator_key"), w, app);
              if (!resizer)
                resizer = app.new_entity<headless::resizer::ResizerRenderer>(headless::resizer::ResizerRenderer{});
              headless::resizer::Resizable sidebar(name("Sidebar"));
              sidebar.min_size = 0.0f;
              headless::resizer::Resizable content(name("Content"));
              content.flexible = true;
              SidebarAnimator d(name("SidebarAnimator"), name("Sidebar"));
              d.panels.push_back(std::move(sidebar));
              d.panels.push_back(std::move(content));
              d.initial_width = initial_width;
              d.collapsed = collapsed;
              d.animator_renderer = animator;
              d.resizer_renderer = resizer;
              return sidebar_animator(std::move(d), w, app);
            },
            {px(1000), px(200)}) {
    window.redraw();
  }
  float width() {
    auto size = headless::resizer::Resizer::panel_size(window.app->read(*resizer), name("Sidebar"), *window.app);
    return size && *size ? **size : -1.0f;
  }
  void toggle() {
    window.in_window([&](dore::Window&, dore::App& app) { toggle_sidebar(app, *animator); });
    window.redraw();
  }
  // Plays the running step to its end.
  void finish() {
    for (int i = 0; i < 30; ++i) {
      window.advance(10ms);
      window.redraw();
    }
  }
  void drag_edge(float from, float to) {
    window.down(from, 100);
    // The first move starts the drag, the next ones move the edge.
    window.move(from - 20, 100, dore::MouseButton::left());
    window.move(to, 100, dore::MouseButton::left());
    window.up(to, 100);
    window.redraw();
  }

  std::optional<SidebarAnimatorRendererEntity> animator;
  std::optional<dore::Entity<headless::resizer::ResizerRenderer>> resizer;
  headless::test::OverlayWindow window;
};

TEST(SidebarAnimator, EasedProgress) {
  EXPECT_FLOAT_EQ(headless::animator::ease_in_out_quad(0.25f), 0.125f);
  EXPECT_FLOAT_EQ(headless::animator::ease_in_out_quad(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(headless::animator::ease_in_out_quad(0.75f), 0.875f);
}

TEST(SidebarAnimator, ToggleFoldsOverAQuarterSecondAndBringsTheWidthBack) {
  SidebarWindow s(300.0f);
  EXPECT_FLOAT_EQ(s.width(), 300.0f);
  s.toggle();
  s.window.advance(125ms);
  s.window.redraw();
  EXPECT_NEAR(s.width(), 150.0f, 1.0f);
  s.finish();
  EXPECT_FLOAT_EQ(s.width(), 0.0f);
  s.toggle();
  s.finish();
  EXPECT_FLOAT_EQ(s.width(), 300.0f);
}

TEST(SidebarAnimator, ADraggedWidthIsRememberedFromAHundredPixels) {
  struct Case {
    float release;
    float after_fold_and_expand;
  };
  // Released at 150 or exactly 100 the width is kept; released at 80 the sidebar folds, and the
  // next toggle expands it to the width remembered before (300).
  for (const Case& c : {Case{150, 150}, Case{100, 100}, Case{80, 300}}) {
    SCOPED_TRACE(c.release);
    SidebarWindow s(300.0f);
    s.drag_edge(299, c.release);
    if (c.release >= 100) {
      EXPECT_NEAR(s.width(), c.release, 1.0f);
      s.toggle();
    }
    s.finish();
    EXPECT_FLOAT_EQ(s.width(), 0.0f);
    s.toggle();
    s.finish();
    EXPECT_NEAR(s.width(), c.after_fold_and_expand, 1.0f);
  }
}

TEST(SidebarAnimator, ACollapsedStartShowsNoSidebarUntilToggled) {
  SidebarWindow s(240.0f, true);
  EXPECT_FLOAT_EQ(s.width(), 0.0f);
  s.toggle();
  s.finish();
  EXPECT_FLOAT_EQ(s.width(), 240.0f);
}

TEST(SidebarAnimator, WithoutAnInitialWidthNothingIsRememberedUntilADrag) {
  SidebarWindow s(std::nullopt);
  EXPECT_FLOAT_EQ(s.width(), 0.0f);
}

}  // namespace
}  // namespace vantrel_ui::sidebar_animator
