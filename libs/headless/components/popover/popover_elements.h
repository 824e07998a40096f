// PopoverElements: the application global through which every popover backdrop is styled. The
// library's start-up installs a styler that returns the backdrop unchanged; the backdrop's look
// then comes from the content that builds it.
#pragma once

#include <functional>
#include <memory>

#include "dore/app/app.h"
#include "dore/div/div.h"

namespace headless::popover {

struct PopoverElements {
  using BackdropStyler = std::function<dore::Div(dore::Div, dore::Window&, dore::App&)>;
  std::shared_ptr<const BackdropStyler> backdrop_styler;

  // The global with the styler that changes nothing.
  static PopoverElements unstyled();
};

}  // namespace headless::popover
