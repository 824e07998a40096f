/*
 * Adds an arrow to the caller's button and stretches it while the pointer is over the button. Each
 * render fetches the hover flag from the window's element state, picks the arrow's scale from it
 * and installs the handler that changes it, so a hover shows in the next render.
 */
#include "vantrel-ui/components/button/send_button.h"

#include "headless/components/motion/motion.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace vantrel_ui::button {
namespace {

dore::Entity<SendButtonHover> hover_flag(dore::Window& window, dore::App& app) {
  dore::ElementId key =
      dore::ElementId::named_child(dore::ElementId::name(dore::SharedString::from_static("send_button")),
                                   dore::SharedString::from_static("is_hovered"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<SendButtonHover>>(
        *unique, [&](std::optional<dore::Entity<SendButtonHover>> state, dore::Window&) {
          // The first frame finds no state and makes the entity; later frames get the same one
          // back.
          dore::Entity<SendButtonHover> flag =
              state ? std::move(*state) : app.new_entity<SendButtonHover>(SendButtonHover{});
          // One copy of the handle is the result, the other is kept for the next frame.
          return std::pair{flag, flag};
        });
  });
}

}  // namespace

dore::AnyElement SendButton::render(dore::Window& window, dore::App& app) {
  dore::Entity<SendButtonHover> flag = hover_flag(window, app);
  dore::Svg svg = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::ArrowNarrowUp);
  // The svg fills its box, so scaling the box scales the arrow.
  svg.style().size.width = svg.style().size.height = dore::Length::fraction_of(1.0f);
  // The icon box scales about its bottom centre; the Motion springs it to the scale it asks for.
  dore::Div icon = dore::div();
  icon.style().size.width = icon.style().size.height = dore::Length::rems(1);
  icon.style().flex_shrink = 0.0f;
  icon.style().transform_origin = dore::Point<dore::RelativeLength>{dore::RelativeLength::fraction_of(0.5f),
                                                                    dore::RelativeLength::fraction_of(1.0f)};
  // With a rem of 16 px the height goes from 16 to 20 px; the bottom edge stays put and the extra
  // 4 px grow upwards.
  if (app.read(flag).is_hovered) icon.style().scale = dore::Size<float>{1.0f, kSendIconStretch};
  icon = std::move(icon).child(std::move(svg));
  // The button is moved out of the member, so a SendButton can be rendered only once.
  Button button =
      std::move(button_).child(headless::motion::motionable(std::move(icon)).transition(headless::motion::Spring{}));
  // The handler runs after render has returned, so it holds its own copy of the flag's handle.
  button.record().inner() =
      std::move(button.record().inner()).on_hover([flag](bool hovered, dore::Window&, dore::App& app) {
        app.update(flag, [hovered](SendButtonHover& h, dore::Context<SendButtonHover>& cx) {
          // An unchanged value returns before the notify, which avoids a needless redraw.
          if (h.is_hovered == hovered) return;
          h.is_hovered = hovered;
          cx.notify();
        });
      });
  return dore::into_any_element(std::move(button));
}

}  // namespace vantrel_ui::button
