// The OpenType MATH constants the layout reads, in font units (the two percentages as read).
#pragma once

namespace xtypst {

// Apart from the percentages, a value is a length that layout code passes through
// context.length(style, units) before adding it to box sizes. The zeros are what a Face holds
// until a MATH table supplies values.
struct MathConstants {
  float script_percent_scale_down = 70;
  // Taken from the full size, not from the script size: at 50, text of 10 pixels gives 5, not 70%
  // and then 50%.
  float script_script_percent_scale_down = 50;
  float delimited_sub_formula_min_height = 0;
  float display_operator_min_height = 0;
  float axis_height = 0;
  float accent_base_height = 0;
  float subscript_shift_down = 0;
  float subscript_top_max = 0;
  float subscript_baseline_drop_min = 0;
  float superscript_shift_up = 0;
  float superscript_shift_up_cramped = 0;
  float superscript_bottom_min = 0;
  float superscript_baseline_drop_max = 0;
  float sub_superscript_gap_min = 0;
  float superscript_bottom_max_with_subscript = 0;
  float space_after_script = 0;
  float upper_limit_gap_min = 0;
  float upper_limit_baseline_rise_min = 0;
  float lower_limit_gap_min = 0;
  float lower_limit_baseline_drop_min = 0;
  float stack_top_shift_up = 0;
  float stack_top_display_style_shift_up = 0;
  float stack_bottom_shift_down = 0;
  float stack_bottom_display_style_shift_down = 0;
  float stack_gap_min = 0;
  float stack_display_style_gap_min = 0;
  float stretch_stack_top_shift_up = 0;
  float stretch_stack_bottom_shift_down = 0;
  // Above and below are seen from the stretched glyph: over a base, this gap parts a brace from
  // its annotation; under a base, it parts the brace from the base itself.
  float stretch_stack_gap_above_min = 0;
  float stretch_stack_gap_below_min = 0;
  float fraction_numerator_shift_up = 0;
  float fraction_numerator_display_style_shift_up = 0;
  float fraction_denominator_shift_down = 0;
  float fraction_denominator_display_style_shift_down = 0;
  float fraction_numerator_gap_min = 0;
  float fraction_num_display_style_gap_min = 0;
  // Also the thickness of the rules between the rows and columns of an array.
  float fraction_rule_thickness = 0;
  float fraction_denominator_gap_min = 0;
  float fraction_denom_display_style_gap_min = 0;
  float overbar_vertical_gap = 0;
  float overbar_rule_thickness = 0;
  float overbar_extra_ascender = 0;
  float underbar_vertical_gap = 0;
  float underbar_rule_thickness = 0;
  float underbar_extra_descender = 0;
  float radical_vertical_gap = 0;
  float radical_display_style_vertical_gap = 0;
  float radical_rule_thickness = 0;
  float radical_extra_ascender = 0;
  float radical_kern_before_degree = 0;
  float radical_kern_after_degree = 0;
  // A percentage, not a length, so it must not be scaled as font units.
  float radical_degree_bottom_raise_percent = 0;
};

}  // namespace xtypst
