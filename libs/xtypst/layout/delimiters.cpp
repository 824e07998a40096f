// Glyphs that grow: size variants and glyph assemblies of the MATH table, and the delimiters
// built from them (\left \middle \right, \big, the delimiters of binomials and matrices).
#include <algorithm>
#include <cmath>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// Enough repeats for any formula the parser admits; a bound on the work, not a size limit.
constexpr int kMaxRepeats = 1000;

// The assembly at least `target` font units long, with the overlaps between its pieces as even
// as the connectors allow.
MathBox assemble(const LayoutContext& context, Style style, const GlyphAssembly& assembly, float target,
                 bool vertical) {
  const Face& face = context.math();
  float overlap_min = face.min_connector_overlap(vertical);
  float fixed_length = 0, extender_length = 0;
  int fixed = 0, extenders = 0;
  for (const GlyphPart& part : assembly.parts) {
    (part.extender ? extender_length : fixed_length) += part.full_advance;
    (part.extender ? extenders : fixed) += 1;
  }
  // One repeat adds every extender once. With fixed parts of 1000 units in two pieces, one
  // extender of 400, a minimum overlap of 100 and a target of 2000, the gain is 300 and 1100 is
  // missing, so 4 repeats are taken. Without a positive gain repeating could not lengthen the
  // glyph, and the extenders are left out.
  int repeats = 0;
  float gain = extender_length - static_cast<float>(extenders) * overlap_min;
  if (extenders > 0 && gain > 0) {
    float missing = target - fixed_length + static_cast<float>(fixed - 1) * overlap_min;
    if (missing > 0) repeats = std::min(static_cast<int>(std::ceil(missing / gain)), kMaxRepeats);
  }
  std::vector<const GlyphPart*> parts;
  for (const GlyphPart& part : assembly.parts) {
    for (int i = 0, n = part.extender ? repeats : 1; i < n; ++i) parts.push_back(&part);
  }
  float total = 0;
  for (const GlyphPart* part : parts) total += part->full_advance;
  float overlap = 0;
  if (parts.size() > 1) {
    // One overlap serves all joints, so the shortest connector at any joint limits it.
    float most = INFINITY;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      most = std::min(most, std::min(parts[i - 1]->end_connector, parts[i]->start_connector));
    }
    overlap = (total - target) / static_cast<float>(parts.size() - 1);
    // The surplus is spread over the joints: 2600 units in six parts for a target of 2000 gives
    // 600 / 5 = 120. The minimum is applied last, so it wins over shorter connectors, and it also
    // holds when the parts fall short of the target and the quotient is negative.
    overlap = std::max(std::min(overlap, most), overlap_min);
  }

  float size = context.style_size(style);
  float scale = context.scale(style);
  MathBox out;
  float position = 0;
  for (const GlyphPart* part : parts) {
    MathBox piece = glyph_box(face, FaceId::Math, part->glyph, size, context.color);
    if (vertical) {
      out.width = std::max(out.width, piece.width);
      // Parts stack upwards from the baseline, the first at the bottom, and the depth stays 0.
      // Callers that need the result around the axis must centre it.
      place(out, std::move(piece), 0, -position * scale);
    } else {
      out.height = std::max(out.height, piece.height);
      out.depth = std::max(out.depth, piece.depth);
      place(out, std::move(piece), position * scale, 0);
    }
    position += part->full_advance - overlap;
  }
  // The loop takes off an overlap after the last part too, where there is no joint, so it is added
  // back.
  float length = (position + overlap) * scale;
  if (vertical) {
    out.height = length;
  } else {
    out.width = length;
  }
  out.italic = assembly.italic_correction * scale;
  return out;
}

float nominal_height(const MathBox& box) { return box.height + box.depth; }

// The empty delimiter of \left. and \right.: TeX's null delimiter space.
MathBox null_delimiter(const LayoutContext& context, Style style) {
  MathBox box;
  box.width = 0.12f * context.style_size(style);
  return box;
}

}  // namespace

vara::Result<MathBox> stretch_vertical(const LayoutContext& context, Style style, char32_t codepoint, float target) {
  MathBox base = TRY(symbol_box(context, style, codepoint, FaceId::Math));
  // Variants and assemblies are looked up by the base glyph, so a box that records none is
  // returned at its natural size, even below the target.
  if (!base.glyph || nominal_height(base) >= target) return base;
  const Face& face = context.math();
  float scale = context.scale(style);
  // The first variant that reaches the target wins, which is the smallest one because the MATH
  // table lists variants by increasing size.
  for (const GlyphVariant& variant : face.variants(*base.glyph, /*vertical=*/true)) {
    if (variant.advance * scale >= target) {
      return glyph_box(face, FaceId::Math, variant.glyph, context.style_size(style), context.color);
    }
  }
  if (auto assembly = face.assembly(*base.glyph, /*vertical=*/true)) {
    return assemble(context, style, *assembly, target / scale, /*vertical=*/true);
  }
  // With no variant long enough and no assembly, the largest variant is used although it falls
  // short of the target.
  std::vector<GlyphVariant> variants = face.variants(*base.glyph, /*vertical=*/true);
  if (variants.empty()) return base;
  return glyph_box(face, FaceId::Math, variants.back().glyph, context.style_size(style), context.color);
}

