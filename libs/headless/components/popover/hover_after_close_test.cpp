// Hover after an overlay: the pointer rests on an element while a drawer covers it; once the
// drawer has closed, the element shows its hover style without the pointer having to move.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless/components/drawer/drawer_content.h"
#include "headless/test_support/modal_window.h"

namespace headless::popover {
namespace {

using namespace std::chrono_literals;

const dore::Hsla kHover = dore::Hsla{0.3f, 1.0f, 0.5f, 1.0f};

bool hover_drawn(const test::OverlayWindow& w) {
  const std::vector<dore::Quad>& quads = w.scene().quads();
  return std::any_of(quads.begin(), quads.end(), [](const dore::Quad& q) { return q.fill.color == kHover; });
}

TEST(HoverAfterClose, TheElementUnderTheRestingPointerIsHoveredOnceTheDrawerHasClosed) {
  // The target is a view of its own, as a title bar is: the window draws it again from the
  // frame before unless something tells it that it changed.
  std::optional<dore::Entity<dore::test::ProbeView>> target;
  test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    if (!target) {
      target = app.new_entity<dore::test::ProbeView>(dore::test::ProbeView{[](dore::Window&, dore::App&) {
        dore::StyleRefinement hover;
        hover.background = dore::Background{kHover};
        return dore::into_any_element(dore::div().id("target").size(50, 20).hover(std::move(hover)));
      }});
    }
    dore::Div place = dore::div().absolute_at(0, 100).child(dore::AnyView::from(*target));
    dore::AnyElement root = dore::into_any_element(
        PopoverRoot<drawer::DrawerContent>::new_drawer()
            .trigger(dore::div().id("trigger").size(50, 20))
            .content([](dore::Window&, dore::App& app) {
              auto state = std::make_shared<drawer::DrawerContentState>();
              state->refinements = test::white_panel(100, 300);
              return std::optional(drawer::DrawerContent::with_state(state, PopoverContentState::create(app), app));
            }));
    return dore::into_any_element(dore::div().size(400, 300).child(std::move(root)).child(std::move(place)));
  });
  w.click(10, 10);
  w.advance(300ms);
  ASSERT_EQ(w.layer_count(), 1u);
  w.move(10, 110);  // over the target, under the drawer's backdrop
  w.advance(16ms);
  EXPECT_FALSE(hover_drawn(w)) << "the backdrop takes the hover";

  w.key("escape");
  for (int i = 0; i < 30 && w.layer_count() > 0; ++i) w.advance(16ms);
  ASSERT_EQ(w.layer_count(), 0u);
  for (int i = 0; i < 4; ++i) w.advance(16ms);
  EXPECT_TRUE(hover_drawn(w)) << "the resting pointer hovers what the drawer uncovered";
  target.reset();
}

}  // namespace
}  // namespace headless::popover
