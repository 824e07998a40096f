/*
 * Reads the code font and the muted colour from the app's globals on each call, so a style built
 * later follows a changed theme.
 */
#include "headless/components/rich_text/math_source/math_source.h"

#include "syntax/syntax_manager/syntax_manager.h"
#include "theme/theme/theme.h"

namespace headless::rich_text {

dore::TextStyleRefinement math_source_style(const dore::App& app) {
  dore::TextStyleRefinement style;
  style.font_family = app.global<syntax::SyntaxManager>().font_family;
  style.color = theme::Theme::global(app).muted_scale().solid.step(11);
  return style;
}

}  // namespace headless::rich_text
