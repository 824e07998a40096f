/*
 * Overwrites the five properties that together hold text to one cut line, working on its own copy
 * of the style.
 */
#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ui {

dore::StyleRefinement truncate(dore::StyleRefinement style) {
  style.justify_content = dore::AlignContent::Start;
  // Without this, long text would wrap instead of overflowing.
  style.text.white_space = dore::WhiteSpace::Nowrap;
  style.overflow.x = dore::Overflow::Hidden;
  style.overflow.y = dore::Overflow::Hidden;
  style.text.text_overflow = dore::TextOverflow::truncate(dore::SharedString::from_static("\u2026"));
  return style;
}

}  // namespace vantrel_ui
