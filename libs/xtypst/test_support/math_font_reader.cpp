/*
 * Reads glyph measurements and the MATH table straight from a font file, giving tests raw values
 * in font units. The constructor opens the face with FreeType, copies the table into math_ and
 * decodes the constants by name. Later lookups either ask the open face or follow offsets inside
 * math_. Offsets in the table are relative to the subtable that holds them, so each lookup adds up
 * bases step by step.
 */
#include "xtypst/test_support/math_font_reader.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_OUTLINE_H

namespace xtypst::test {

// Owned by the reader through a plain pointer. Both handles start null so that the destructor can
// tell what was really opened.
struct MathFontReader::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

// The MathConstants table in order: two percentages and two heights, then value records.
const char* const kConstantNames[] = {"MathLeading",
                                      "AxisHeight",
                                      "AccentBaseHeight",
                                      "FlattenedAccentBaseHeight",
                                      "SubscriptShiftDown",
                                      "SubscriptTopMax",
                                      "SubscriptBaselineDropMin",
                                      "SuperscriptShiftUp",
                                      "SuperscriptShiftUpCramped",
                                      "SuperscriptBottomMin",
                                      "SuperscriptBaselineDropMax",
                                      "SubSuperscriptGapMin",
                                      "SuperscriptBottomMaxWithSubscript",
                                      "SpaceAfterScript",
                                      "UpperLimitGapMin",
                                      "UpperLimitBaselineRiseMin",
                                      "LowerLimitGapMin",
                                      "LowerLimitBaselineDropMin",
                                      "StackTopShiftUp",
                                      "StackTopDisplayStyleShiftUp",
                                      "StackBottomShiftDown",
                                      "StackBottomDisplayStyleShiftDown",
                                      "StackGapMin",
                                      "StackDisplayStyleGapMin",
                                      "StretchStackTopShiftUp",
                                      "StretchStackBottomShiftDown",
                                      "StretchStackGapAboveMin",
                                      "StretchStackGapBelowMin",
                                      "FractionNumeratorShiftUp",
                                      "FractionNumeratorDisplayStyleShiftUp",
                                      "FractionDenominatorShiftDown",
                                      "FractionDenominatorDisplayStyleShiftDown",
                                      "FractionNumeratorGapMin",
                                      "FractionNumDisplayStyleGapMin",
                                      "FractionRuleThickness",
                                      "FractionDenominatorGapMin",
                                      "FractionDenomDisplayStyleGapMin",
                                      "SkewedFractionHorizontalGap",
                                      "SkewedFractionVerticalGap",
                                      "OverbarVerticalGap",
                                      "OverbarRuleThickness",
                                      "OverbarExtraAscender",
                                      "UnderbarVerticalGap",
                                      "UnderbarRuleThickness",
                                      "UnderbarExtraDescender",
                                      "RadicalVerticalGap",
                                      "RadicalDisplayStyleVerticalGap",
                                      "RadicalRuleThickness",
                                      "RadicalExtraAscender",
                                      "RadicalKernBeforeDegree",
                                      "RadicalKernAfterDegree"};

// Font tables are big-endian: the bytes 0x01 0xF4 give 500. The at() calls throw std::out_of_range
// when an offset leads past the table.
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1));
}
// Reinterprets the same 16 bits as signed, so 0xFFFE becomes -2; needed for values that can be
// negative, such as kerns.
int s16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::int16_t>(u16(b, at)); }

// The coverage index of a glyph, or -1.
int coverage_index(const std::vector<std::uint8_t>& b, std::size_t table, std::uint32_t glyph) {
  // Format 1 lists glyph ids, and the position in the list is the index. Format 2 lists ranges of
  // first glyph, last glyph and the index of the first: a range 40 to 49 starting at index 5 gives
  // 7 for glyph 42. With another format nothing matches and the result is -1.
  std::uint16_t format = u16(b, table);
  std::uint16_t count = u16(b, table + 2);
  for (std::uint16_t i = 0; i < count; ++i) {
    if (format == 1 && u16(b, table + 4 + i * 2u) == glyph) return i;
    if (format == 2) {
      std::size_t range = table + 4 + i * 6u;
      if (glyph >= u16(b, range) && glyph <= u16(b, range + 2)) return u16(b, range + 4) + int(glyph - u16(b, range));
    }
  }
  return -1;
}

}  // namespace

