// A test fixture that typesets at 1000 pixels per em, where a pixel is a font unit of Latin
// Modern Math, beside the tests' own reader of the font.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "xtypst/document/paged_document.h"
#include "xtypst/test_support/math_font_reader.h"

namespace xtypst::test {

class TypesetTest : public ::testing::Test {
 protected:
  static constexpr float kEpsilon = 0.01f;

  static const FontSet& fonts() {
    static std::shared_ptr<const FontSet> set = [] {
      auto loaded = FontSet::load_embedded();
      EXPECT_TRUE(loaded) << loaded.error().chain();
      return *loaded;
    }();
    return *set;
  }
  static const MathFontReader& font() {
    static MathFontReader reader(XTYPST_MATH_FONT);
    return reader;
  }
  static int k(const char* name) { return font().constant(name); }
  // A length at script size.
  static float script(float units) { return units * static_cast<float>(k("ScriptPercentScaleDown")) / 100; }
  static float advance(char32_t codepoint) { return static_cast<float>(font().glyph_of(codepoint).advance); }

  static PagedDocument set(std::string_view latex, Level level = Level::Text) {
    auto document = compute_paged_document(fonts(), latex, TypesetRequest{1000, {0, 0, 0, 1}, level});
    EXPECT_TRUE(document) << latex << ": " << (document ? "" : document.error().chain());
    return document ? std::move(*document) : PagedDocument{};
  }
};

}  // namespace xtypst::test
