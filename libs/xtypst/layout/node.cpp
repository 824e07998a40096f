/*
 * Sets one atom of a formula: the nucleus first, then its scripts in smaller styles, then both
 * joined by attach_limits or attach_scripts. The type held by the nucleus variant picks the layout
 * step, and bodies that are lists go back to layout_list. Colour and style travel down through the
 * arguments, and a failure in a part fails the whole node.
 */
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// A large operator: in display style the first size variant at least DisplayOperatorMinHeight
// tall, centred on the axis in every style.
vara::Result<MathBox> operator_box(const Symbol& symbol, const LayoutContext& context, Style style) {
  MathBox box = TRY(symbol_box(context, style, symbol.codepoint, symbol.face));
  // The variants are looked up by glyph id in the math face, so a box without a glyph is returned
  // as it is, not centred either.
  if (!box.glyph) return box;
  if (style.display()) {
    float min_height = context.constants().display_operator_min_height;
    std::vector<GlyphVariant> variants = context.math().variants(*box.glyph, /*vertical=*/true);
    if (!variants.empty()) {
      // The last variant is the fallback when none is tall enough. Both sides of the comparison
      // are unscaled font units: for a minimum of 1300, advances 1000, 1400, 2000 give 1400, while
      // 1000, 1200 give 1200. Taking the first match relies on the variants running from small to
      // large.
      const GlyphVariant* chosen = &variants.back();
      for (const GlyphVariant& variant : variants) {
        if (variant.advance >= min_height) {
          chosen = &variant;
          break;
        }
      }
      box = glyph_box(context.math(), FaceId::Math, chosen->glyph, context.style_size(style), context.color);
    }
  }
  center_on_axis(box, context, style);
  return box;
}

// The body is laid out in full because its size is needed, so an error in it still fails. Its
// items, glyph and italic correction are dropped with it.
vara::Result<MathBox> phantom_box(const Phantom& phantom, const LayoutContext& context, Style style) {
  MathBox body = TRY(layout_list(phantom.body, context, style));
  MathBox box;
  if (phantom.keep_width) box.width = body.width;
  if (phantom.keep_height) {
    box.height = body.height;
    box.depth = body.depth;
  }
  return box;
}

vara::Result<MathBox> nucleus_box(const Node& node, const LayoutContext& context, Style style) {
  // A nucleus type without a branch here still compiles and gives an empty box, so a new type
  // needs its own branch.
  return std::visit(
      [&](const auto& nucleus) -> vara::Result<MathBox> {
        using T = std::decay_t<decltype(nucleus)>;
        if constexpr (std::is_same_v<T, Symbol>) {
          if (node.type == AtomType::Op) return operator_box(nucleus, context, style);
          return symbol_box(context, style, nucleus.codepoint, nucleus.face);
        } else if constexpr (std::is_same_v<T, Group>) {
          return layout_list(nucleus.body, context, style);
        } else if constexpr (std::is_same_v<T, Text>) {
          return layout_text(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Fraction>) {
          return layout_fraction(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Radical>) {
          return layout_radical(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Accent>) {
          return layout_accent(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Bar>) {
          return layout_bar(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Brace>) {
          return layout_brace(nucleus, node, context, style);
        } else if constexpr (std::is_same_v<T, Stack>) {
          return layout_stack(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Delimited>) {
          return layout_delimited(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, SizedDelimiter>) {
          return layout_sized_delimiter(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Phantom>) {
          return phantom_box(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Negated>) {
          return layout_negated(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Enclosure>) {
          return layout_enclosure(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, ExtensibleArrow>) {
          return layout_extensible_arrow(nucleus, context, style);
        } else if constexpr (std::is_same_v<T, Array>) {
          return layout_array(nucleus, context, style);
        } else {
          // Middle delimiters, spaces and style changes are set by the list.
          return MathBox{};
        }
      },
      node.nucleus);
}

}  // namespace

// A face that lacks the character is passed over silently; the call fails only after the last
// candidate. The box is built with the face that had the glyph, which may not be the one asked
// for.
vara::Result<MathBox> symbol_box(const LayoutContext& context, Style style, char32_t codepoint, FaceId face) {
  // The asked face first, then the math face, then the text face.
  for (FaceId candidate : {face, FaceId::Math, FaceId::Text}) {
    const Face& f = context.fonts.face(candidate);
    if (auto glyph = f.glyph(codepoint)) {
      return glyph_box(f, candidate, *glyph, context.style_size(style), context.color);
    }
  }
  return vara::fail("no font has a glyph for U+{:04X}", static_cast<std::uint32_t>(codepoint));
}

vara::Result<MathBox> layout_node(const Node& node, const LayoutContext& outer, Style style) {
  LayoutContext context = node.color ? outer.with_color(*node.color) : outer;
  MathBox base = TRY(nucleus_box(node, context, style));
  // The brace takes the script on its side as its annotation.
  bool sup = node.sup.has_value();
  bool sub = node.sub.has_value();
  // The conditional selects which flag to clear: a brace over its body with both scripts clears
  // sup, and sub is still attached below.
  if (const auto* brace = std::get_if<Brace>(&node.nucleus)) (brace->over ? sup : sub) = false;
  if (!sup && !sub) {
    // The italic correction keeps a slanted letter off what follows it.
    base.width += base.italic;
    // Cleared because the width now holds it; left set, it could be counted twice. With scripts it
    // stays, as the attach functions place by it.
    base.italic = 0;
    return base;
  }
  std::optional<MathBox> sup_box, sub_box;
  if (sup) sup_box = TRY(layout_list(*node.sup, context, style.sup()));
  if (sub) sub_box = TRY(layout_list(*node.sub, context, style.sub()));
  // The limits setting has no effect on an atom that is not an Op. An Op with the default gets
  // limits in display style and side scripts elsewhere.
  bool limits = node.type == AtomType::Op &&
                (node.limits == Limits::Limits || (node.limits == Limits::Default && style.display()));
  if (limits) return attach_limits(std::move(base), std::move(sup_box), std::move(sub_box), context, style);
  return attach_scripts(std::move(base), std::move(sup_box), std::move(sub_box), context, style);
}

}  // namespace xtypst::layout
