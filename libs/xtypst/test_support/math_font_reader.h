// The tests' own reader of Latin Modern Math, independent of the typesetter: glyph metrics
// through FreeType and the MATH table's constants and size variants read from its raw bytes.
// Expectations are computed from what it reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace xtypst::test {

struct RawGlyph {
  std::uint32_t id = 0;
  int advance = 0;
  int x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

class MathFontReader {
 public:
  // Reads the font file at `path`; fails the test on a read error.
  explicit MathFontReader(const std::string& path);
  ~MathFontReader();

  int units_per_em() const { return units_per_em_; }
  // A MATH constant by its name in the table ("AxisHeight", "FractionRuleThickness", ...).
  int constant(const std::string& name) const;
  std::uint32_t glyph_id(char32_t codepoint) const;
  RawGlyph glyph(std::uint32_t id) const;
  RawGlyph glyph_of(char32_t codepoint) const { return glyph(glyph_id(codepoint)); }
  // The italic correction of a glyph (zero when the font gives none).
  int italic_correction(std::uint32_t glyph) const;
  // The vertical size variants of a glyph: (glyph, advance), smallest first.
  std::vector<std::pair<std::uint32_t, int>> vertical_variants(std::uint32_t glyph) const;

 private:
  struct FreeType;
  FreeType* freetype_ = nullptr;
  std::vector<std::uint8_t> math_;
  std::map<std::string, int> constants_;
  int units_per_em_ = 0;
};

}  // namespace xtypst::test
