/*
 * Builds a root from a stretched sign, a rule and the body, with an optional degree at the left.
 * The body is measured first, since its size decides the sign's, and the sign's final position
 * then decides where the rule and degree go.
 */
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

vara::Result<MathBox> layout_radical(const Radical& radical, const LayoutContext& context, Style style) {
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  MathBox body = TRY(layout_list(radical.body, context, style.cramp()));
  float thickness = at(k.radical_rule_thickness);
  float gap = style.display() ? at(k.radical_display_style_vertical_gap) : at(k.radical_vertical_gap);
  float needed = body.height + body.depth + gap + thickness;
  MathBox sign = TRY(stretch_vertical(context, style, 0x221A, needed));
  // A taller sign than needed leaves the body centred in it.
  float extra = sign.height + sign.depth - needed;
  // With body 7 + 2, gap 1 and rule 0.5, 10.5 is needed. A sign of 12.5 leaves 2 spare: the gap
  // grows to 2, top becomes 9.5 and the sign reaches 3 below the baseline, 1 past the body.
  if (extra > 0) gap += extra / 2;
  // The sign's top carries the rule.
  float top = body.height + gap + thickness;
  raise(sign, top - sign.height);

  MathBox out;
  float x = 0;
  if (radical.degree) {
    Style degree_style{Level::ScriptScript, false};
    MathBox degree = TRY(layout_list(*radical.degree, context, degree_style));
    float before = at(k.radical_kern_before_degree);
    float after = at(k.radical_kern_after_degree);
    float raise_by = k.radical_degree_bottom_raise_percent / 100 * (sign.height + sign.depth);
    // Positions grow downwards, so a negative baseline lies above the body's. A sign with height 8
    // and depth 2 at 60 percent gives 2 - 6 = -4.
    float baseline = sign.depth - raise_by;
    float degree_x = before;
    // The kern after the degree may be negative, pulling the sign over it. Kerns 1 and -6 with
    // width 3 sum to -2: the sign stays at 0 and the degree moves from 1 to 3.
    x = std::max(before + degree.width + after, 0.0f);
    // A degree wider than the sign's notch pushes the sign right rather than out of the box.
    if (before + degree.width + after < 0) degree_x -= before + degree.width + after;
    out.height = std::max(out.height, degree.height - baseline);
    out.depth = std::max(out.depth, degree.depth + baseline);
    place(out, std::move(degree), degree_x, baseline);
  }
  float sign_width = sign.width;
  out.height = std::max(out.height, top + at(k.radical_extra_ascender));
  out.depth = std::max({out.depth, body.depth, sign.depth});
  place(out, std::move(sign), x, 0);
  float body_x = x + sign_width;
  float body_width = body.width;
  add_rule(out, body_x, -(top - thickness / 2), body_width, thickness, context.color);
  place(out, std::move(body), body_x, 0);
  out.width = body_x + body_width;
  return out;
}

}  // namespace xtypst::layout
