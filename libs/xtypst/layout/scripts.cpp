/*
 * Joins finished boxes for a base and its scripts, either at the base's right side or centred
 * above and below it. Shifts are computed as positive distances away from the baseline and turned
 * into positions, which grow downwards, when a box is placed. Sizes are read before a box is moved
 * into the result, an order to keep when editing.
 */
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// The cut-in kern of a glyph base at a corner: the larger of its kerns at two heights (pixels
// above the base's baseline), so that the script clears the base at both.
float corner_kern(const LayoutContext& context, const MathBox& base, KernCorner corner, float first, float second) {
  // The kern table is read in font units, hence the division by the scale and the multiplication
  // back. At 0.02 pixels per unit, a height of 8 pixels is looked up as 400, and a kern of -50
  // comes back as -1 pixel. A base without a glyph has no kern.
  if (!base.glyph || base.glyph_scale <= 0) return 0;
  float a = context.math().kern(*base.glyph, corner, first / base.glyph_scale);
  float b = context.math().kern(*base.glyph, corner, second / base.glyph_scale);
  return std::max(a, b) * base.glyph_scale;
}

}  // namespace

MathBox attach_scripts(MathBox base, std::optional<MathBox> sup, std::optional<MathBox> sub,
                       const LayoutContext& context, Style style) {
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  float sup_shift = 0;
  float sub_shift = 0;
  if (sup) {
    float standard = style.cramped ? at(k.superscript_shift_up_cramped) : at(k.superscript_shift_up);
    // The largest of three lower bounds wins: the font's standard shift, one that keeps up with a
    // tall base, and one that holds the script's bottom above a minimum height. For 4, 12 - 3 and
    // 1 + 2 the shift is 9.
    sup_shift = std::max(
        {standard, base.height - at(k.superscript_baseline_drop_max), at(k.superscript_bottom_min) + sup->depth});
  }
  if (sub) {
    sub_shift = std::max(at(k.subscript_shift_down), base.depth + at(k.subscript_baseline_drop_min));
    if (!sup) sub_shift = std::max(sub_shift, sub->height - at(k.subscript_top_max));
  }
  if (sup && sub) {
    // Keep the scripts apart, raising the superscript first as far as it may go.
    float gap = (sup_shift - sup->depth) - (sub->height - sub_shift);
    float min_gap = at(k.sub_superscript_gap_min);
    if (gap < min_gap) {
      float missing = min_gap - gap;
      float room = at(k.superscript_bottom_max_with_subscript) - (sup_shift - sup->depth);
      if (room > 0) {
        float up = std::min(missing, room);
        sup_shift += up;
        missing -= up;
      }
      sub_shift += missing;
    }
  }

  MathBox out;
  float right = base.width;
  out.height = base.height;
  out.depth = base.depth;
  float base_width = base.width;
  float italic = base.italic;
  float sup_kern = 0, sub_kern = 0;
  // The kerns depend on the final shifts and on the base's glyph, so they come after the gap
  // adjustment and before the base is moved.
  if (sup) sup_kern = corner_kern(context, base, KernCorner::TopRight, sup_shift - sup->depth, base.height);
  if (sub) sub_kern = corner_kern(context, base, KernCorner::BottomRight, sub->height - sub_shift, -base.depth);
  place(out, std::move(base), 0, 0);
  if (sup) {
    // Only the superscript adds the italic correction, as a slanted base leans right at its top;
    // the subscript starts from the plain width.
    float x = base_width + italic + sup_kern;
    out.height = std::max(out.height, sup_shift + sup->height);
    out.depth = std::max(out.depth, sup->depth - sup_shift);
    right = std::max(right, x + sup->width);
    place(out, std::move(*sup), x, -sup_shift);
  }
  if (sub) {
    float x = base_width + sub_kern;
    out.height = std::max(out.height, sub->height - sub_shift);
    out.depth = std::max(out.depth, sub_shift + sub->depth);
    right = std::max(right, x + sub->width);
    place(out, std::move(*sub), x, sub_shift);
  }
  out.width = right + at(k.space_after_script);
  return out;
}

MathBox attach_limits(MathBox base, std::optional<MathBox> upper, std::optional<MathBox> lower,
                      const LayoutContext& context, Style style) {
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  // The limits of a slanted operator lean with it: half its italic correction each way.
  float lean = base.italic / 2;
  float width = base.width;
  // The lean counts twice because the limit is centred and then shifted. With italic 4 and an
  // upper limit 30 wide over a base 20 wide, the width is 34 and the limit spans 4 to 34; a lower
  // limit of 30 spans 0 to 30.
  if (upper) width = std::max(width, upper->width + lean * 2);
  if (lower) width = std::max(width, lower->width + lean * 2);

  MathBox out;
  out.width = width;
  out.height = base.height;
  out.depth = base.depth;
  float base_height = base.height;
  float base_depth = base.depth;
  float base_x = (width - base.width) / 2;
  place(out, std::move(base), base_x, 0);
  if (upper) {
    float shift = std::max(at(k.upper_limit_baseline_rise_min), at(k.upper_limit_gap_min) + upper->depth);
    float baseline = base_height + shift;
    out.height = baseline + upper->height;
    float x = (width - upper->width) / 2 + lean;
    place(out, std::move(*upper), x, -baseline);
  }
  if (lower) {
    float shift = std::max(at(k.lower_limit_baseline_drop_min), at(k.lower_limit_gap_min) + lower->height);
    float baseline = base_depth + shift;
    out.depth = baseline + lower->depth;
    float x = (width - lower->width) / 2 - lean;
    place(out, std::move(*lower), x, baseline);
  }
  return out;
}

}  // namespace xtypst::layout
