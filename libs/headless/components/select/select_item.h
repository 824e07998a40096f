// SelectItem: one row of a select, a menu row that also knows which row holds the select's
// current value. Its element is the menu row's; the styled sets mark the selected row.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "headless/components/menu/menu_item.h"

namespace headless::select {

struct SelectItem : Component<SelectItem> {
  static constexpr std::string_view kTypeName = "headless::components::select::select_item::select_item::SelectItem";

  menu::MenuItem item;
  // A copy of the select's `selected_ix`, set by the content every frame.
  std::optional<std::size_t> selected_ix;

  menu::MenuItem& menu_item() { return item; }
  const menu::MenuItem& menu_item() const { return item; }
  bool is_selected() const { return selected_ix && *selected_ix == item.ix; }

  dore::AnyElement render(dore::Window& window, dore::App& app) { return item.render(window, app); }
};

}  // namespace headless::select
