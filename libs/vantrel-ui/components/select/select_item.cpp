/*
 * Builds text rows and, when a row is drawn, moves its menu item into the row type of the styled
 * set in use.
 */
#include "vantrel-ui/components/select/select_item.h"

#include <memory>
#include <utility>

#include "brennet/components/select/select_item.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/select/select_item.h"

namespace vantrel_ui::select {

SelectItem SelectItem::labelled(dore::SharedString label, headless::menu::MenuItem::Action on_select) {
  SelectItem row;
  row.item.content_builder = std::make_shared<const headless::menu::MenuItem::ContentBuilder>(
      [label = std::move(label)](const headless::menu::MenuItem&, dore::Window&, dore::App&) {
        // The captured label is copied, not moved, so the builder can run more than once.
        return dore::into_any_element(label);
      });
  row.item.on_click = std::make_shared<const headless::menu::MenuItem::Action>(std::move(on_select));
  return row;
}

dore::AnyElement SelectItem::render(dore::Window&, dore::App& app) {
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    velmor_ui::select::SelectItem drawn;
    // The menu item is moved out, so this row is spent after one render; the selected index goes
    // along for the drawn row's highlight.
    drawn.item = std::move(item);
    drawn.selected_ix = selected_ix;
    return dore::into_any_element(std::move(drawn));
  }
  brennet::select::SelectItem drawn;
  drawn.item = std::move(item);
  drawn.selected_ix = selected_ix;
  return dore::into_any_element(std::move(drawn));
}

}  // namespace vantrel_ui::select
