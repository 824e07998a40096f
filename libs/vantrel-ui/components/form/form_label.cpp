/*
 * Picks the label styling at call time: unless Velmor UI draws, the Brennet helper does all the
 * work, and otherwise four text fields are written over the style passed in.
 */
#include "vantrel-ui/components/form/form_label.h"

#include "brennet/components/section/section_styles.h"
#include "vantrel-ui/components/button/button.h"

namespace vantrel_ui::form {

dore::StyleRefinement form_label_style(dore::StyleRefinement style, const theme::Theme& theme) {
  if (!button::draws_velmor_ui(theme)) return brennet::section::form_label_style(std::move(style), theme);
  // The theme arrays count from zero, so index 2 is step 3; fields not named here pass through
  // untouched.
  style.text.font_weight = theme.font_weights[2];
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[2].value);
  style.text.line_height = dore::RelativeLength::pixels(theme.line_heights[2].value);
  style.text.color = theme.color_theme().muted_scale.solid.step(12);
  return style;
}

}  // namespace vantrel_ui::form
