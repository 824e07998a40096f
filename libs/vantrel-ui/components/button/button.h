// Button: the application's button. It holds the button record both styled sets take and, each
// time it is laid out, hands it to the Velmor UI button when the Theme's variant is Velmor UI and
// to the Brennet button for any other value, so a switch of the set shows at the next frame.
//
//   Button::create().variant(ButtonVariant::Ghost).color_variant(ColorVariant::Primary)
//       .tabler_icon(TablerIcon::Trash).on_click(...)
//
// Its id is the caller's source location, so buttons built at one call site share their id and
// their state; buttons built in a loop take `create_nth` (or set their own with `element_id`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/record_component.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::button {

using headless::button::ButtonVariant;

// True when the Theme's variant selects Velmor UI (the value 1 only).
bool draws_velmor_ui(const theme::Theme& theme);

class Button : public headless::RecordComponent<Button, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::button::button::Button";
  using RecordComponent::RecordComponent;

  static Button create(vara::SourceLocation at = vara::SourceLocation::current()) {
    return Button(headless::button::Button(dore::ElementId::code_location(at)));
  }

  // The id of the call site extended by the button's position among those the site builds, so
  // that buttons of one loop keep their hover, press and focus apart.
  static Button create_nth(std::size_t position, vara::SourceLocation at = vara::SourceLocation::current()) {
    return Button(headless::button::Button(dore::ElementId::named_child(dore::ElementId::code_location(at),
                                                                        dore::SharedString(std::to_string(position)))));
  }

  Button element_id(dore::ElementId id) && {
    record().inner().interactivity.element_id = std::move(id);
    return std::move(*this);
  }
  Button label(dore::SharedString text) && { return std::move(*this).child(std::move(text)); }
  using RecordComponent::child;
  // Appends the element when there is one.
  template <typename E>
  Button child(std::optional<E> element) && {
    if (!element) return std::move(*this);
    return std::move(*this).child(std::move(*element));
  }
  // Makes the button a tab stop at `index` of the window's tab order (a tracked focus handle
  // takes the index too).
  Button tab_index(std::int64_t index) &&;
  Button tabler_icon(tabler_icons::TablerIcon icon) &&;
  Button size(std::uint8_t size) && {
    return set([&](auto& s) { s.size = size; });
  }
  Button color_variant(theme::ColorVariant v) && {
    return set([&](auto& s) { s.color_variant = v; });
  }
  Button variant(ButtonVariant v) && {
    return set([&](auto& s) { s.variant = v; });
  }
  Button color(theme::AccentColor c) && {
    return set([&](auto& s) { s.color = c; });
  }
  Button radius(theme::Radius r) && {
    return set([&](auto& s) { s.radius = r; });
  }
  Button high_contrast(bool on) && {
    return set([&](auto& s) { s.high_contrast = on; });
  }
  Button icon_only(bool on) && {
    return set([&](auto& s) { s.icon_only = on; });
  }
  Button full_spacing(bool on) && {
    return set([&](auto& s) { s.full_spacing = on; });
  }
  Button disabled(bool on) && {
    record().disabled = on;
    return std::move(*this);
  }
  Button selected(bool on) && {
    record().selected = on;
    return std::move(*this);
  }
  // `handler(const ClickEvent&, Window&, App&)`.
  template <typename F>
  Button on_click(F handler) && {
    record().inner() = std::move(record().inner()).on_click(std::move(handler));
    return std::move(*this);
  }
  // `build(Window&, App&) -> AnyView`.
  template <typename F>
  Button tooltip(F build) && {
    record().inner() = std::move(record().inner()).tooltip(std::move(build));
    return std::move(*this);
  }
  // The drawn button's own style, refined by the caller (width, margins, padding).
  dore::StyleRefinement& style() { return record().inner().style(); }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  template <typename F>
  Button set(F change) {
    change(record().settings);
    return std::move(*this);
  }
};

}  // namespace vantrel_ui::button
