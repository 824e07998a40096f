/*
 * Builds a select popup with a search row in its header and carries the field's text to the
 * owner's callback. One SearchState is shared by the entity and the header closure. An edit goes
 * from the field through that closure, which drops text already reported, to `search`, which runs
 * `on_search` and notifies the inner select. The search with no query starts in `render` instead,
 * before the list's view is returned.
 */
#include "vantrel-ui/components/search_select/search_select_content.h"

#include <utility>

#include "dore/div/div.h"
#include "headless/components/xhelper/style_list.h"
#include "vantrel-ui/components/search_select/search_text_field.h"

namespace vantrel_ui::search_select {

namespace {

using Header = select::SelectContentState::Header;

// The handle is weak because the entity owns the select state that stores this closure; a strong
// one would make a cycle that keeps both alive.
std::shared_ptr<const Header> search_header(dore::WeakEntity<SearchSelectContent> weak,
                                            std::shared_ptr<SearchState> search, dore::FocusHandle focus) {
  return std::make_shared<const Header>([weak, search, focus](const select::SelectContentState& state,
                                                              dore::Window& window, dore::App& app) {
    dore::Div header = dore::div();
    header.style().refine(search_header_style(state.presentation.size, theme::Theme::global(app)));
    TextChanged changed = [weak, search](const dore::SharedString& text, dore::App& app) {
      // The field reports its text once at its first paint too: only a change is a search.
      if (text.view() == search->reported_text) return;
      // Stored before the search runs, so the same text reported again is dropped. Typing "g" into
      // an empty field differs from "", is stored and searched; a second report of "g" returns
      // above.
      search->reported_text = std::string(text.view());
      std::optional<dore::Entity<SearchSelectContent>> content = weak.upgrade();
      if (!content) return;
      content->update(app, [&](SearchSelectContent& c, dore::Context<SearchSelectContent>&) { c.search(text, app); });
    };
    header = std::move(header).child(search_text_field(search->placeholder, focus, std::move(changed)));
    if (std::shared_ptr<const SearchState::HeaderEnd> end = search->header_end) {
      header = std::move(header).child((*end)(window, app));
    }
    return dore::into_any_element(std::move(header));
  });
}

}  // namespace

dore::Entity<SearchSelectContent> SearchSelectContent::create(dore::App& app) {
  return app.new_entity<SearchSelectContent>([&](dore::Context<SearchSelectContent>& cx) {
    auto search = std::make_shared<SearchState>();
    std::shared_ptr<select::SelectContentState> state = select::select_content_state();
    headless::popover::SharedPopoverContentState popover = headless::popover::PopoverContentState::create(app);
    dore::Entity<select::SelectContent> content = select::SelectContent::create(state, popover, app);
    select::soft_primary(*state);
    dore::StyleRefinement wide;
    wide.min_size.width = dore::Length::rems(12);
    headless::append_step(state->content_refinements, std::move(wide));
    // Has to come before the return, which moves `search` and `popover` away. Copying `search`
    // here is what leaves the header and the entity with the same state.
    state->header = search_header(cx.weak_entity(), search, popover->focus_handle);
    return SearchSelectContent(std::move(search), std::move(state), std::move(popover), std::move(content));
  });
}

void SearchSelectContent::search(const std::optional<dore::SharedString>& query, dore::App& app) {
  // The local copy keeps the callable alive even if the callback replaces `on_search` while it
  // runs.
  std::shared_ptr<const SearchState::OnSearch> on_search = search_->on_search;
  if (on_search) (*on_search)(query, *this, app);
  // The rows are drawn by the inner select, so that entity is the one notified, with or without a
  // callback.
  app.notify(select_.entity_id());
}

dore::AnyElement SearchSelectContent::render(dore::Window&, dore::Context<SearchSelectContent>& cx) {
  // Taking the flag clears it before the search, so later renders find nullopt and do not search
  // again.
  std::optional<bool> pending = std::exchange(search_->search_pending, std::nullopt);
  search_->rendered = true;
  if (pending.value_or(false)) search(std::nullopt, cx.app());
  return select::select_view(select_).into_any_element();
}

dore::StyleRefinement search_header_style(std::uint8_t size, const theme::Theme& theme) {
  dore::StyleRefinement style;
  // Only size 0 takes the smallest step; sizes 1, 2 and above share `spacing[1]`.
  float vertical = theme.spacing[size == 0 ? 0 : 1].value;
  style.padding.top = dore::RelativeLength::pixels(vertical);
  style.padding.bottom = dore::RelativeLength::pixels(vertical);
  style.corner_radii.top_left = dore::FixedLength::pixels(theme.radii[2].value);
  style.corner_radii.top_right = dore::FixedLength::pixels(theme.radii[2].value);
  style.padding.left = dore::RelativeLength::pixels(theme.spacing[2].value);
  style.padding.right = dore::RelativeLength::pixels(theme.spacing[2].value);
  style.border_widths.bottom = dore::FixedLength::pixels(1);
  style.border_color = theme.border_color();
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  return style;
}

dore::AnyView search_select_view(const dore::Entity<SearchSelectContent>& entity) {
  return dore::AnyView::from(entity);
}

SearchSelectPopoverRoot search_select_popover_root(vara::SourceLocation at) {
  return SearchSelectPopoverRoot::new_component(at).corner(headless::popover::Corner::BottomLeft);
}

}  // namespace vantrel_ui::search_select
