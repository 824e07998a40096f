// SendButton: the message inputs' send button. It holds the arrow icon (ArrowNarrowUp), which
// stretches to 125 % of its height from its bottom centre while the pointer is over the button
// and springs back when it leaves (a spring of stiffness 100, damping 10 and mass 1). The hover
// flag is an entity kept under the child "is_hovered" of the id "send_button"; the button's
// hover handler stores the new flag in it and notifies it, which draws the window again.
//
//   SendButton(Button::create().tooltip(...).on_click(...))
#pragma once

#include <string_view>
#include <utility>

#include "headless/components/xhelper/component.h"
#include "vantrel-ui/components/button/button.h"

namespace vantrel_ui::button {

struct SendButtonHover {
  bool is_hovered = false;
};

// The icon's height factor while the pointer is over the button.
inline constexpr float kSendIconStretch = 1.25f;

class SendButton : public headless::Component<SendButton> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::button::send_button::SendButton";

  // `button` gets the icon as its last child.
  explicit SendButton(Button button) : button_(std::move(button)) {}

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  Button button_;
};

}  // namespace vantrel_ui::button
