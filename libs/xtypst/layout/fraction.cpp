/*
 * Sets two lists one above the other, with or without a rule between them. Each is laid out in its
 * own style derived from the fraction's, then the shifts from the baseline start at the font's
 * values and grow until the minimum gaps hold. The parts are centred in the wider one's width, and
 * delimiters, if any, are put around the finished box.
 */
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

vara::Result<MathBox> layout_fraction(const Fraction& fraction, const LayoutContext& context, Style style) {
  // Replaced before anything is measured, so the parts, the constants and the delimiters all
  // follow the explicit level.
  if (fraction.level) style = Style{*fraction.level, style.cramped};
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  MathBox numerator = TRY(layout_list(fraction.numerator, context, style.numerator()));
  MathBox denominator = TRY(layout_list(fraction.denominator, context, style.denominator()));
  bool display = style.display();
  float axis = at(k.axis_height);
  float shift_up = 0, shift_down = 0;
  float thickness = fraction.rule ? at(k.fraction_rule_thickness) : 0;
  if (fraction.rule) {
    shift_up = display ? at(k.fraction_numerator_display_style_shift_up) : at(k.fraction_numerator_shift_up);
    shift_down = display ? at(k.fraction_denominator_display_style_shift_down) : at(k.fraction_denominator_shift_down);
    float gap_above = display ? at(k.fraction_num_display_style_gap_min) : at(k.fraction_numerator_gap_min);
    float gap_below = display ? at(k.fraction_denom_display_style_gap_min) : at(k.fraction_denominator_gap_min);
    // The rule is centred on the axis. With axis 3, thickness 1, gap 2 and numerator depth 1 the
    // shift is at least 6.5: the numerator ends at 5.5, 2 above the rule's top at 3.5.
    shift_up = std::max(shift_up, axis + thickness / 2 + gap_above + numerator.depth);
    shift_down = std::max(shift_down, denominator.height + gap_below - axis + thickness / 2);
  } else {
    shift_up = display ? at(k.stack_top_display_style_shift_up) : at(k.stack_top_shift_up);
    shift_down = display ? at(k.stack_bottom_display_style_shift_down) : at(k.stack_bottom_shift_down);
    float min_gap = display ? at(k.stack_display_style_gap_min) : at(k.stack_gap_min);
    // The distance from the numerator's bottom to the denominator's top, negative if they overlap.
    // Any shortage is split evenly: a gap of 1 where 3 is needed moves each part by 1.
    float gap = (shift_up - numerator.depth) - (denominator.height - shift_down);
    if (gap < min_gap) {
      shift_up += (min_gap - gap) / 2;
      shift_down += (min_gap - gap) / 2;
    }
  }

  MathBox out;
  out.width = std::max(numerator.width, denominator.width);
  out.height = shift_up + numerator.height;
  out.depth = shift_down + denominator.depth;
  float numerator_x = (out.width - numerator.width) / 2;
  float denominator_x = (out.width - denominator.width) / 2;
  place(out, std::move(numerator), numerator_x, -shift_up);
  place(out, std::move(denominator), denominator_x, shift_down);
  if (fraction.rule) add_rule(out, 0, -axis, out.width, thickness, context.color);
  if (fraction.left == 0 && fraction.right == 0) return out;
  return delimit(std::move(out), fraction.left, fraction.right, context, style);
}

}  // namespace xtypst::layout