vara::Result<MathBox> stretch_horizontal(const LayoutContext& context, Style style, char32_t codepoint, float target) {
  MathBox base = TRY(symbol_box(context, style, codepoint, FaceId::Math));
  if (!base.glyph) return base;
  const Face& face = context.math();
  float scale = context.scale(style);
  std::vector<GlyphVariant> variants = face.variants(*base.glyph, /*vertical=*/false);
  std::optional<GlyphAssembly> assembly = face.assembly(*base.glyph, /*vertical=*/false);
  std::uint32_t chosen = *base.glyph;
  // An assembly can reach the target, so a variant counts here if it is long enough. Without one,
  // the other branch takes the last variant that does not exceed the target: from 400, 700 and
  // 1000 for a target of 800 it picks 700, and it keeps the base glyph if none fits.
  if (assembly) {
    bool found = false;
    for (const GlyphVariant& variant : variants) {
      if (variant.advance * scale >= target) {
        chosen = variant.glyph;
        found = true;
        break;
      }
    }
    if (!found) return assemble(context, style, *assembly, target / scale, /*vertical=*/false);
  } else {
    for (const GlyphVariant& variant : variants) {
      if (variant.advance * scale <= target) chosen = variant.glyph;
    }
  }
  return glyph_box(face, FaceId::Math, chosen, context.style_size(style), context.color);
}

vara::Result<MathBox> delimiter_box(const LayoutContext& context, Style style, char32_t codepoint, float height,
                                    float depth) {
  if (codepoint == 0) return null_delimiter(context, style);
  float axis = context.length(style, context.constants().axis_height);
  // The delimiter is centred on the axis, so it must cover the farther side twice. Height 10,
  // depth 2 and axis 3 give reaches of 7 and 5, hence a target of 14.
  float reach = std::max(height - axis, depth + axis);
  MathBox box = TRY(stretch_vertical(context, style, codepoint, 2 * reach));
  center_on_axis(box, context, style);
  // The result is no longer a single glyph to scripts and accents, and its italic correction
  // becomes plain width, so what follows starts beyond it.
  box.glyph.reset();
  box.width += box.italic;
  box.italic = 0;
  return box;
}

vara::Result<MathBox> layout_delimited(const Delimited& delimited, const LayoutContext& context, Style style) {
  // Laying out the body updates this copy at each style change, so the right delimiter is set in
  // the style the body ends in, while the left one keeps the style it began in.
  Style inner_style = style;
  std::vector<Entry> entries = TRY(layout_entries(delimited.body, context, inner_style));
  float height = 0, depth = 0;
  for (const Entry& entry : entries) {
    // A \middle has no box yet: its size depends on the height and depth gathered here, so it is
    // built in the second pass.
    if (entry.middle) continue;
    height = std::max(height, entry.box.height);
    depth = std::max(depth, entry.box.depth);
  }
  for (Entry& entry : entries) {
    if (!entry.middle) continue;
    LayoutContext colored = entry.color ? context.with_color(*entry.color) : context;
    entry.box = TRY(delimiter_box(colored, Style{entry.level, false}, *entry.middle, height, depth));
  }
  Entry left;
  left.level = style.level;
  left.left = left.right = AtomType::Open;
  left.box = TRY(delimiter_box(context, style, delimited.left, height, depth));
  Entry right;
  right.level = inner_style.level;
  right.left = right.right = AtomType::Close;
  right.box = TRY(delimiter_box(context, inner_style, delimited.right, height, depth));
  // The delimiters join the body's entries before packing, so spacing and the rule for binary
  // operations see them as neighbours: a + right after the left one becomes ordinary.
  entries.insert(entries.begin(), std::move(left));
  entries.push_back(std::move(right));
  return pack(std::move(entries), context);
}

vara::Result<MathBox> layout_sized_delimiter(const SizedDelimiter& sized, const LayoutContext& context, Style style) {
  // The sizes plain TeX gives \big, \Big, \bigg and \Bigg, in ems of the text size.
  static constexpr float kSizes[] = {1.081f, 1.62f, 2.16f, 2.7f};
  float total = kSizes[std::clamp(sized.size, 1, 4) - 1] * context.size;
  float axis = context.length(style, context.constants().axis_height);
  // Adding the axis to the height and taking it from the depth makes both reaches total / 2, so
  // the requested target is exactly the total.
  return delimiter_box(context, style, sized.delimiter, total / 2 + axis, total / 2 - axis);
}

vara::Result<MathBox> delimit(MathBox inner, char32_t left, char32_t right, const LayoutContext& context, Style style) {
  std::vector<Entry> entries(3);
  entries[0].left = entries[0].right = AtomType::Open;
  entries[0].box = TRY(delimiter_box(context, style, left, inner.height, inner.depth));
  entries[2].left = entries[2].right = AtomType::Close;
  entries[2].box = TRY(delimiter_box(context, style, right, inner.height, inner.depth));
  // Moved in last, since both delimiters are sized from the height and depth of the inner box.
  entries[1].box = std::move(inner);
  for (Entry& entry : entries) entry.level = style.level;
  return pack(std::move(entries), context);
}

}  // namespace xtypst::layout
