// Escape closes an open drawer or dialog as a user presses it: with the panel focused, as it is
// when it opens, and with a field inside it focused; a key that is not escape leaves it open.
#include <gtest/gtest.h>

#include "headless/components/dialog/dialog_content.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/test_support/modal_window.h"

namespace headless {
namespace {

using namespace std::chrono_literals;
using popover::PopoverAnchorType;

// A focusable 40 by 20 field at the top left of the panel's body.
dore::AnyElement field(const std::optional<dore::FocusHandle>& handle) {
  return dore::into_any_element(dore::div().size(40, 20).track_focus(*handle));
}

struct Overlay {
  const char* name;
  // Opens the overlay, lets its entrance end and focuses its field when `in_field`; then sends
  // `key` and lets any exit end. Returns whether the overlay is still open, and its completions.
  std::function<std::pair<bool, int>(bool in_field, std::string_view key)> run;
};

template <typename T>
std::pair<bool, int> press(test::ModalWindow<T>& d, const std::optional<dore::FocusHandle>& handle, bool in_field,
                           std::string_view key) {
  d.open();
  d.w.advance(200ms);
  EXPECT_TRUE(d.panel_focused()) << "an opened panel takes the focus";
  if (in_field) {
    d.w.in_window([&](dore::Window& window, dore::App&) { window.focus(handle->id()); });
    d.w.frame();
    EXPECT_EQ(d.w.focused(), handle->id());
  }
  d.w.key(key);
  d.w.advance(200ms);
  return {d.w.layer_count() > 0, d.completions};
}

std::pair<bool, int> drawer_run(bool in_field, std::string_view key) {
  std::optional<dore::FocusHandle> handle;
  test::ModalWindow<drawer::DrawerContent> d(
      [&](popover::SharedPopoverContentState popover, dore::App& app) {
        if (!handle) handle = app.focus_handle();
        auto state = std::make_shared<drawer::DrawerContentState>();
        state->refinements = test::white_panel(100, 300);
        state->body = std::make_shared<const drawer::DrawerContentState::Builder>(
            [&](const drawer::DrawerContentState&, dore::Window&, dore::App&) { return field(handle); });
        return drawer::DrawerContent::with_state(state, std::move(popover), app);
      },
      PopoverAnchorType::Drawer);
  return press(d, handle, in_field, key);
}

std::pair<bool, int> dialog_run(bool in_field, std::string_view key) {
  std::optional<dore::FocusHandle> handle;
  test::ModalWindow<dialog::DialogContent> d(
      [&](popover::SharedPopoverContentState popover, dore::App& app) {
        if (!handle) handle = app.focus_handle();
        auto state = std::make_shared<dialog::DialogContentState>();
        state->width = dore::RelativeLength::pixels(100);
        state->refinements = test::white_panel(100, 50);
        state->body = std::make_shared<const dialog::DialogContentState::Body>(
            [&](dore::Window&, dore::App&) { return field(handle); });
        return dialog::DialogContent::create(std::move(state), std::move(popover), app);
      },
      PopoverAnchorType::Center);
  return press(d, handle, in_field, key);
}

TEST(EscapeClosesModal, EscapeClosesTheDrawerOrDialogWhereverTheFocusIsInIt) {
  for (const Overlay& overlay : {Overlay{"drawer", drawer_run}, Overlay{"dialog", dialog_run}}) {
    for (bool in_field : {false, true}) {
      SCOPED_TRACE(testing::Message() << overlay.name << (in_field ? " with its field focused" : ""));
      EXPECT_EQ(overlay.run(in_field, "escape"), std::make_pair(false, 1));
      EXPECT_EQ(overlay.run(in_field, "enter"), std::make_pair(true, 0)) << "only escape closes it";
    }
  }
}

}  // namespace
}  // namespace headless
