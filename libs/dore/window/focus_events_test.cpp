/*
 * Focuses a handle, draws it, then stops drawing it, and checks which focus callbacks the window
 * runs and in what order, using one shared list of events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;
using ::testing::ElementsAre;

TEST(FocusEvents, LosingTheFocusedElementTellsFocusLostThenFocusChange) {
  auto log = std::make_shared<ProbeLog>();
  std::optional<FocusHandle> handle;
  bool draw_focused = true;
  WindowFixture fx([&](Window&, App&) {
    Probe probe("field", log, sized(10, 10));
    probe.on_prepaint = [&](const std::optional<UniqueElementId>&, Window& window, App&) {
      // The handle is still empty in the fixture's first frame, as it is made afterwards. Clearing
      // draw_focused skips the registration, as if the focused element were gone.
      if (handle && draw_focused) window.register_focus(handle->id());
    };
    return into_any_element(std::move(probe));
  });
  handle = fx.app->focus_handle();
  std::vector<std::string> events;
  auto lost = fx.window->on_focus_lost([&](Window&, App&) {
    events.push_back("lost");
    return true;
  });
  auto changed = fx.window->on_focus_change([&](const WindowFocusEvent& event, Window&, App&) {
    events.push_back(fmt::format("change {} -> {}", event.previous_focus_path.size(), event.current_focus_path.size()));
    return true;
  });
  fx.window->focus(handle->id());
  fx.frame();
  EXPECT_EQ(fx.window->rendered_frame().focus, handle->id());
  draw_focused = false;
  fx.window->refresh();
  fx.frame();
  // The numbers are focus path lengths: 0 to 1 on gaining focus, 1 to 0 on losing it.
  EXPECT_THAT(events, ElementsAre("change 0 -> 1", "lost", "change 1 -> 0"));
}

}  // namespace
}  // namespace dore
