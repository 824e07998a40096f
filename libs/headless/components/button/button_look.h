// What both styled buttons read of a button record, and how they hand their styles back: the
// settings, whether it is disabled and whether it is drawn square (an icon button), and the
// three state refinements that go with the base and focus ones.
#pragma once

#include "dore/style/style.h"
#include "headless/components/button/button.h"

namespace headless::button {

struct ButtonLook {
  const ButtonSettings& settings;
  bool disabled = false;
  // Square: `icon_only`, or a single child that is an icon.
  bool icon = false;
};
ButtonLook look_of(Button& record);

// The hover, active and selected refinements.
struct StateStyles {
  dore::StyleRefinement hover;
  dore::StyleRefinement active;
  dore::StyleRefinement selected;
};

// Appends one step to each of the record's five lists.
void append_styles(Button& record, dore::StyleRefinement base, dore::StyleRefinement focus, StateStyles states);

}  // namespace headless::button
