// MenuItem: one row of a menu (and, inside SelectItem, of a select). The owner fills the element
// (a builder, since a row is kept in the menu's state and copied at every render), its styles,
// the action (`on_click`) and `disabled`; the content fills, every frame, the row's index, the
// focused index, the hook that closes the popover after a click, and the presentation values it
// hands down to its rows.
//
// The unstyled row element: a disabled row reacts to no click and takes no focused styling (the
// pointer can still focus it); an enabled one runs `on_click`, then `dismiss_hook`, on a click.
// A `render_override` replaces the whole default row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "theme/theme/theme_enums.h"

namespace headless::menu {

// Values a menu or select carries for its styled rows and does not read itself.
struct Presentation {
  bool first_flag = false;
  bool second_flag = false;
  std::uint8_t size = 1;
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  std::optional<theme::AccentColor> color_name;
};

struct MenuItem : Component<MenuItem> {
  static constexpr std::string_view kTypeName = "headless::components::menu::menu_item::menu_item::MenuItem";
  using Action = std::function<void(dore::Window&, dore::App&)>;
  using ContentBuilder = std::function<dore::AnyElement(const MenuItem&, dore::Window&, dore::App&)>;
  using RenderOverride = std::function<dore::AnyElement(MenuItem, dore::Window&, dore::App&)>;
  using ElementBuilder = std::function<dore::Div()>;

  std::optional<std::size_t> focused_ix;
  // The row's Div with the owner's styles, children and listeners; a plain Div when absent.
  std::shared_ptr<const ElementBuilder> element;
  // Listeners the content adds to the row's Div this frame.
  std::vector<std::function<dore::Div(dore::Div)>> element_steps;
  StyleList refinements;
  StyleList focused_refinements;
  std::shared_ptr<const ContentBuilder> content_builder;
  std::size_t ix = 0;
  std::shared_ptr<const RenderOverride> render_override;
  std::shared_ptr<const Action> dismiss_hook;
  std::shared_ptr<const Action> on_click;
  Presentation presentation;
  bool disabled = false;

  MenuItem& menu_item() { return *this; }
  const MenuItem& menu_item() const { return *this; }
  bool is_focused() const { return focused_ix && *focused_ix == ix; }
  // The row's Div: the owner's, then the content's steps.
  dore::Div build_element() const;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

// The rows of a menu or a select: an item of type T, a row its builder makes, or a separator.
template <typename State>
struct CustomRow {
  std::shared_ptr<const std::function<dore::AnyElement(const State&, dore::Window&, dore::App&)>> build;
};
struct Separator {};

}  // namespace headless::menu
