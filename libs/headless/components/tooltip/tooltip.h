// Tooltip: the unstyled tooltip view. Its render draws the theme's tooltip box around whatever
// its content builds; when and where it shows is the framework's (an element's tooltip builder
// returns this view).
//
//   div().tooltip([](Window&, App& app) { return AnyView::from(Tooltip::new_text("Close", app)); })
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dore/app/context.h"
#include "dore/element/any_element.h"
#include "dore/element/any_view.h"

namespace headless::tooltip {

class Tooltip {
 public:
  using Content = std::function<std::vector<dore::AnyElement>(dore::Window&, dore::App&)>;

  // A tooltip showing a literal, which is not copied.
  template <std::size_t N>
  static dore::Entity<Tooltip> new_text(const char (&text)[N], dore::App& app) {
    return with_static_text(std::string_view(text, N - 1), app);
  }
  // A tooltip showing a text made at run time.
  static dore::Entity<Tooltip> with_text(std::string text, dore::App& app);
  // Either as the view a tooltip builder returns.
  static dore::AnyView view(const dore::Entity<Tooltip>& tooltip);

  // Absent: the box is empty.
  std::shared_ptr<const Content> content;

  dore::AnyElement render(dore::Window& window, dore::Context<Tooltip>& cx);

 private:
  static dore::Entity<Tooltip> with_static_text(std::string_view text, dore::App& app);
};

}  // namespace headless::tooltip
