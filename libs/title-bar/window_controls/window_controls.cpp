/*
 * Lays out the three window buttons as a row that holds a minimize and maximize group followed by
 * close. The maximized state is read from the platform window at each render, so the middle button
 * changes with the next frame.
 */
#include "title-bar/window_controls/window_controls.h"

#include "dore/div/div.h"
#include "dore/window/window.h"
#include "title-bar/title_bar/flex_row.h"

namespace title_bar {
namespace {

dore::StyleRefinement centred_row() {
  dore::StyleRefinement style = flex_row(dore::AlignContent::Center);
  // Passes the bar's height down, since the buttons size themselves as a fraction of their parent.
  style.size.height = dore::Length::fraction_of(1.0f);
  return style;
}

}  // namespace

WindowIcon maximize_button_icon(bool maximized) { return maximized ? WindowIcon::Restore : WindowIcon::Maximize; }

dore::AnyElement WindowControls::render(dore::Window& window, dore::App&) {
  dore::StyleRefinement outer_style = centred_row();
  // Wide content in the bar must not squeeze the buttons below their 3 * 35 = 105 px.
  outer_style.flex_shrink = 0.0f;
  dore::StyleRefinement group_style = centred_row();
  group_style.align_content = dore::AlignContent::Stretch;

  dore::Div group = dore::Div(group_style)
                        .child(WindowButton(WindowIcon::Minimize))
                        .child(WindowButton(maximize_button_icon(window.platform_window().is_maximized())));
  return dore::into_any_element(
      dore::Div(outer_style).id("WindowControls").child(std::move(group)).child(WindowButton(WindowIcon::Close)));
}

}  // namespace title_bar
