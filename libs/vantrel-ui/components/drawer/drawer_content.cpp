/*
 * Ties a drawer's shared state to a panel that is chosen anew each time the content is drawn, and
 * supplies the styles and the body layout for what goes inside. The view holds the entity and
 * `drawer_content`, which asks the Theme for the set and forwards to that set's panel. Of the
 * section styles only the title row depends on the set; the others pass the theme's spacing to the
 * unstyled helpers.
 */
#include "vantrel-ui/components/drawer/drawer_content.h"

#include <utility>

#include "brennet/components/drawer/drawer_content.h"
#include "brennet/components/section/section_styles.h"
#include "headless/components/drawer/drawer_styles.h"
#include "headless/components/scroll_area/scroll_area.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/drawer/drawer_content.h"

namespace vantrel_ui::drawer {

std::shared_ptr<DrawerContentState> drawer_content_state() { return std::make_shared<DrawerContentState>(); }

// Each call makes a new popover state, while the drawer state may be shared. A header that closes
// the drawer therefore needs the popover state of this very content, read from the entity after
// this call.
dore::Entity<DrawerContent> create_drawer_content(std::shared_ptr<DrawerContentState> state, dore::App& app) {
  return DrawerContent::with_state(std::move(state), headless::popover::PopoverContentState::create(app), app);
}

dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  // The set is looked up on every call and not stored, so an open drawer changes panels at its
  // next draw with its entity untouched.
  if (button::draws_velmor_ui(theme::Theme::global(app))) return velmor_ui::drawer::drawer_content(entity, window, app);
  return brennet::drawer::drawer_content(entity, window, app);
}

dore::AnyView drawer_view(const dore::Entity<DrawerContent>& entity) {
  return dore::AnyView(dore::AnyView::from(entity).entity(), &drawer_content);
}

DrawerPopoverRoot drawer_popover_root(vara::SourceLocation at) { return DrawerPopoverRoot::new_drawer(at); }

dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               const theme::Theme& theme) {
  if (!button::draws_velmor_ui(theme)) return brennet::section::drawer_top_section_style(std::move(style), size, theme);
  // The unstyled helper supplies padding and alignment; the lines after it add the Velmor UI text
  // look, so they have to follow it to have the last word on size and colour.
  style = headless::drawer::drawer_top_section_style(std::move(style), size, theme.spacing);
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[4].value);
  style.text.line_height = dore::RelativeLength::pixels(theme.line_heights[4].value);
  style.text.font_weight = dore::FontWeight::bold();
  style.text.color = theme.color_theme().muted_scale.solid.step(12);
  return style;
}

dore::StyleRefinement drawer_form_entry_style(dore::StyleRefinement style, std::uint8_t size,
                                              const theme::Theme& theme) {
  return headless::drawer::drawer_form_entry_style(std::move(style), size, theme.spacing);
}

dore::StyleRefinement drawer_actions_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   const theme::Theme& theme) {
  return headless::drawer::drawer_actions_section_style(std::move(style), size, theme.spacing);
}

dore::StyleRefinement drawer_content_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   const theme::Theme& theme) {
  return headless::drawer::drawer_content_section_style(std::move(style), size, theme.spacing);
}

dore::AnyElement drawer_body(dore::AnyElement content, std::optional<dore::AnyElement> actions,
                             vara::SourceLocation at) {
  // The column takes what the panel leaves under the title row; the scrolling part takes what the
  // actions leave, and may shrink below its content's height.
  dore::Div column = dore::div().id("DrawerBody").flex_col();
  column.style().flex_grow = 1.0f;
  // A flex item does not shrink below its content by default. Without this 0 a long form would
  // make the column taller than the panel and push the actions out of view.
  column.style().min_size.height = dore::Length::pixels(0);
  column.style().overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  dore::Div scrolling = dore::div().id("DrawerScrollingBody");
  scrolling.style().flex_grow = 1.0f;
  scrolling.style().flex_shrink = 1.0f;
  // The same limit has to be lifted on the inner part, or the content would keep its full height
  // inside the column and leave the scroll area nothing to scroll.
  scrolling.style().min_size.height = dore::Length::pixels(0);
  scrolling.style().position = dore::Position::Relative;
  scrolling = std::move(scrolling).child(headless::scroll_area::ScrollArea(at).child(std::move(content)));
  column = std::move(column).child(std::move(scrolling));
  if (actions) {
    dore::Div footer = dore::div().id("DrawerActions");
    // When room is short the footer keeps its height and the scrolling part above gives way.
    footer.style().flex_shrink = 0.0f;
    column = std::move(column).child(std::move(footer).child(std::move(*actions)));
  }
  return dore::into_any_element(std::move(column));
}

}  // namespace vantrel_ui::drawer
