// Things set over or under a base: accents, bars, braces, annotations (\overset) and the
// negation stroke.
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// The horizontal middle of a box's ink: of its only glyph when it has one.
float ink_middle(const LayoutContext& context, const MathBox& box) {
  // Only a box that still stands for one glyph has ink extents to ask for; any other is taken as
  // centred in its width.
  if (box.glyph) {
    GlyphExtents ink = context.math().extents(*box.glyph);
    // Extents are in font units and glyph_scale brings them to the box's units: ink from 100 to
    // 500 at scale 0.02 has its middle at 6.
    return (ink.x_min + ink.x_max) / 2 * box.glyph_scale;
  }
  return box.width / 2;
}

}  // namespace

// The result keeps the base's width and italic correction, so a mark wider than its base sticks
// out at the sides without pushing the neighbours away. Only height or depth grows.
vara::Result<MathBox> layout_accent(const Accent& accent, const LayoutContext& context, Style style) {
  MathBox base = TRY(layout_list(accent.base, context, accent.under ? style : style.cramp()));
  MathBox mark = accent.wide ? TRY(stretch_horizontal(context, style, accent.accent, base.width))
                             : TRY(symbol_box(context, style, accent.accent, FaceId::Math));
  // Where the accent attaches on the base (skewed for slanted letters) and on the accent itself.
  float base_point = base.accent_x.value_or(base.width / 2);
  // A wide mark is centred by its ink even if it has an attachment point; a narrow one only when
  // it has none. With the base's point at 6 and the mark's at 2.5, the mark starts at 3.5.
  float mark_point = accent.wide || !mark.accent_x ? ink_middle(context, mark) : *mark.accent_x;
  float mark_x = base_point - mark_point;

  MathBox out;
  out.width = base.width;
  out.italic = base.italic;
  out.height = base.height;
  out.depth = base.depth;
  if (accent.under) {
    float drop = base.depth;
    out.depth = std::max(out.depth, drop + mark.depth);
    place(out, std::move(mark), mark_x, drop);
  } else {
    // Accents are drawn to sit over a base of the font's accent base height; taller bases raise them.
    float lift = std::max(0.0f, base.height - context.length(style, context.constants().accent_base_height));
    // The mark's own height already includes its distance above the baseline, so only the lift is
    // added: a base 9 high with an accent base height of 4.5 lifts by 4.5, and a base 4 high
    // leaves the mark where the font drew it.
    out.height = std::max(out.height, lift + mark.height);
    place(out, std::move(mark), mark_x, -lift);
  }
  place(out, std::move(base), 0, 0);
  return out;
}

vara::Result<MathBox> layout_bar(const Bar& bar, const LayoutContext& context, Style style) {
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  MathBox base = TRY(layout_list(bar.base, context, bar.over ? style.cramp() : style));
  MathBox out;
  out.width = base.width;
  out.height = base.height;
  out.depth = base.depth;
  if (bar.over) {
    float gap = at(k.overbar_vertical_gap);
    float thickness = at(k.overbar_rule_thickness);
    // The rule is placed by its centre line, hence the half thickness: height 7, gap 1 and
    // thickness 0.4 put it at -8.2, with ink from 8 to 8.4 above the baseline.
    add_rule(out, 0, -(base.height + gap + thickness / 2), base.width, thickness, context.color);
    out.height = base.height + gap + thickness + at(k.overbar_extra_ascender);
  } else {
    float gap = at(k.underbar_vertical_gap);
    float thickness = at(k.underbar_rule_thickness);
    add_rule(out, 0, base.depth + gap + thickness / 2, base.width, thickness, context.color);
    out.depth = base.depth + gap + thickness + at(k.underbar_extra_descender);
  }
  place(out, std::move(base), 0, 0);
  return out;
}

