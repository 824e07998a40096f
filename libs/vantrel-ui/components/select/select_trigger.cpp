/*
 * Hands the trigger's button record to the styled set the Theme names when it is rendered, along
 * with the placeholder if one was set.
 */
#include "vantrel-ui/components/select/select_trigger.h"

#include "brennet/components/select/select_trigger.h"
#include "dore/interactivity/tab_stop.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/select/select_trigger.h"

namespace vantrel_ui::select {

namespace {

template <typename Styled>
dore::AnyElement styled(headless::button::Button record, const std::optional<dore::SharedString>& placeholder) {
  Styled trigger(std::move(record));
  if (placeholder) trigger = std::move(trigger).placeholder(*placeholder);
  return dore::into_any_element(std::move(trigger));
}

}  // namespace

dore::AnyElement SelectTrigger::render(dore::Window&, dore::App& app) {
  // Takes the record out of the wrapper, so a trigger can be rendered only once.
  headless::button::Button taken = take_record();
  // Done before the set is chosen, so both sets receive the same tab stop setting.
  dore::default_tab_stop(taken.inner().interactivity);
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return styled<velmor_ui::select::SelectTrigger>(std::move(taken), placeholder_);
  }
  return styled<brennet::select::SelectTrigger>(std::move(taken), placeholder_);
}

}  // namespace vantrel_ui::select
