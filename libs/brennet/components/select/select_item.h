// The Brennet select row: an unstyled select row given its base layer (box, corners, text size
// and colour), its highlighted layer (solid or soft, as the select's presentation says) and, as
// its first child, an indicator box that holds the Theme's check mark when the row holds the
// select's value. Size, colour role and named colour are the select's presentation values;
// radius and high contrast the row's look. It keeps no state.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "headless/components/menu/menu_item.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace brennet::select {

struct SelectItemLayers {
  dore::StyleRefinement base, highlighted, indicator;
};
SelectItemLayers select_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme);

class SelectItem : public headless::Component<SelectItem> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::select::select_item::select_item::SelectItem";

  headless::menu::MenuItem item;
  // The select's current row, set by the content every frame.
  std::optional<std::size_t> selected_ix;

  headless::menu::MenuItem& menu_item() { return item; }
  const headless::menu::MenuItem& menu_item() const { return item; }
  bool is_selected() const { return selected_ix && *selected_ix == item.ix; }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::select
