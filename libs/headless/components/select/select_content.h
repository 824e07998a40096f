// SelectContent: the popup list of a select, hosted by a PopoverRoot. It is the menu's content
// (menu/menu_content.h) with these differences: its key context is "SelectContent" and its
// actions the "select::" ones; its rows learn the row of the select's current value
// (`selected_ix`, which only the select's owner changes, in a row's `on_click`); its content
// element follows the state's scroll handle; its rows are no tab stops; and it logs every move of
// the focus. Selects close at once, as menus do.
#pragma once

#include <string_view>

#include "headless/components/menu/menu_content.h"
#include "headless/components/select/select_actions.h"

namespace headless::select {

template <typename T>
using SelectContentState = menu::ListContentState<T>;

// A state with the select's presentation defaults (the second flag set).
template <typename T>
std::shared_ptr<SelectContentState<T>> select_content_state() {
  auto state = std::make_shared<SelectContentState<T>>();
  state->presentation.second_flag = true;
  return state;
}

// Rows that carry `selected_ix` (SelectItem and what wraps it) get the select's copy.
template <typename T>
concept SelectRow = requires(T& row) {
  row.selected_ix;
};

struct SelectKind {
  using SelectFirst = select::SelectFirst;
  using SelectLast = select::SelectLast;
  using SelectNext = select::SelectNext;
  using SelectPrevious = select::SelectPrevious;
  using Cancel = select::Cancel;
  static constexpr std::string_view kKeyContext = "SelectContent";
  static constexpr std::string_view kTarget = "headless::components::select::select_content::select_content";
  static constexpr std::string_view kLikeTarget = "headless::components::select::select_content::select_content_like";
  static constexpr bool kRowsAreTabStops = false;
  static constexpr bool kSelect = true;

  template <typename T>
  static void prepare_row(T& row, const SelectContentState<T>& state) {
    if constexpr (SelectRow<T>) row.selected_ix = state.selected_ix;
  }
};

template <typename T>
using SelectContent = menu::ListContent<T, SelectKind>;

}  // namespace headless::select
