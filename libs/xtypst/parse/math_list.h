// The math list: a parsed formula as TeX's atoms. Each node is an atom of one of the eight
// classes, with a nucleus and optional scripts, or an item between atoms (a space, a change of
// style). The parser (parser.h) builds it; the layout (layout/) turns it into a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dore/color/color.h"
#include "xtypst/font/font_set.h"

namespace xtypst {

enum class AtomType : std::uint8_t { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };
enum class Limits : std::uint8_t { Default, Limits, NoLimits };
// The four styles of TeX, from the largest.
enum class Level : std::uint8_t { Display, Text, Script, ScriptScript };

struct Node;
using MathList = std::vector<Node>;

// A character drawn from a face.
struct Symbol {
  char32_t codepoint = 0;
  FaceId face = FaceId::Math;
};
// A sub-formula in braces, set as one box.
struct Group {
  MathList body;
};
// Text shaped with a text face (\text, \textbf, ...); characters the text faces lack are
// shaped by the program's text system when the layout has one.
struct Text {
  std::string utf8;
  FaceId face = FaceId::Text;
};
// \frac and its kin, and the generalised fractions \over, \atop and \choose.
struct Fraction {
  MathList numerator;
  MathList denominator;
  bool rule = true;              // false for binomials and \atop
  std::optional<Level> level;    // \dfrac and \tfrac
  char32_t left = 0, right = 0;  // delimiters around it (binomials), 0 for none
};
struct Radical {
  MathList body;
  std::optional<MathList> degree;
};
struct Accent {
  char32_t accent = 0;
  MathList base;
  bool wide = false;   // grows with the base
  bool under = false;  // below the base
};
// \overline and \underline.
struct Bar {
  MathList base;
  bool over = true;
};
// \overbrace and its kin: a growing glyph over or under the base; the script on that side
// becomes the annotation beyond the brace.
struct Brace {
  char32_t brace = 0;
  MathList base;
  bool over = true;
};
// \overset and \underset: an annotation over or under the base, set as a limit.
struct Stack {
  MathList base;
  MathList annotation;
  bool over = true;
};
// \left ... \middle ... \right; 0 stands for the empty delimiter ".".
struct Delimited {
  char32_t left = 0;
  MathList body;  // with Middle nodes between its parts
  char32_t right = 0;
};
struct Middle {
  char32_t delimiter = 0;
};
// \big to \Bigg: a delimiter of a fixed size, 1 to 4.
struct SizedDelimiter {
  char32_t delimiter = 0;
  int size = 1;
};
struct Space {
  float em = 0;
  bool math_units = false;  // in mu (1/18 em of the current style) rather than em of the text size
};
struct StyleChange {
  Level level = Level::Text;
};
struct Phantom {
  MathList body;
  bool keep_width = true;
  bool keep_height = true;
};
// \boxed: a frame around the body; \cancel, \bcancel and \xcancel: strokes across it.
struct Enclosure {
  enum class Kind : std::uint8_t { Box, Cancel, BackCancel, CrossCancel };
  Kind kind = Kind::Box;
  MathList body;
};
// \xrightarrow and its kin: an arrow grown to its labels, which stand over and under it.
struct ExtensibleArrow {
  char32_t arrow = 0;
  MathList above;
  std::optional<MathList> below;
};
// A character with the negation stroke drawn over it (\not before a symbol with no negated form).
struct Negated {
  MathList base;
};

enum class ColumnAlign : std::uint8_t { Left, Center, Right };
struct Array {
  // DisplayCases: cases with display-style cells (dcases); AlignedAt: aligned pairs with no space
  // between them (alignat); Multline: the first line left, the last right, the others centred;
  // Substack: centred lines in the style around them.
  enum class Kind : std::uint8_t {
    Matrix,
    SmallMatrix,
    Cases,
    DisplayCases,
    Aligned,
    AlignedAt,
    Gathered,
    Multline,
    Substack,
    Array
  };
  Kind kind = Kind::Matrix;
  ColumnAlign matrix_align = ColumnAlign::Center;  // the columns of a matrix (pmatrix* [r])
  std::vector<std::vector<MathList>> rows;
  std::vector<ColumnAlign> columns;  // by column; missing ones are centred (Array: as given)
  std::vector<bool> column_lines;    // a vertical rule before column i (size columns + 1)
  std::vector<bool> row_lines;       // a horizontal rule above row i (size rows + 1)
  std::vector<float> row_gaps;       // extra space after row i, in em
};

using Nucleus = std::variant<Symbol, Group, Text, Fraction, Radical, Accent, Bar, Brace, Stack, Delimited, Middle,
                             SizedDelimiter, Space, StyleChange, Phantom, Negated, Enclosure, ExtensibleArrow, Array>;

struct Node {
  Node() = default;
  Node(AtomType type, Nucleus nucleus) : type(type), nucleus(std::move(nucleus)) {}

  AtomType type = AtomType::Ord;
  Nucleus nucleus;
  std::optional<MathList> sup;
  std::optional<MathList> sub;
  Limits limits = Limits::Default;
  std::optional<dore::Rgba> color;  // unset: the surrounding colour

  // Spaces and style changes sit between atoms and take no part in atom spacing.
  bool is_atom() const {
    return !std::holds_alternative<Space>(nucleus) && !std::holds_alternative<StyleChange>(nucleus);
  }
};

}  // namespace xtypst
