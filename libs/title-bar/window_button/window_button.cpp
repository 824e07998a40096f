/*
 * Draws a single window button and holds the tables that give each kind its name, glyph, platform
 * area and colours. The render method looks all of them up by the button's icon and puts them on
 * one element, with the glyph as its child. The button keeps nothing else, so a different icon on
 * the next frame is enough to turn maximize into restore.
 */
#include "title-bar/window_button/window_button.h"

#include "dore/div/div.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace title_bar {
namespace {

// Reads 0xRRGGBBAA, red in the top byte. For 0xe81120ff red is 0xe8 = 232, or 232 / 255 = 0.91,
// and alpha is 1.
dore::Hsla hex(std::uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
  return dore::rgba_to_hsla(dore::Rgba{channel(24), channel(16), channel(8), channel(0)});
}

}  // namespace

std::string_view window_icon_name(WindowIcon icon) {
  switch (icon) {
    case WindowIcon::Minimize: return "Minimize";
    case WindowIcon::Restore: return "Restore";
    case WindowIcon::Maximize: return "Maximize";
    case WindowIcon::Close: return "Close";
  }
  // Reached only by a value outside the enumerators; the glyph and area tables also fall back to
  // close.
  return "Close";
}

tabler_icons::TablerIcon window_icon_glyph(WindowIcon icon) {
  switch (icon) {
    case WindowIcon::Minimize: return tabler_icons::TablerIcon::Minus;
    case WindowIcon::Restore: return tabler_icons::TablerIcon::Squares;
    case WindowIcon::Maximize: return tabler_icons::TablerIcon::Square;
    case WindowIcon::Close: return tabler_icons::TablerIcon::X;
  }
  return tabler_icons::TablerIcon::X;
}

dore::TitleBarArea window_icon_area(WindowIcon icon) {
  switch (icon) {
    case WindowIcon::Minimize: return dore::TitleBarArea::Min;
    // Both share one area because the platform itself chooses between maximizing and restoring.
    case WindowIcon::Restore:
    case WindowIcon::Maximize: return dore::TitleBarArea::Max;
    case WindowIcon::Close: return dore::TitleBarArea::Close;
  }
  return dore::TitleBarArea::Close;
}

dore::Hsla window_icon_hover_background(WindowIcon icon) {
  // The alpha byte 0x10 is 16 / 255, about 6%, so the bar's own background shows through on all
  // but the close button.
  return icon == WindowIcon::Close ? hex(0xe81120ff) : hex(0x20100010);
}

dore::Hsla window_button_pressed_background() { return hex(0x1f150019); }

dore::AnyElement WindowButton::render(dore::Window&, dore::App&) {
  dore::Div button;
  // The name doubles as the element id, so names must differ among the buttons of a bar.
  button.interactivity.element_id = dore::ElementId::name(dore::SharedString::from_static(window_icon_name(icon_)));
  button.interactivity.window_control = window_icon_area(icon_);
  dore::StyleRefinement& style = button.style();
  style.display = dore::Display::Flex;
  style.size.width = dore::Length::pixels(kWindowButtonWidth);
  // A fraction of the parent's height, so the rows around the button must have a height of their
  // own.
  style.size.height = dore::Length::fraction_of(1.0f);
  style.align_items = dore::AlignItems::Center;
  style.justify_content = dore::AlignContent::Center;
  style.align_content = dore::AlignContent::Center;
  style.mouse_cursor = dore::CursorStyle::PointingHand;

  dore::StyleRefinement hover;
  hover.background = dore::Background(window_icon_hover_background(icon_));
  dore::StyleRefinement pressed;
  pressed.background = dore::Background(window_button_pressed_background());

  dore::Svg glyph = tabler_icons::tabler_icon_svg(window_icon_glyph(icon_));
  glyph.style().size.width = dore::Length::pixels(kWindowIconSize);
  glyph.style().size.height = dore::Length::pixels(kWindowIconSize);
  // Keeps the glyph at 10 px when space is short.
  glyph.style().flex_shrink = 0.0f;
  return dore::into_any_element(
      std::move(button).hover(std::move(hover)).active(std::move(pressed)).child(std::move(glyph)));
}

}  // namespace title_bar
