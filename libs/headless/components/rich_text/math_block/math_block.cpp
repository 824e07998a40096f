/*
 * Both builders hand the formula to a TypstElement together with the delimiter and text style of
 * its source fallback, so the choice between typeset and source form is left to that element.
 */
#include "headless/components/rich_text/math_block/math_block.h"

#include <utility>

#include "headless/components/rich_text/math_source/math_source.h"
#include "xtypst/typst_element/typst_element.h"

namespace headless::rich_text {

dore::Div display_math_block(dore::SharedString math, const DisplayMathLook& look, dore::App& app) {
  dore::StyleRefinement style;
  // justify_content needs a flex container to act on, so the two are set together; otherwise both
  // stay unset.
  if (look.centred) {
    style.display = dore::Display::Flex;
    style.justify_content = dore::AlignContent::Center;
  }
  style.padding.top = dore::RelativeLength::rems(1);
  style.padding.bottom = dore::RelativeLength::rems(1);
  return dore::Div(std::move(style))
      .child(xtypst::TypstElement(std::move(math)).source_fallback(kDisplayMathDelimiter, math_source_style(app)));
}

dore::Div inline_math_block(dore::SharedString math, dore::App& app) {
  return dore::div().child(
      xtypst::TypstElement(std::move(math)).source_fallback(kInlineMathDelimiter, math_source_style(app)));
}

}  // namespace headless::rich_text
