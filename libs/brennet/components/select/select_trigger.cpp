/*
 * Turns a button record into a select trigger by appending the button's base and focus layers to
 * its style lists and then arranging its children. Rendering passes in the component's own record,
 * its placeholder and the app's global theme.
 */
#include "brennet/components/select/select_trigger.h"

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"
#include "headless/components/select/select_trigger_parts.h"
#include "headless/components/xhelper/style_list.h"

namespace brennet::select {

headless::button::Button trigger_record(headless::button::Button record,
                                        const std::optional<dore::SharedString>& placeholder,
                                        const theme::Theme& theme) {
  button::ButtonLook look = button::look_of(record);
  dore::StyleRefinement base = button::button_base_style({}, look, theme);
  dore::StyleRefinement focus = button::button_focus_style({}, look, theme);
  headless::append_step(record.style, std::move(base));
  headless::append_step(record.focus_style, std::move(focus));
  // Children already in the record are the chosen value; the placeholder stands in only when there
  // are none.
  headless::select::put_trigger_children(record, placeholder, icon::radix_icon("ChevronDown"), theme.spacing[3]);
  return record;
}

dore::AnyElement SelectTrigger::render(dore::Window&, dore::App& app) {
  return dore::into_any_element(trigger_record(take_record(), placeholder_, theme::Theme::global(app)));
}

}  // namespace brennet::select
