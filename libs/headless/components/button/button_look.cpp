/*
 * Carries data between a button record and the styled sets: look_of gathers what a set reads, and
 * append_styles puts the resulting refinements into the record's lists.
 */
#include "headless/components/button/button_look.h"

#include "dore/svg/svg_element.h"
#include "headless/components/presets/control_presets.h"

namespace headless::button {

// The result refers to the record's settings, so the record must outlive it.
ButtonLook look_of(Button& record) {
  bool icon = presets::button_single_child<dore::Svg>(record.settings.icon_only, record.children);
  return {record.settings, record.disabled, icon};
}

void append_styles(Button& record, dore::StyleRefinement base, dore::StyleRefinement focus, StateStyles states) {
  append_step(record.style, std::move(base));
  append_step(record.hover_style, std::move(states.hover));
  append_step(record.active_style, std::move(states.active));
  append_step(record.focus_style, std::move(focus));
  append_step(record.selected_style, std::move(states.selected));
}

}  // namespace headless::button
