// TitleBar: the bar at the top of the program's windows, 34 pixels high, holding whatever its
// caller puts into it. Built anew every frame:
//
//   title_bar::TitleBar bar;
//   bar.element().style().background = dore::Background(colour);
//   std::move(bar).child(title_text);
//
// The caller's style and listeners go onto the bar's element; its height, display, alignment,
// wrapping and left padding are the bar's own and win over the caller's. The children sit in the
// drag region, which is the window's caption wherever they do not cover it: the platform moves the
// window when it is dragged there and maximizes or restores it on a double click. The left padding
// leaves 0.5 rem, or 71 px beside the system's buttons on a window whose decorations the system
// draws. A window that draws its own decorations (or names none) gets the window buttons at the
// right end; a double click on the bar calls the platform's title-bar action (system
// decorations) or maximizes (own decorations). A left press on the bar followed by a move asks the
// platform to move the window. UI thread only.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"

namespace title_bar {

inline constexpr float kTitleBarHeight = 34;
// The left padding beside the system's own window buttons.
inline constexpr float kSystemButtonsPadding = 71;

class TitleBar : public headless::Component<TitleBar> {
 public:
  static constexpr std::string_view kTypeName = "title_bar::title_bar::title_bar::TitleBar";

  // The bar's element: id, style refinements and listeners set by the caller.
  dore::Div& element() { return element_; }

  template <typename E>
  TitleBar child(E element) && {
    children_.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }
  TitleBar children(std::vector<dore::AnyElement> elements) && {
    for (dore::AnyElement& element : elements) children_.push_back(std::move(element));
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::Div element_;
  std::vector<dore::AnyElement> children_;
};

}  // namespace title_bar
