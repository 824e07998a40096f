// SearchMenuContent: a menu popup whose header is a search field (the message input's prompt
// picker). It neither filters nor orders: at its first render it calls the owner's `on_search`
// with no query, then with the field's whole text after every edit, and the owner refills the
// menu's rows. The menu below is the application's menu content, so both styled sets draw it.
//
//   auto content = SearchMenuContent::create(app);
//   content.read(app).search_state()->on_search = ...;   // refills menu_state()->items
//   search_menu_popover_root().trigger(button).content([=](Window&, App&) { return std::optional(content); },
//                                                      &search_menu_view);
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
#include "vantrel-ui/components/menu/menu_content.h"

namespace vantrel_ui::search_menu {

class SearchMenuContent;

struct SearchState {
  using OnSearch =
      std::function<void(const std::optional<dore::SharedString>& query, SearchMenuContent& content, dore::App& app)>;

  std::optional<dore::SharedString> placeholder;
  // Absent: the rows stay as the owner filled them.
  std::shared_ptr<const OnSearch> on_search;
  bool rendered = false;
  // While set, the next render calls `on_search` with no query.
  std::optional<bool> search_pending = true;
  // The field's text as last handed to `on_search` (an empty field at first).
  std::string reported_text;
};

class SearchMenuContent {
 public:
  // The search state, a menu state whose rows carry the item flag, a panel at least 12 rem wide
  // whose header is the search row, and the menu content over it.
  static dore::Entity<SearchMenuContent> create(dore::App& app);

  const std::shared_ptr<SearchState>& search_state() const { return search_; }
  const std::shared_ptr<menu::MenuContentState>& menu_state() const { return menu_state_; }
  const dore::Entity<menu::MenuContent>& menu() const { return menu_; }
  headless::popover::SharedPopoverContentState popover_content_state() const { return popover_; }

  // Calls `on_search` (when installed) with `query`, then redraws the list. The search state is
  // not borrowed while the callback runs: it may set the placeholder.
  void search(const std::optional<dore::SharedString>& query, dore::App& app);

  dore::AnyElement render(dore::Window& window, dore::Context<SearchMenuContent>& cx);

 private:
  SearchMenuContent(std::shared_ptr<SearchState> search, std::shared_ptr<menu::MenuContentState> state,
                    headless::popover::SharedPopoverContentState popover, dore::Entity<menu::MenuContent> menu)
      : search_(std::move(search)),
        menu_state_(std::move(state)),
        popover_(std::move(popover)),
        menu_(std::move(menu)) {}

  std::shared_ptr<SearchState> search_;
  std::shared_ptr<menu::MenuContentState> menu_state_;
  headless::popover::SharedPopoverContentState popover_;
  dore::Entity<menu::MenuContent> menu_;
};

// The header row of a menu of `size`: 8 px above and below (4 for size 0), 6 px top corners,
// then the search popups' top section (12 px at the sides, a 1 px bottom border).
dore::StyleRefinement search_menu_header_style(std::uint8_t size, const theme::Theme& theme);

dore::AnyView search_menu_view(const dore::Entity<SearchMenuContent>& entity);

using SearchMenuPopoverRoot = headless::popover::PopoverRoot<SearchMenuContent>;
// The popover root of a search menu, placed as a menu's; its id is the caller's location.
SearchMenuPopoverRoot search_menu_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::search_menu