// The script on the brace's side becomes the annotation, set in script style; the script on the
// other side is not laid out here.
vara::Result<MathBox> layout_brace(const Brace& brace, const Node& node, const LayoutContext& context, Style style) {
  const MathConstants& k = context.constants();
  auto at = [&](float units) { return context.length(style, units); };
  MathBox base = TRY(layout_list(brace.base, context, style));
  MathBox glyph = TRY(stretch_horizontal(context, style, brace.brace, base.width));
  std::optional<MathBox> annotation;
  const std::optional<MathList>& script = brace.over ? node.sup : node.sub;
  if (script) annotation = TRY(layout_list(*script, context, brace.over ? style.sup() : style.sub()));

  // The widest of base, brace and annotation sets the width, and the others are centred in it: 20,
  // 22 and 30 give offsets 5, 4 and 0.
  float width = std::max(base.width, glyph.width);
  if (annotation) width = std::max(width, annotation->width);
  MathBox out;
  out.width = width;
  out.height = base.height;
  out.depth = base.depth;
  float glyph_x = (width - glyph.width) / 2;
  if (brace.over) {
    float baseline = base.height + at(k.stretch_stack_gap_below_min) + glyph.depth;
    float top = baseline + glyph.height;
    out.height = top;
    place(out, std::move(glyph), glyph_x, -baseline);
    if (annotation) {
      // Measured from the brace's top to the annotation's baseline. The larger value wins, so a
      // deep annotation keeps its gap: a shift of 3 against a gap of 1 plus a depth of 4 gives 5.
      float shift = std::max(at(k.stretch_stack_top_shift_up), at(k.stretch_stack_gap_above_min) + annotation->depth);
      out.height = top + shift + annotation->height;
      float x = (width - annotation->width) / 2;
      place(out, std::move(*annotation), x, -(top + shift));
    }
  } else {
    // Mirror of the upper case: y grows downwards, so the brace's height, not its depth, is what
    // reaches back towards the base.
    float baseline = base.depth + at(k.stretch_stack_gap_above_min) + glyph.height;
    float bottom = baseline + glyph.depth;
    out.depth = bottom;
    place(out, std::move(glyph), glyph_x, baseline);
    if (annotation) {
      float shift =
          std::max(at(k.stretch_stack_bottom_shift_down), at(k.stretch_stack_gap_below_min) + annotation->height);
      out.depth = bottom + shift + annotation->depth;
      float x = (width - annotation->width) / 2;
      place(out, std::move(*annotation), x, bottom + shift);
    }
  }
  float base_x = (width - base.width) / 2;
  place(out, std::move(base), base_x, 0);
  return out;
}

vara::Result<MathBox> layout_stack(const Stack& stack, const LayoutContext& context, Style style) {
  MathBox base = TRY(layout_list(stack.base, context, style));
  MathBox annotation = TRY(layout_list(stack.annotation, context, stack.over ? style.sup() : style.sub()));
  // The italic correction becomes plain width before the limits are attached, so a base 10 wide
  // with a correction of 2 goes on as 12 and 0.
  base.width += base.italic;
  base.italic = 0;
  if (stack.over) return attach_limits(std::move(base), std::move(annotation), std::nullopt, context, style);
  return attach_limits(std::move(base), std::nullopt, std::move(annotation), context, style);
}

vara::Result<MathBox> layout_negated(const Negated& negated, const LayoutContext& context, Style style) {
  MathBox base = TRY(layout_list(negated.base, context, style));
  // The long solidus overlay, centred on the base's ink.
  MathBox stroke = TRY(symbol_box(context, style, 0x0338, FaceId::Math));
  float x = ink_middle(context, base) - ink_middle(context, stroke);
  base.height = std::max(base.height, stroke.height);
  base.depth = std::max(base.depth, stroke.depth);
  place(base, std::move(stroke), x, 0);
  // The box now holds two glyphs. Left set, the id would make an enclosing accent or negation
  // centre on the base's glyph alone; it is cleared only after ink_middle has used it above.
  base.glyph.reset();
  return base;
}

}  // namespace xtypst::layout
