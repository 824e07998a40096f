// TitleBarRenderer: what a title bar remembers between frames, kept as an entity in the window's
// element state under the bar's id: whether the left button went down on the bar and has not been
// released on it or pressed outside it since. The bar changes it without notifying, so tracking
// the pointer never redraws.
#pragma once

namespace title_bar {

struct TitleBarRenderer {
  static constexpr const char* kTypeName = "title_bar::title_bar::xrenderer::TitleBarRenderer";
  bool is_mouse_down = false;
};

}  // namespace title_bar
