// WindowButton: one of the window buttons at the right end of a title bar, 35 px wide and as high
// as the bar. It has no click listener: its element is the window-control area of its button, so
// the platform minimizes, maximizes or restores, or closes the window when a press and a release
// land on it. Each button keeps its own hover and press state under its name.
#pragma once

#include <cstdint>
#include <string_view>

#include "dore/color/color.h"
#include "dore/hitbox/hitbox.h"
#include "headless/components/xhelper/component.h"
#include "tabler-icons/asset_manager/tabler_icon.h"

namespace title_bar {

enum class WindowIcon : std::uint8_t { Minimize, Restore, Maximize, Close };

// "Minimize", "Restore", "Maximize", "Close".
std::string_view window_icon_name(WindowIcon icon);
// Minus, Squares, Square, X.
tabler_icons::TablerIcon window_icon_glyph(WindowIcon icon);
// Minimize for Minimize; Max for Restore and Maximize; Close for Close.
dore::TitleBarArea window_icon_area(WindowIcon icon);
// Close: #e81120ff; the others #20100010.
dore::Hsla window_icon_hover_background(WindowIcon icon);
// #1f150019 for every button.
dore::Hsla window_button_pressed_background();

inline constexpr float kWindowButtonWidth = 35;
inline constexpr float kWindowIconSize = 10;

class WindowButton : public headless::Component<WindowButton> {
 public:
  static constexpr std::string_view kTypeName = "title_bar::window_button::window_button::WindowButton";

  explicit WindowButton(WindowIcon icon) : icon_(icon) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  WindowIcon icon_;
};

}  // namespace title_bar
