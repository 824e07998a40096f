/*
 * Builds a menu popup with a search field on top and passes the field's text to the owner's
 * callback. `create` ties one search state, menu state and popover state to the content entity,
 * and the header reaches that entity through a weak handle. An edit runs from the field through
 * `search` to `on_search`, then notifies the menu so that it redraws. The first render takes the
 * same path with no query.
 */
#include "vantrel-ui/components/search_menu/search_menu_content.h"

#include <utility>

#include "dore/div/div.h"
#include "headless/components/xhelper/style_list.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ui/components/search_select/search_text_field.h"

namespace vantrel_ui::search_menu {

namespace {

using Header = menu::MenuContentState::Header;

// The content entity owns the menu state, which owns this header, so a strong handle captured here
// would form a cycle and keep the content alive for good.
std::shared_ptr<const Header> search_header(dore::WeakEntity<SearchMenuContent> weak,
                                            std::shared_ptr<SearchState> search, dore::FocusHandle focus) {
  return std::make_shared<const Header>([weak, search, focus](const menu::MenuContentState& state, dore::Window&,
                                                              dore::App& app) {
    dore::Div header = dore::div();
    header.style().refine(search_menu_header_style(state.presentation.size, theme::Theme::global(app)));
    search_select::TextChanged changed = [weak, search](const dore::SharedString& text, dore::App& app) {
      // The field reports its text once at its first paint too: only a change is a search.
      if (text.view() == search->reported_text) return;
      // Recorded before the callback runs, so a repeated report of the same text stops above.
      // Typing "a" searches once; clearing the field then differs from "a" and searches with an
      // empty text, not with an absent query.
      search->reported_text = std::string(text.view());
      std::optional<dore::Entity<SearchMenuContent>> content = weak.upgrade();
      if (!content) return;
      content->update(app, [&](SearchMenuContent& c, dore::Context<SearchMenuContent>&) { c.search(text, app); });
    };
    header = std::move(header).child(search_select::search_text_field(search->placeholder, focus, std::move(changed)));
    return dore::into_any_element(std::move(header));
  });
}

}  // namespace

dore::Entity<SearchMenuContent> SearchMenuContent::create(dore::App& app) {
  return app.new_entity<SearchMenuContent>([&](dore::Context<SearchMenuContent>& cx) {
    auto search = std::make_shared<SearchState>();
    std::shared_ptr<menu::MenuContentState> state = menu::menu_content_state();
    headless::popover::SharedPopoverContentState popover = headless::popover::PopoverContentState::create(app);
    dore::Entity<menu::MenuContent> content = menu::MenuContent::create(state, popover, app);
    state->presentation.first_flag = true;
    dore::StyleRefinement wide;
    wide.min_size.width = dore::Length::rems(12);
    headless::append_step(state->content_refinements, std::move(wide));
    // Reads the focus handle before `popover` is moved from below. The menu content shares
    // `state`, so it sees a header set after its own creation.
    state->header = search_header(cx.weak_entity(), search, popover->focus_handle);
    return SearchMenuContent(std::move(search), std::move(state), std::move(popover), std::move(content));
  });
}

void SearchMenuContent::search(const std::optional<dore::SharedString>& query, dore::App& app) {
  // A copy of the pointer keeps the callback alive while it runs, even if it replaces `on_search`.
  std::shared_ptr<const SearchState::OnSearch> on_search = search_->on_search;
  if (on_search) (*on_search)(query, *this, app);
  app.notify(menu_.entity_id());
}

dore::AnyElement SearchMenuContent::render(dore::Window&, dore::Context<SearchMenuContent>& cx) {
  // Cleared before the callback runs, so a request the callback makes itself survives until the
  // next render.
  std::optional<bool> pending = std::exchange(search_->search_pending, std::nullopt);
  search_->rendered = true;
  // Comes before the menu view is built, so the owner can fill the rows first.
  if (pending.value_or(false)) search(std::nullopt, cx.app());
  return menu::menu_view(menu_).into_any_element();
}

dore::StyleRefinement search_menu_header_style(std::uint8_t size, const theme::Theme& theme) {
  dore::StyleRefinement style;
  float vertical = theme.spacing[size == 0 ? 0 : 1].value;
  style.padding.top = style.padding.bottom = dore::RelativeLength::pixels(vertical);
  style.corner_radii.top_left = style.corner_radii.top_right = dore::FixedLength::pixels(theme.radii[2].value);
  // Display, direction and alignment are set after this call, so they hold whatever the section
  // style chose.
  style = popover::popover_top_section_style(std::move(style), theme);
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  return style;
}

dore::AnyView search_menu_view(const dore::Entity<SearchMenuContent>& entity) { return dore::AnyView::from(entity); }

SearchMenuPopoverRoot search_menu_popover_root(vara::SourceLocation at) {
  return SearchMenuPopoverRoot::new_component(at).corner(headless::popover::Corner::BottomLeft);
}

}  // namespace vantrel_ui::search_menu
