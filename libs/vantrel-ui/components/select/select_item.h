// SelectItem: one row of the application's selects. It is the unstyled select row; each time it
// is laid out it is drawn by the Velmor UI row when the Theme's variant is Velmor UI, else by the
// Brennet row. The select hands it its size, highlight, colour role and (unless the row names
// its own) colour every frame; a row keeps no id of its own, so rows built in one loop are told
// apart by their position in the list.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "headless/components/menu/menu_item.h"
#include "headless/components/xhelper/component.h"

namespace vantrel_ui::select {

class SelectItem : public headless::Component<SelectItem> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::select::select_item::SelectItem";

  headless::menu::MenuItem item;
  // The select's current row, set by the content every frame.
  std::optional<std::size_t> selected_ix;

  // A row drawing `label` as text and running `on_select` when chosen.
  static SelectItem labelled(dore::SharedString label, headless::menu::MenuItem::Action on_select);

  headless::menu::MenuItem& menu_item() { return item; }
  const headless::menu::MenuItem& menu_item() const { return item; }
  bool is_selected() const { return selected_ix && *selected_ix == item.ix; }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::select
