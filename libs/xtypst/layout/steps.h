// The steps of the math layout, one file each (list.cpp, node.cpp, scripts.cpp, fraction.cpp,
// radical.cpp, accents.cpp, decorations.cpp, delimiters.cpp, array.cpp, text.cpp). Internal to the layout.
#pragma once

#include <optional>
#include <vector>

#include "vara/error/error.h"
#include "xtypst/layout/box.h"
#include "xtypst/parse/math_list.h"

namespace xtypst::layout {

// One item of a list being set: an atom's box with the classes its neighbours see (they differ
// only for \middle), or a space.
struct Entry {
  MathBox box;
  AtomType left = AtomType::Ord;
  AtomType right = AtomType::Ord;
  bool atom = true;
  Level level = Level::Text;
  // A \middle delimiter, sized once the whole list is known.
  std::optional<char32_t> middle;
  std::optional<dore::Rgba> color;  // its own colour, set inside the formula
};

// ---- list.cpp ----
// The entries of a list; style changes inside it update `style`.
vara::Result<std::vector<Entry>> layout_entries(const MathList& list, const LayoutContext& context, Style& style);
// The entries in a row with TeX's spaces between atoms; `before` is the class of an atom taken
// to stand before the first (aligned cells start after an empty ordinary atom).
MathBox pack(std::vector<Entry>&& entries, const LayoutContext& context, std::optional<AtomType> before = {});
vara::Result<MathBox> layout_list(const MathList& list, const LayoutContext& context, Style style,
                                  std::optional<AtomType> before = {});

// ---- node.cpp ----
vara::Result<MathBox> layout_node(const Node& node, const LayoutContext& context, Style style);
// The glyph of a character from `face`, or from another face that has it.
vara::Result<MathBox> symbol_box(const LayoutContext& context, Style style, char32_t codepoint, FaceId face);

// ---- scripts.cpp ----
MathBox attach_scripts(MathBox base, std::optional<MathBox> sup, std::optional<MathBox> sub,
                       const LayoutContext& context, Style style);
MathBox attach_limits(MathBox base, std::optional<MathBox> upper, std::optional<MathBox> lower,
                      const LayoutContext& context, Style style);

// ---- fraction.cpp, radical.cpp, accents.cpp, array.cpp, text.cpp ----
vara::Result<MathBox> layout_fraction(const Fraction& fraction, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_radical(const Radical& radical, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_accent(const Accent& accent, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_bar(const Bar& bar, const LayoutContext& context, Style style);
// Takes the annotation from the node's script on the brace's side.
vara::Result<MathBox> layout_brace(const Brace& brace, const Node& node, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_stack(const Stack& stack, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_negated(const Negated& negated, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_array(const Array& array, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_text(const Text& text, const LayoutContext& context, Style style);

// ---- decorations.cpp ----
vara::Result<MathBox> layout_enclosure(const Enclosure& enclosure, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_extensible_arrow(const ExtensibleArrow& arrow, const LayoutContext& context, Style style);

// ---- delimiters.cpp ----
// The smallest form of the glyph at least `target` pixels tall (height plus depth), built from
// its assembly when no variant is tall enough; at its natural position.
vara::Result<MathBox> stretch_vertical(const LayoutContext& context, Style style, char32_t codepoint, float target);
// A form of the glyph for a base `target` pixels wide: when the glyph has an assembly the
// smallest form at least that wide, otherwise the widest variant that is not wider.
vara::Result<MathBox> stretch_horizontal(const LayoutContext& context, Style style, char32_t codepoint, float target);
// A delimiter covering `height` above and `depth` below the baseline around the axis, centred on
// the axis; the empty delimiter (0) is a small space.
vara::Result<MathBox> delimiter_box(const LayoutContext& context, Style style, char32_t codepoint, float height,
                                    float depth);
vara::Result<MathBox> layout_delimited(const Delimited& delimited, const LayoutContext& context, Style style);
vara::Result<MathBox> layout_sized_delimiter(const SizedDelimiter& sized, const LayoutContext& context, Style style);
// `inner` between two delimiters that cover it, as \left ... \right would.
vara::Result<MathBox> delimit(MathBox inner, char32_t left, char32_t right, const LayoutContext& context, Style style);

}  // namespace xtypst::layout
