// The Brennet toast: a view over an unstyled toast that, at every render, gives it the Brennet
// container (20 rem wide, the panel colour, shadow level 3) and a Ghost close button, then shows
// it. The toast's row, timer, animation and dismissal are the unstyled toast's.
#pragma once

#include <string_view>

#include "brennet/components/button/button.h"
#include "dore/style/style.h"
#include "headless/components/toaster/styled_toast.h"
#include "theme/theme/theme.h"

namespace brennet::toaster {

dore::StyleRefinement toast_container_style(const theme::Theme& theme);

struct ToastLook {
  static constexpr std::string_view kTypeName = "brennet::components::toaster::toast::toast::Toast";
  static dore::StyleRefinement container(const theme::Theme& theme) { return toast_container_style(theme); }
  static headless::button::Button button(headless::button::Button record, const theme::Theme& theme) {
    return button::render(std::move(record), theme);
  }
};

using Toast = headless::toaster::StyledToast<ToastLook>;

}  // namespace brennet::toaster
