/*
 * Checks what the button's builder methods leave in its record, and how tab indexes steer the
 * focus in a real window. Most checks read the record directly without drawing; the Tab test draws
 * frames and sends keys.
 */
#include "vantrel-ui/components/button/button.h"

#include <gtest/gtest.h>

#include "dore/focus/focus_tab.h"
#include "dore/keymap/key_binding.h"
#include "headless/test_support/overlay_window.h"

namespace vantrel_ui::button {
namespace {

// The reference points into the button's own record, so it is good only while that button lives.
const dore::Interactivity& block(Button& b) { return b.record().inner().interactivity; }

TEST(KitButtonTabIndex, MakesATabStopAndGivesATrackedHandleTheIndex) {
  Button plain = Button::create().tab_index(10);
  EXPECT_TRUE(block(plain).focusable);
  EXPECT_TRUE(block(plain).tab_stop);
  EXPECT_EQ(block(plain).tab_index, 10);
  EXPECT_FALSE(block(plain).focus_handle);

  headless::test::OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  dore::FocusHandle handle = w.app->focus_handle();
  Button tracked = Button::create();
  // track_focus consumes the record it is called on, so the inner part is moved out and the result
  // put back. It comes before tab_index, which can pass the index on only to a handle that is
  // already tracked.
  tracked.record().inner() = std::move(tracked.record().inner()).track_focus(handle);
  tracked = std::move(tracked).tab_index(-3);
  EXPECT_EQ(block(tracked).tab_index, -3);
  ASSERT_TRUE(block(tracked).focus_handle);
  EXPECT_EQ(block(tracked).focus_handle->tab_index(), -3);
  // The shared slot took it too: a new copy of the caller's handle reads it from there.
  EXPECT_EQ(dore::FocusHandle(handle).tab_index(), -3);
}

// Tab walks the buttons of a window by their tab index, not by the order they were built in.
TEST(KitButtonTabIndex, TabFocusesTheButtonsInIndexOrder) {
  // The handles live outside the builder and are made once, so their ids stay the same when the
  // builder runs again for another frame.
  std::optional<dore::FocusHandle> start, later, earlier;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    if (!start) start = app.focus_handle().tab_stop(true);
    if (!later) later = app.focus_handle().tab_stop(true);
    if (!earlier) earlier = app.focus_handle().tab_stop(true);
    // The button with index 2 is built and placed first, so going by build order would focus
    // `later` first and fail the test.
    Button second = Button::create().label(dore::SharedString::from_static("Second"));
    second.record().inner() = std::move(second.record().inner()).track_focus(*later);
    Button first = Button::create().label(dore::SharedString::from_static("First"));
    first.record().inner() = std::move(first.record().inner()).track_focus(*earlier);
    return dore::into_any_element(dore::div()
                                      .flex()
                                      .child(dore::div().size(20, 20).track_focus(*start))
                                      .child(std::move(second).tab_index(2))
                                      .child(std::move(first).tab_index(1)));
  });
  w.app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{})});
  w.redraw();
  // The handles are made inside the builder, so a frame must be drawn before start is read.
  w.window->focus(start->id());
  w.redraw();
  w.key("tab");
  EXPECT_EQ(w.focused(), earlier->id());
  w.key("tab");
  EXPECT_EQ(w.focused(), later->id());
}

TEST(KitButtonIdentity, OneCallSiteSharesItsIdUnlessThePositionIsAdded) {
  std::vector<std::optional<dore::ElementId>> shared, apart;
  for (std::size_t i = 0; i < 3; ++i) {
    // The default argument takes the location of this call, which is the same in all three passes;
    // create_nth adds 0, 1 and 2 to tell its buttons apart.
    Button b = Button::create();
    shared.push_back(block(b).element_id);
    Button n = Button::create_nth(i);
    apart.push_back(block(n).element_id);
  }
  EXPECT_EQ(shared[0], shared[1]);
  EXPECT_EQ(shared[1], shared[2]);
  EXPECT_NE(apart[0], apart[1]);
  EXPECT_NE(apart[1], apart[2]);
}

TEST(KitButtonChildren, AnAbsentChildAddsNothing) {
  Button b = Button::create()
                 .child(dore::SharedString::from_static("a"))
                 .child(std::optional<dore::Div>())
                 .child(std::optional<dore::Div>(dore::div().size(3, 3)))
                 .child(dore::SharedString::from_static("c"));
  // Two labels and the 3 by 3 block make three; the empty optional returns the button unchanged.
  EXPECT_EQ(b.record().children.size(), 3u);
}

}  // namespace
}  // namespace vantrel_ui::button
