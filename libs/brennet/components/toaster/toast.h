// The Brennet toast: a view over an unstyled toast that, at every render, gives it the Brennet
// container (20 rem wide, the panel colour, shadow level 3) and a Ghost close button, then shows
// it. The toast's row, timer, animation and dismissal are the unstyled toast's.
#pragma once

#include <memory>
#include <string_view>

#include "dore/app/context.h"
#include "dore/style/style.h"
#include "headless/components/toaster/toast.h"
#include "theme/theme/theme.h"

namespace brennet::toaster {

dore::StyleRefinement toast_container_style(const theme::Theme& theme);

class Toast {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::toaster::toast::toast::Toast";
  using Icon = headless::toaster::ToastState::Icon;

  static dore::Entity<Toast> create(dore::Entity<headless::toaster::Toast> toast, std::shared_ptr<const Icon> close_icon,
                                    dore::App& app);

  const dore::Entity<headless::toaster::Toast>& toast() const { return toast_; }
  // The unstyled toast's record, which the toaster reads.
  const headless::toaster::SharedToastState& toast_state() const { return state_; }
  dore::AnyElement render(dore::Window& window, dore::Context<Toast>& cx);

 private:
  Toast(dore::Entity<headless::toaster::Toast> toast, headless::toaster::SharedToastState state,
        std::shared_ptr<const Icon> close_icon)
      : toast_(std::move(toast)), state_(std::move(state)), close_icon_(std::move(close_icon)) {}

  dore::Entity<headless::toaster::Toast> toast_;
  headless::toaster::SharedToastState state_;
  std::shared_ptr<const Icon> close_icon_;
};

}  // namespace brennet::toaster
