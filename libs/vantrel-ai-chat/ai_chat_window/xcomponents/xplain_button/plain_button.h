// PlainButton: the chat window's button until the UI kit's buttons and icons are in: a rounded,
// bordered box showing a text label (where the kit's button shows an icon, the label names it),
// with an optional tooltip, a disabled look that answers nothing and a selected look.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dore/div/div.h"
#include "theme/theme/theme.h"

namespace vantrel_ai_chat::ai_chat_window {

struct PlainButton {
  dore::ElementId id;
  std::string label;
  std::optional<std::string> tooltip;
  bool disabled = false;
  bool selected = false;
  std::function<void(dore::Window&, dore::App&)> on_click;
};

dore::Div plain_button(const theme::Theme& theme, PlainButton button);

// A text that acts as a link: the theme's link colour, underlined while hovered.
dore::Div link_text(const theme::Theme& theme, dore::ElementId id, std::string text,
                    std::function<void(dore::Window&, dore::App&)> on_click);

}  // namespace vantrel_ai_chat::ai_chat_window
