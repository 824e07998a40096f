// What the styled select triggers share: the label area that holds the chosen value (or the
// placeholder when there is none) on one line cut with "…", and the trigger's children, that
// area followed by the chevron, so the chevron stays at the right end however long the label.
#pragma once

#include <optional>
#include <vector>

#include "dore/div/div.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"
#include "headless/components/button/button.h"

namespace headless::select {

// The label area's style: grows, clips both axes, one line, "…" at the end.
dore::StyleRefinement select_label_style();

// A Div in the label style holding `value`, or `placeholder` when `value` is empty.
dore::Div select_label_area(std::vector<dore::AnyElement> value, const std::optional<dore::SharedString>& placeholder);

// Moves the record's children into the label area and makes the area and `chevron` (a square of
// `chevron_side` that never shrinks) its children.
void put_trigger_children(button::Button& record, const std::optional<dore::SharedString>& placeholder,
                          dore::Svg chevron, dore::Pixels chevron_side);

}  // namespace headless::select
