// Tab and Shift+Tab in an open drawer or dialog keep to its controls, as a user presses them: the
// window behind it has controls of its own, the trigger is opened from the keyboard, and escape
// gives the focus back to the trigger.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dore/focus/focus_tab.h"
#include "dore/interactivity/tab_stop.h"
#include "dore/keymap/key_binding.h"
#include "headless/components/dialog/dialog_content.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/popover/popover_root.h"
#include "headless/test_support/modal_window.h"
#include "headless/test_support/overlay_window.h"

namespace headless {
namespace {

using namespace std::chrono_literals;

// A 40 by 20 tab stop at index 0 tracking `handle` (a tab stop's).
dore::Div stop(const dore::FocusHandle& handle) {
  dore::Div div = dore::div().size(40, 20).track_focus(handle);
  dore::set_tab_stop(div.interactivity, 0);
  return div;
}

// The window: the trigger and two controls of its own in a row; the panel: three fields.
struct Handles {
  // Makes one focus handle per name, once. Focus is compared by handle id, so the same handles
  // must serve every render; new ones would no longer match the control that holds the focus.
  explicit Handles(dore::App& app) {
    for (const char* name : {"trigger", "w0", "w1", "f0", "f1", "f2"}) {
      named.emplace(name, app.focus_handle().tab_stop(true));
    }
  }
  const dore::FocusHandle& operator[](const char* name) const { return named.at(name); }
  // Turns a focused id into a readable name for the assertions. No focus at all, and focus on
  // something outside this map such as the panel itself, both give "other".
  std::string name_of(std::optional<dore::FocusId> id) const {
    for (const auto& [name, handle] : named) {
      if (id && handle.id() == *id) return name;
    }
    return "other";
  }
  // The three fields share tab index 0, so the order in which they are added here is the order the
  // test expects Tab to follow.
  dore::AnyElement fields() const {
    return dore::into_any_element(
        dore::div().flex_col().child(stop(named.at("f0"))).child(stop(named.at("f1"))).child(stop(named.at("f2"))));
  }
  std::map<std::string, dore::FocusHandle> named;
};

// T cannot be deduced from a plain function passed as a std::function, so callers name the content
// type explicitly, as in walk<drawer::DrawerContent>.
template <typename T>
using MakeContent = std::function<dore::Entity<T>(const Handles&, popover::SharedPopoverContentState, dore::App&)>;

dore::Entity<drawer::DrawerContent> make_drawer(const Handles& h, popover::SharedPopoverContentState popover,
                                                dore::App& app) {
  auto state = std::make_shared<drawer::DrawerContentState>();
  state->refinements = test::white_panel(100, 300);
  // The body keeps a reference to the handles and reads them when it is built, so they must
  // outlive the content.
  state->body = std::make_shared<const drawer::DrawerContentState::Builder>(
      [&h](const drawer::DrawerContentState&, dore::Window&, dore::App&) { return h.fields(); });
  return drawer::DrawerContent::with_state(state, std::move(popover), app);
}

dore::Entity<dialog::DialogContent> make_dialog(const Handles& h, popover::SharedPopoverContentState popover,
                                                dore::App& app) {
  auto state = std::make_shared<dialog::DialogContentState>();
  state->width = dore::RelativeLength::pixels(100);
  // The three stacked fields need 60 of these 80 pixels.
  state->refinements = test::white_panel(100, 80);
  state->body =
      std::make_shared<const dialog::DialogContentState::Body>([&h](dore::Window&, dore::App&) { return h.fields(); });
  return dialog::DialogContent::create(std::move(state), std::move(popover), app);
}

// Names of the focused controls in the order they were reached, so a failed comparison shows where
// the focus went.
struct Walk {
  std::vector<std::string> tabs;        // four Tabs from the freshly opened panel
  std::vector<std::string> shift_tabs;  // then four Shift+Tabs
  std::string after_escape;
};

// Runs one whole keyboard session on a fresh window: focus the trigger, open with enter, go round
// with Tab, go back with Shift+Tab, close with escape. Only the popover type and the content maker
// differ between drawer and dialog.
template <typename T>
Walk walk(popover::PopoverAnchorType type, MakeContent<T> make) {
  // Declared before the window so that it is destroyed after it, since the render callback and the
  // content bodies refer to it. It starts empty because creating handles needs the app, which
  // first arrives in the render callback.
  std::optional<Handles> h;
  test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    if (!h) h.emplace(app);
    auto root = type == popover::PopoverAnchorType::Drawer ? popover::PopoverRoot<T>::new_drawer()
                                                           : popover::PopoverRoot<T>::new_center();
    dore::AnyElement opener =
        dore::into_any_element(std::move(root)
                                   .trigger(stop((*h)["trigger"]))
                                   .content([&, make](dore::Window&, dore::App& app) -> std::optional<dore::Entity<T>> {
                                     return make(*h, popover::PopoverContentState::create(app), app);
                                   }));
    // The trigger comes first in the row, so the first Tab from the window's root lands on it; w0
    // and w1 are there to catch focus that leaks out of the panel.
    return dore::into_any_element(
        dore::div().flex().child(std::move(opener)).child(stop((*h)["w0"])).child(stop((*h)["w1"])));
  });
  w.app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                    dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
  Walk seen;
  // The keys go to the window's root while no control holds the focus.
  w.in_window([](dore::Window& window, dore::App& app) {
    window.focus(dore::window_root(window).read(app).focus_handle().id());
  });
  w.key("tab");
  EXPECT_EQ(h->name_of(w.focused()), "trigger");
  w.key("enter");
  w.advance(200ms);
  EXPECT_EQ(w.layer_count(), 1u) << "enter on the focused trigger opens it";
  // Four presses over three fields, so the last one has to wrap from f2 to f0.
  for (int i = 0; i < 4; ++i) {
    w.key("tab");
    seen.tabs.push_back(h->name_of(w.focused()));
  }
  // Starts on f0, where the Tabs ended, so the very first press has to wrap backwards to f2.
  for (int i = 0; i < 4; ++i) {
    w.key("shift-tab");
    seen.shift_tabs.push_back(h->name_of(w.focused()));
  }
  w.key("escape");
  w.advance(200ms);
  // The layer stays until its exit has run, so time is advanced before this check and before the
  // focus is read.
  EXPECT_EQ(w.layer_count(), 0u);
  seen.after_escape = h->name_of(w.focused());
  return seen;
}

TEST(FocusTrap, TabAndShiftTabCycleInsideTheOpenDrawerOrDialog) {
  struct Case {
    const char* name;
    std::function<Walk()> run;
  };
  const std::vector<Case> cases{
      {"drawer", [] { return walk<drawer::DrawerContent>(popover::PopoverAnchorType::Drawer, make_drawer); }},
      {"dialog", [] { return walk<dialog::DialogContent>(popover::PopoverAnchorType::Center, make_dialog); }},
  };
  for (const Case& c : cases) {
    // Labels failures inside walk as well, since both overlays run the same expectations.
    SCOPED_TRACE(c.name);
    Walk seen = c.run();
    // A w0, w1 or trigger in either list would mean that focus escaped to the window behind.
    EXPECT_EQ(seen.tabs, (std::vector<std::string>{"f0", "f1", "f2", "f0"}));
    EXPECT_EQ(seen.shift_tabs, (std::vector<std::string>{"f2", "f1", "f0", "f2"}));
    EXPECT_EQ(seen.after_escape, "trigger");
  }
}

}  // namespace
}  // namespace headless
