/*
 * Turns an inline look into text colours taken from the Theme. Both builders first resolve one
 * palette scale through the same helper, then fill a fresh refinement from its contrast colour or
 * alpha steps. Fields they do not touch stay unset, so the caller's own values can stand for
 * those.
 */
#include "brennet/components/typography/inline_styles.h"

#include "dore/color/color.h"

namespace brennet::typography {

namespace {

// A missing colour is passed on as None, so the variant then decides the scale.
const theme::PaletteScale& scale_of(const InlineLook& look, const theme::Theme& theme) {
  return theme.palette.variant_scale(look.color.value_or(theme::AccentColor::None), look.color_variant);
}

}  // namespace

dore::TextStyleRefinement code_style(CodeVariant variant, const InlineLook& look, const theme::Theme& theme) {
  const theme::PaletteScale& scale = scale_of(look, theme);
  dore::TextStyleRefinement text;
  switch (variant) {
    case CodeVariant::Solid:
      text.color = scale.contrast;
      text.background_color = scale.alpha_steps.step(9);
      break;
    case CodeVariant::Soft:
      text.color = scale.alpha_steps.step(11);
      text.background_color = scale.alpha_steps.step(3);
      break;
    // Outline leaves the background unset, and Ghost below leaves both colours unset, so Ghost
    // returns an empty refinement.
    case CodeVariant::Outline: text.color = scale.alpha_steps.step(11); break;
    case CodeVariant::Ghost: break;
  }
  return text;
}

dore::TextStyleRefinement link_style(const InlineLook& look, const theme::Theme& theme) {
  const theme::PaletteScale& scale = scale_of(look, theme);
  dore::TextStyleRefinement text;
  text.color = scale.alpha_steps.step(11);
  dore::Hsla line = dore::hsla_blend(scale.alpha_steps.step(5), theme.palette.gray_scale().alpha_steps.step(6));
  text.underline = dore::UnderlineStyle{dore::Pixels{1}, line, false};
  return text;
}

}  // namespace brennet::typography
