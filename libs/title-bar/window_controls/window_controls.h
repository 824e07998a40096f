// WindowControls: the window buttons at the right end of a title bar, in screen order minimize,
// maximize (restore on a maximized window) and close. It reads everything from the window.
#pragma once

#include <string_view>

#include "headless/components/xhelper/component.h"
#include "title-bar/window_button/window_button.h"

namespace title_bar {

// The middle button: Restore on a maximized window, Maximize otherwise.
WindowIcon maximize_button_icon(bool maximized);

class WindowControls : public headless::Component<WindowControls> {
 public:
  static constexpr std::string_view kTypeName = "title_bar::window_controls::window_controls::WindowControls";

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace title_bar