// FreeType errors are recorded as test failures by EXPECT_EQ, which does not stop the constructor.
MathFontReader::MathFontReader(const std::string& path) : freetype_(new FreeType) {
  EXPECT_EQ(FT_Init_FreeType(&freetype_->library), 0);
  EXPECT_EQ(FT_New_Face(freetype_->library, path.c_str(), 0, &freetype_->face), 0) << path;
  // Without a face there is no table to read. The constants stay empty, so constant() then reports
  // a failure for a name and returns 0.
  if (!freetype_->face) return;
  units_per_em_ = freetype_->face->units_per_EM;
  FT_ULong length = 0;
  // With no buffer and a length of 0, FreeType only reports the size of the table; the second call
  // fills the buffer.
  EXPECT_EQ(FT_Load_Sfnt_Table(freetype_->face, TTAG_MATH, 0, nullptr, &length), 0) << "a MATH table";
  math_.resize(length);
  FT_Load_Sfnt_Table(freetype_->face, TTAG_MATH, 0, math_.data(), &length);
  // The table header holds the offsets of its three parts: constants at byte 4, glyph info at 6
  // and variants at 8.
  std::size_t constants = u16(math_, 4);
  constants_["ScriptPercentScaleDown"] = s16(math_, constants);
  constants_["ScriptScriptPercentScaleDown"] = s16(math_, constants + 2);
  // The two minimum heights are unsigned, unlike the percentages before them.
  constants_["DelimitedSubFormulaMinHeight"] = u16(math_, constants + 4);
  constants_["DisplayOperatorMinHeight"] = u16(math_, constants + 6);
  std::size_t at = constants + 8;
  // The position in kConstantNames decides which bytes a name gets, so a name left out or swapped
  // would give wrong values to others. AxisHeight, the second entry, is read at constants + 12.
  for (const char* name : kConstantNames) {
    constants_[name] = s16(math_, at);
    // A value record is four bytes: the value and an offset to device corrections, which is
    // skipped.
    at += 4;
  }
  // The last constant is a bare percentage right after the 51 records, at constants + 212.
  constants_["RadicalDegreeBottomRaisePercent"] = s16(math_, at);
}

MathFontReader::~MathFontReader() {
  // The face goes first: closing the library also destroys its faces, so the handle would be
  // dangling afterwards.
  if (freetype_->face) FT_Done_Face(freetype_->face);
  if (freetype_->library) FT_Done_FreeType(freetype_->library);
  delete freetype_;
}

int MathFontReader::constant(const std::string& name) const {
  auto found = constants_.find(name);
  // An unknown name fails the test but does not end it, so the end iterator must not be
  // dereferenced below.
  EXPECT_NE(found, constants_.end()) << name;
  return found == constants_.end() ? 0 : found->second;
}

std::uint32_t MathFontReader::glyph_id(char32_t codepoint) const {
  return FT_Get_Char_Index(freetype_->face, codepoint);
}

RawGlyph MathFontReader::glyph(std::uint32_t id) const {
  RawGlyph g;
  g.id = id;
  // Unscaled loading gives font units and needs no pixel size set on the face.
  EXPECT_EQ(FT_Load_Glyph(freetype_->face, id, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
  FT_BBox box;
  // The control box encloses the control points of the curves too, so it can be larger than the
  // drawn shape.
  FT_Outline_Get_CBox(&freetype_->face->glyph->outline, &box);
  // The glyph slot belongs to the face and the next load overwrites it, so the numbers are copied
  // out.
  g.advance = static_cast<int>(freetype_->face->glyph->advance.x);
  g.x_min = static_cast<int>(box.xMin);
  g.x_max = static_cast<int>(box.xMax);
  g.y_min = static_cast<int>(box.yMin);
  g.y_max = static_cast<int>(box.yMax);
  return g;
}

int MathFontReader::italic_correction(std::uint32_t glyph) const {
  std::size_t info = u16(math_, 6);
  // The first field of the glyph info is the offset of the italics table, whose own first field is
  // the offset of its coverage.
  std::size_t italics = info + u16(math_, info);
  int index = coverage_index(math_, italics + u16(math_, italics), glyph);
  // A glyph the font does not list has no correction, which reads the same as a listed value of 0.
  if (index < 0) return 0;
  // The records follow the coverage offset and the count, four bytes each: index 3 is read at
  // italics + 16.
  return s16(math_, italics + 4 + static_cast<std::size_t>(index) * 4);
}

// Returns pairs of glyph id and size along the vertical direction, in the order of the table;
// empty when the glyph has no vertical construction.
std::vector<std::pair<std::uint32_t, int>> MathFontReader::vertical_variants(std::uint32_t glyph) const {
  std::size_t variants = u16(math_, 8);
  std::size_t coverage = variants + u16(math_, variants + 2);
  int index = coverage_index(math_, coverage, glyph);
  std::vector<std::pair<std::uint32_t, int>> out;
  if (index < 0) return out;
  // The construction offsets start at byte 10, after the overlap, two coverage offsets and two
  // counts. They are two bytes each, so index 2 is read at variants + 14.
  std::size_t construction = variants + u16(math_, variants + 10 + static_cast<std::size_t>(index) * 2);
  // Bytes 0 and 1 of the construction point to the assembly from parts, which is not read here.
  std::uint16_t count = u16(math_, construction + 2);
  for (std::uint16_t i = 0; i < count; ++i) {
    out.emplace_back(u16(math_, construction + 4 + i * 4u), u16(math_, construction + 6 + i * 4u));
  }
  return out;
}

}  // namespace xtypst::test
