// The frame of \boxed, the strokes of \cancel and its kin, and the extensible arrows with their
// labels (\xrightarrow[under]{over}).
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// \fboxsep and \fboxrule of a 10 pt text, and the width of the cancel strokes, in ems.
constexpr float kFrameSeparation = 0.3f;
constexpr float kFrameRule = 0.04f;
constexpr float kStrokeWidth = 0.04f;

void add_stroke(MathBox& into, float x, float y, float dx, float dy, float thickness, dore::Rgba color) {
  ShapeItem shape;
  shape.geometry = LineGeometry{dx, dy};
  shape.stroke = Stroke{Paint::solid(color), thickness};
  into.items.push_back(FrameItem{x, y, std::move(shape)});
}

// The room amsmath leaves around an arrow's labels, in mu of the labels' style: before and after
// the label beside the arrow, then before and after the label in the arrow's own length.
struct ArrowPadding {
  float label_left, label_right, arrow_left, arrow_right;
};

ArrowPadding padding_of(char32_t arrow) {
  switch (arrow) {
    case 0x2190:
    case 0x21D0:
    case 0x21A9: return {3, 0, 9, 5};
    case 0x2194:
    case 0x21D4: return {3, 3, 9, 9};
    default: return {0, 3, 5, 9};
  }
}

// The label in the arrow's length: its box widened by the padding.
MathBox padded(MathBox label, float left, float right) {
  MathBox out;
  out.width = left + label.width + right;
  out.height = label.height;
  out.depth = label.depth;
  place(out, std::move(label), left, 0);
  return out;
}

}  // namespace

vara::Result<MathBox> layout_enclosure(const Enclosure& enclosure, const LayoutContext& context, Style style) {
  if (enclosure.kind != Enclosure::Kind::Box) {
    MathBox out = TRY(layout_list(enclosure.body, context, style));
    out.width += out.italic;
    out.italic = 0;
    out.glyph.reset();
    float thickness = kStrokeWidth * context.style_size(style);
    float w = out.width, h = out.height, d = out.depth;
    // Up from the bottom left; down from the top left.
    if (enclosure.kind != Enclosure::Kind::BackCancel) add_stroke(out, 0, d, w, -(h + d), thickness, context.color);
    if (enclosure.kind != Enclosure::Kind::Cancel) add_stroke(out, 0, -h, w, h + d, thickness, context.color);
    return out;
  }
  // \boxed is \fbox around the body in display style: the frame's lengths are of the text size.
  MathBox body = TRY(layout_list(enclosure.body, context, Style{Level::Display, style.cramped}));
  float rule = kFrameRule * context.size;
  float inset = kFrameSeparation * context.size + rule;
  MathBox out;
  out.width = body.width + body.italic + 2 * inset;
  out.height = body.height + inset;
  out.depth = body.depth + inset;
  place(out, std::move(body), inset, 0);
  float total = out.height + out.depth;
  add_rule(out, 0, -out.height + rule / 2, out.width, rule, context.color);
  add_rule(out, 0, out.depth - rule / 2, out.width, rule, context.color);
  add_vertical_rule(out, rule / 2, -out.height, total, rule, context.color);
  add_vertical_rule(out, out.width - rule / 2, -out.height, total, rule, context.color);
  return out;
}

vara::Result<MathBox> layout_extensible_arrow(const ExtensibleArrow& arrow, const LayoutContext& context, Style style) {
  // As amsmath: the labels in script style, the arrow in display style whatever the style around.
  Style label_style{Level::Script, style.cramped};
  float mu = context.style_size(label_style) / 18;
  ArrowPadding pad = padding_of(arrow.arrow);
  MathBox above = TRY(layout_list(arrow.above, context, label_style));
  std::optional<MathBox> below;
  if (arrow.below) below = TRY(layout_list(*arrow.below, context, label_style.cramp()));
  float labels = std::max(above.width, below ? below->width : 0.0f);
  float length = labels + (pad.arrow_left + pad.arrow_right) * mu;
  Style arrow_style{Level::Display, style.cramped};
  MathBox glyph = TRY(stretch_horizontal(context, arrow_style, arrow.arrow, length));
  // An arrow that cannot grow so far stands centred in the room the labels need.
  MathBox base;
  base.width = std::max(glyph.width, length);
  base.height = glyph.height;
  base.depth = glyph.depth;
  float glyph_x = (base.width - glyph.width) / 2;
  place(base, std::move(glyph), glyph_x, 0);
  std::optional<MathBox> upper;
  if (!arrow.above.empty()) upper = padded(std::move(above), pad.label_left * mu, pad.label_right * mu);
  if (below) below = padded(std::move(*below), pad.label_left * mu, pad.label_right * mu);
  return attach_limits(std::move(base), std::move(upper), std::move(below), context, arrow_style);
}

}  // namespace xtypst::layout
