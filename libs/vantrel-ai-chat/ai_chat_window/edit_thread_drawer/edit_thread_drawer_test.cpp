/*
 * Opens a thread's drawer from a trigger in a test window, with a stub body in place of the real
 * form, and checks what is shown and what dismisses it. The window's view creates the thread on
 * its first run, and the drawer's content callback then builds the drawer around that thread and
 * pins the panel's size. The test finds its way by the positions of hitboxes, so its numbers
 * depend on that pinned size.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer.h"

#include <gtest/gtest.h>

#include "headless/components/popover/popover_root.h"
#include "headless/test_support/overlay_window.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace std::chrono_literals;
using headless::drawer::DrawerContent;

// A drawer root whose trigger (50 by 20) opens the edit-thread drawer of one thread; the body
// records the thread it was built for.
struct DrawerWindow {
  DrawerWindow()
      : w([this](dore::Window&, dore::App& app) {
          // The view can run many times, so the thread is made once and kept; a later run hands
          // the drawer the same entity.
          if (!thread) {
            thread = app.new_entity<xmodels::Thread>(
                xmodels::Thread{42, 7, xmodels::new_vec_entity<xmodels::Message>(app), {}});
          }
          return dore::into_any_element(
              headless::popover::PopoverRoot<DrawerContent>::new_drawer()
                  .trigger(dore::div().size(50, 20))
                  .content([this](dore::Window&, dore::App& app) -> std::optional<dore::Entity<DrawerContent>> {
                    drawer = build_edit_thread_drawer(
                        *thread, std::nullopt,
                        xmodels::ChatWindowModels{xmodels::new_vec_entity<xmodels::ConversationPreview>(app),
                                                  std::nullopt, xmodels::new_vec_entity<xdb::Message>(app)},
                        [this](const dore::Entity<xmodels::Thread>& t, const auto& preview,
                               const xmodels::ChatWindowModels&, dore::Window&, dore::App& app) {
                          // One id is noted for each time the body is built, so the test looks at
                          // the last entry and not at how many there are.
                          bodies.push_back(t.read(app).id);
                          EXPECT_FALSE(preview.has_value());
                          return dore::into_any_element(dore::div().size(100, 100));
                        },
                        app);
                    drawer->update(app, [](DrawerContent& d, dore::Context<DrawerContent>&) {
                      // Fixes the panel at 150 px wide and full height. In a window 400 px wide
                      // its left edge is at 400 - 150 = 250, the bound the test searches from.
                      d.state()->refinements = std::vector<dore::StyleFunction>{[](dore::StyleRefinement s) {
                        s.size.width = dore::Length::pixels(150);
                        s.size.height = dore::Length::fraction_of(1);
                        return s;
                      }};
                    });
                    return drawer;
                  }));
        }) {}

  std::optional<dore::Entity<xmodels::Thread>> thread;
  std::optional<dore::Entity<DrawerContent>> drawer;
  std::vector<std::int64_t> bodies;
  // Declared last so that it is constructed last: its view captures this and writes to the fields
  // above, which must exist before the window can draw.
  headless::test::OverlayWindow w;
};

TEST(EditThreadDrawer, ShowsTheThreadsBodyAndItsCloseButtonDismissesTheDrawer) {
  DrawerWindow d;
  d.w.click(10, 10);
  d.w.advance(200ms);
  ASSERT_EQ(d.w.layer_count(), 1u);
  ASSERT_FALSE(d.bodies.empty());
  EXPECT_EQ(d.bodies.back(), 42);
  // The panel stands at the right edge, 150 px wide: a click on it is no dismissal; the x button
  // is the rightmost control of its title row, the panel's top 60 px.
  d.w.click(300, 200);
  d.w.advance(200ms);
  ASSERT_EQ(d.w.layer_count(), 1u);
  std::optional<dore::Bounds<dore::Pixels>> x;
  for (const dore::Hitbox& hitbox : d.w.window->rendered_frame().hitboxes) {
    const dore::Bounds<dore::Pixels>& b = hitbox.bounds;
    // Leaves only small boxes that start inside the panel's title row: a box starting left of 250
    // or below 60 is skipped, and so is one wider than 60, such as one spanning the 150 px panel.
    if (b.origin.x.value < 250 || b.origin.y.value > 60 || b.size.width.value > 60) continue;
    // Keeps the box that starts furthest right; of two that start at the same x, the first one met
    // stays.
    if (!x || b.origin.x.value > x->origin.x.value) x = b;
  }
  ASSERT_TRUE(x) << "a control in the title row";
  EXPECT_LE(x->origin.x.value + x->size.width.value, 400.0f);
  d.w.click(x->center().x.value, x->center().y.value);
  d.w.advance(200ms);
  EXPECT_EQ(d.w.layer_count(), 0u);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
