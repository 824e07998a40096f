/*
 * Picks a link's colour and underline by styled set: Brennet is handed whole to its own link
 * style, while Velmor UI is put together here from the active colour theme.
 */
#include "vantrel-ui/typography/link/link.h"

#include "brennet/components/typography/inline_styles.h"
#include "vantrel-ui/components/button/button.h"

namespace vantrel_ui::typography {

dore::TextStyleRefinement link(const theme::Theme& theme, std::optional<theme::ColorVariant> variant) {
  theme::ColorVariant role = variant.value_or(theme::ColorVariant::Primary);
  if (!button::draws_velmor_ui(theme)) {
    return brennet::typography::link_style(brennet::typography::InlineLook{role, std::nullopt}, theme);
  }
  const theme::VelmorUIPolychromy& colors = theme.color_theme();
  const color::ScaleSteps& alpha = colors.variant_scale(role).alpha;
  dore::TextStyleRefinement text;
  text.color = alpha.step(11);
  // The order of the arguments matters: the result keeps the alpha of the role's step 5, as the
  // link test checks.
  dore::Hsla line = dore::hsla_blend(alpha.step(5), colors.muted_scale.alpha.step(6));
  text.underline = dore::UnderlineStyle{dore::Pixels{1}, line, false};
  return text;
}

}  // namespace vantrel_ui::typography
