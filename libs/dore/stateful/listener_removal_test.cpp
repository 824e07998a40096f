/*
 * Checks the id helpers and the removal functions, first on a bare Interactivity block and Div,
 * then through a DivWindow that renders a button and takes mouse and key input. ButtonFixture
 * builds its button anew on each render and strips the listeners there, before the window gets the
 * element. Its handlers append to one log, which the test compares as a whole sequence, so both
 * missing and extra calls show up.
 */
#include "dore/stateful/listener_removal.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;

TEST(InteractiveId, NewWithIdAndTheIntegerZeroFallback) {
  Interactivity named = interactivity_new_with_id(ElementId::name(SharedString("button")));
  EXPECT_EQ(named.element_id, ElementId::name(SharedString("button")));
  EXPECT_TRUE(named.click_listeners.empty());
  EXPECT_EQ(named.hitbox_blocking, HitboxBlocking::PassThrough);
  EXPECT_EQ(element_id_or_default(named), ElementId::name(SharedString("button")));
  EXPECT_EQ(element_id_or_default(Interactivity{}), ElementId::integer(0));
}

TEST(ListenerRemoval, EmptiesTheStoreKeepingItsRoomAndReleasingTheCallbacks) {
  auto shared = std::make_shared<int>(0);
  Div element = div()
                    .on_click([shared](const ClickEvent&, Window&, App&) {})
                    .on_click([shared](const ClickEvent&, Window&, App&) {});
  std::size_t room = element.interactivity.click_listeners.capacity();
  // One count is the local pointer and one comes from each listener's captured copy: 1 + 2 = 3. It
  // falls to 1 below only if both callbacks were really destroyed.
  EXPECT_EQ(shared.use_count(), 3);
  element = clear_click_listeners(std::move(element));
  EXPECT_TRUE(element.interactivity.click_listeners.empty());
  // Clearing a vector leaves its buffer in place, and moving the Div in and out hands that same
  // buffer over.
  EXPECT_EQ(element.interactivity.click_listeners.capacity(), room);
  EXPECT_EQ(shared.use_count(), 1);
  element = clear_click_listeners(std::move(element));  // already empty: nothing changes
  EXPECT_TRUE(element.interactivity.click_listeners.empty());

  element = std::move(element).on_hover([](bool, Window&, App&) {});
  // The inner call empties the store and the outer one resets an already empty store, which must
  // be harmless.
  element = clear_hover_listener(clear_hover_listener(std::move(element)));
  EXPECT_FALSE(element.interactivity.hover_listener);
}

// A focused button whose listeners are taken off when it is disabled.
struct ButtonFixture {
  explicit ButtonFixture(bool disabled)
      : w([this, disabled](Window&, App& app) {
          // Made on the first render and reused later, so the handle tracked by every rebuilt
          // button is the one the constructor body focuses.
          if (!focus) focus = app.focus_handle();
          Div button = div()
                           .id("button")
                           .size(50, 50)
                           .track_focus(*focus)
                           .on_click([this](const ClickEvent& e, Window&, App&) {
                             log.push_back(e.is_keyboard() ? "key click" : "click");
                           })
                           .on_aux_click([this](const ClickEvent&, Window&, App&) { log.push_back("aux"); })
                           .on_mouse<MouseDownEvent>(
                               [this](const MouseDownEvent&, ListenerPhase phase, const Hitbox&, Window&, App&) {
                                 // Logging in a single phase keeps one press from being recorded
                                 // once per phase.
                                 if (phase == ListenerPhase::Bubble) log.push_back("down");
                               })
                           .on_key_down([this](const KeyDownEvent&, ListenerPhase phase, Window&, App&) {
                             if (phase == ListenerPhase::Bubble) log.push_back("key");
                           });
          StyleRefinement look;
          look.background = Background{Hsla{0.5f, 1, 0.5f, 1}};
          button = std::move(button).refine(look);
          if (disabled) {
            button = clear_mouse_down_listeners(clear_mouse_up_listeners(clear_click_listeners(std::move(button))));
            // These two stores have no function that takes the element, so the list helpers work
            // on the block directly; the action store holds key and listener pairs and takes the
            // keyed form.
            clear_listener_list(button.interactivity.key_down_listeners);
            clear_keyed_listener_list(button.interactivity.action_listeners);
          }
          return into_any_element(std::move(button));
        }) {
    // The handle exists by now because constructing the window has already rendered once. The
    // redraw builds a frame with the focus in place before any key is sent.
    w.window().focus(focus->id());
    w.redraw();
  }
  // Must stay declared before the window, as must the log: members are initialised in declaration
  // order, and the render callback uses the handle while the window is still being constructed.
  std::optional<FocusHandle> focus;
  std::vector<std::string> log;
  DivWindow w;
};

TEST(ListenerRemoval, ADisabledButtonKeepsItsLookButOnlyAuxClicksReachIt) {
  for (bool disabled : {false, true}) {
    ButtonFixture f(disabled);
    // The background is the one quad, painted whether or not the listeners were removed.
    EXPECT_EQ(f.w.window().rendered_frame().scene.quads().size(), 1u) << disabled;
    f.w.click(10, 10);
    f.w.key_down("a");
    f.w.key_up("enter");
    f.w.key_up("space");
    f.w.down(10, 10, MouseButton::right());
    f.w.up(10, 10, MouseButton::right());
    // Enabled, the left press and release give "down" and "click", the a key "key", the releases
    // of enter and space one "key click" each, and the right button "down" and "aux". Disabled,
    // just the aux listener is left, as it has no removal.
    std::vector<std::string> expected =
        disabled ? std::vector<std::string>{"aux"}
                 : std::vector<std::string>{"down", "click", "key", "key click", "key click", "down", "aux"};
    EXPECT_EQ(f.log, expected) << disabled;
  }
}

TEST(ListenerRemoval, ListenersAddedAfterTheRemovalRun) {
  int clicks = 0;
  DivWindow w([&](Window&, App&) {
    Div button = div().id("b").size(50, 50).on_click([&](const ClickEvent&, Window&, App&) { clicks += 100; });
    button = clear_click_listeners(std::move(button)).on_click([&](const ClickEvent&, Window&, App&) { clicks += 1; });
    return into_any_element(std::move(button));
  });
  w.click(10, 10);
  // 101 would mean the first listener survived the removal, and 0 that the removal also blocked
  // the listener added after it.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace dore
