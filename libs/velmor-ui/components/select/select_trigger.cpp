/*
 * Makes a select trigger out of a button record. trigger_record adds the button's base and focus
 * styles and rebuilds the children as label and chevron; render passes it the stored record, the
 * placeholder and the current Theme.
 */
#include "velmor-ui/components/select/select_trigger.h"

#include "headless/components/select/select_trigger_parts.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::select {

namespace {

constexpr std::string_view kChevron = "lucide-icons/chevron-down.svg";

}  // namespace

headless::button::Button trigger_record(headless::button::Button record,
                                        const std::optional<dore::SharedString>& placeholder, const theme::Theme& theme,
                                        const std::optional<dore::StyleRefinement>& extra) {
  // The look is read from the caller's settings before the record is changed.
  button::ButtonLook look = button::look_of(record);
  dore::StyleRefinement base = button::button_base_style({}, look, theme);
  dore::StyleRefinement focus = button::button_focus_style({}, look, theme);
  headless::append_step(record.style, std::move(base));
  // The order matters: a width set in `extra` has to come after the base to override it.
  if (extra) headless::append_step(record.style, *extra);
  // Hover and active styles are left as the record had them.
  headless::append_step(record.focus_style, std::move(focus));
  headless::select::put_trigger_children(record, placeholder,
                                         dore::svg().path(dore::SharedString::from_static(kChevron)), theme.spacing[3]);
  return record;
}

dore::AnyElement SelectTrigger::render(dore::Window&, dore::App& app) {
  return dore::into_any_element(trigger_record(take_record(), placeholder_, theme::Theme::global(app), extra_));
}

}  // namespace velmor_ui::select
