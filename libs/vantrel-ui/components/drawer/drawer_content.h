// The application's side forms: the unstyled drawer content, drawn at every frame by the Velmor
// UI drawer panel while the Theme's variant is Velmor UI and by the Brennet panel otherwise, over
// one shared state, so a switch keeps an open drawer's fields and callbacks. The four section
// styles lay out the rows of a drawer of size 0 to 4.
//
//   auto state = drawer_content_state();
//   auto content = create_drawer_content(state, app);
//   state->header = titled_top_section(SharedString("Message"), content.read(app).popover_content_state());
//   drawer_popover_root().trigger(button).content([=](Window&, App&) { return std::optional(content); },
//                                                 &drawer_view);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dore/element/any_view.h"
#include "dore/style/style.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/popover/popover_root.h"
#include "theme/theme/theme.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::drawer {

using DrawerContent = headless::drawer::DrawerContent;
using DrawerContentState = headless::drawer::DrawerContentState;
using DrawerPopoverRoot = headless::popover::PopoverRoot<DrawerContent>;

// The unstyled defaults: no header or body, from the right, size 2.
std::shared_ptr<DrawerContentState> drawer_content_state();
dore::Entity<DrawerContent> create_drawer_content(std::shared_ptr<DrawerContentState> state, dore::App& app);

dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
dore::AnyView drawer_view(const dore::Entity<DrawerContent>& entity);

// The root of a drawer; its id is the caller's location.
DrawerPopoverRoot drawer_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

// The title row: padded by space 4 / 4 / 5 / 5 / 6 for sizes 0 to 4, a centred row spread to both
// ends, text size 5, bold, in gray 12 (Brennet) or the colour theme's muted 12 (Velmor UI).
dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               const theme::Theme& theme);
// One labelled field; the same in both sets.
dore::StyleRefinement drawer_form_entry_style(dore::StyleRefinement style, std::uint8_t size,
                                              const theme::Theme& theme);
// The row of buttons at the bottom; the same in both sets.
dore::StyleRefinement drawer_actions_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   const theme::Theme& theme);
// The scrolling body: padding above and below only; the same in both sets.
dore::StyleRefinement drawer_content_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   const theme::Theme& theme);

// The body of a drawer under its title row: `content` scrolls in the room the panel leaves it and
// `actions`, when given, stays fixed below it, so a long form never pushes its buttons out of the
// window. The scroll area's id is the caller's location.
dore::AnyElement drawer_body(dore::AnyElement content, std::optional<dore::AnyElement> actions,
                             vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::drawer
