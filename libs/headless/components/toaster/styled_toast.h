// What the styled toasts share: each frame a styled set puts its container layer into the toast
// (replacing the one of the frame before) and makes the close button the toast shows, when it
// shows one, a Ghost button of the set's look holding the close icon. A toast without a close
// icon still gets the button, with no child.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "dore/element/view.h"
#include "dore/style/style.h"
#include "headless/components/button/button.h"
#include "headless/components/toaster/toast.h"
#include "theme/theme/theme.h"

namespace headless::toaster {

// A styled set's button look: the record with its style lists filled.
using ButtonStyler = button::Button (*)(button::Button record, const theme::Theme& theme);

// The close button's record before the set styles it: Ghost, size 1, Muted, the icon its child.
button::Button close_button_record(const std::shared_ptr<const ToastState::Icon>& close_icon);

// Puts `container` into the toast's refinements and a close button styled by `styler`.
void style_toast(ToastState& state, dore::StyleRefinement container,
                 const std::shared_ptr<const ToastState::Icon>& close_icon, ButtonStyler styler,
                 const theme::Theme& theme);

// The styled toast entity of a set: it holds the unstyled toast and its close icon, and each
// render styles the toast and shows it. `Look` provides `static constexpr std::string_view
// kTypeName`, `static dore::StyleRefinement container(const theme::Theme&)` and `static
// button::Button button(button::Button, const theme::Theme&)`.
template <typename Look>
class StyledToast {
 public:
  static constexpr std::string_view kTypeName = Look::kTypeName;
  using Icon = ToastState::Icon;

  static dore::Entity<StyledToast> create(dore::Entity<Toast> toast, std::shared_ptr<const Icon> close_icon,
                                          dore::App& app) {
    SharedToastState state = toast.read(app).toast_state();
    return app.new_entity<StyledToast>(StyledToast(std::move(toast), std::move(state), std::move(close_icon)));
  }

  const dore::Entity<Toast>& toast() const { return toast_; }
  // The unstyled toast's record, which the toaster reads.
  const SharedToastState& toast_state() const { return state_; }

  dore::AnyElement render(dore::Window&, dore::Context<StyledToast>& cx) {
    const theme::Theme& theme = theme::Theme::global(cx.app());
    style_toast(*state_, Look::container(theme), close_icon_, &Look::button, theme);
    return dore::AnyView::from(toast_).into_any_element();
  }

 private:
  StyledToast(dore::Entity<Toast> toast, SharedToastState state, std::shared_ptr<const Icon> close_icon)
      : toast_(std::move(toast)), state_(std::move(state)), close_icon_(std::move(close_icon)) {}

  dore::Entity<Toast> toast_;
  SharedToastState state_;
  std::shared_ptr<const Icon> close_icon_;
};

}  // namespace headless::toaster
