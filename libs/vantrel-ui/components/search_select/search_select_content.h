// SearchSelectContent: a select popup whose header is a search field, optionally followed by one
// more element (`header_end`). It neither filters nor orders: at its first render it calls the
// owner's `on_search` with no query, then with the field's whole text after every edit, and the
// owner refills the select's rows. The list below is the application's select content, so both
// styled sets draw it; its rows use the soft highlight and the Primary role.
//
//   auto content = SearchSelectContent::create(app);
//   content.read(app).search_state()->on_search = ...;   // refills select_state()->items
//   search_select_popover_root().trigger(trigger).content([=](Window&, App&) { return std::optional(content); },
//                                                  &search_select_view);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dore/app/context.h"
#include "dore/element/any_view.h"
#include "headless/components/popover/popover_content.h"
#include "headless/components/popover/popover_root.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/select/select_content.h"

namespace vantrel_ui::search_select {

class SearchSelectContent;

struct SearchState {
  using OnSearch =
      std::function<void(const std::optional<dore::SharedString>& query, SearchSelectContent& content, dore::App& app)>;
  using HeaderEnd = std::function<dore::AnyElement(dore::Window&, dore::App&)>;

  std::optional<dore::SharedString> placeholder;
  // Absent: the rows stay as the owner filled them.
  std::shared_ptr<const OnSearch> on_search;
  std::shared_ptr<const HeaderEnd> header_end;
  bool rendered = false;
  // While set, the next render calls `on_search` with no query.
  std::optional<bool> search_pending = true;
  // The field's text as last handed to `on_search` (an empty field at first).
  std::string reported_text;
};

class SearchSelectContent {
 public:
  // The search state, a select state with the soft Primary rows and a 12 rem wide panel whose
  // header is the search row, and the select content over it.
  static dore::Entity<SearchSelectContent> create(dore::App& app);

  const std::shared_ptr<SearchState>& search_state() const { return search_; }
  const std::shared_ptr<select::SelectContentState>& select_state() const { return select_state_; }
  const dore::Entity<select::SelectContent>& select() const { return select_; }
  headless::popover::SharedPopoverContentState popover_content_state() const { return popover_; }

  // Calls `on_search` (when installed) with `query`, then redraws the list. The search state is
  // not borrowed while the callback runs: it may set the placeholder.
  void search(const std::optional<dore::SharedString>& query, dore::App& app);

  dore::AnyElement render(dore::Window& window, dore::Context<SearchSelectContent>& cx);

 private:
  SearchSelectContent(std::shared_ptr<SearchState> search, std::shared_ptr<select::SelectContentState> state,
                      headless::popover::SharedPopoverContentState popover, dore::Entity<select::SelectContent> select)
      : search_(std::move(search)),
        select_state_(std::move(state)),
        popover_(std::move(popover)),
        select_(std::move(select)) {}

  std::shared_ptr<SearchState> search_;
  std::shared_ptr<select::SelectContentState> select_state_;
  headless::popover::SharedPopoverContentState popover_;
  dore::Entity<select::SelectContent> select_;
};

// The header row's style for a select of `size`: 8 px above and below (4 for size 0), 12 px at
// the sides, 6 px top corners, a 1 px bottom border in the border colour, items centred in a row.
dore::StyleRefinement search_header_style(std::uint8_t size, const theme::Theme& theme);

// The view a popover root draws for an opened search select.
dore::AnyView search_select_view(const dore::Entity<SearchSelectContent>& entity);

using SearchSelectPopoverRoot = headless::popover::PopoverRoot<SearchSelectContent>;
// The popover root of a search select, its panel below the trigger; its id is the caller's
// location.
SearchSelectPopoverRoot search_select_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::search_select
