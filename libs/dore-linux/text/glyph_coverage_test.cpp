#include "dore-linux/text/glyph_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "dore-linux/text/text_test_support.h"

namespace dore_linux::test {
namespace {

bool face_has(hb_font_t* font, char32_t c) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font, c, &glyph) && glyph != 0;
}

// Every answer, first asked and remembered, is the face's own, in the plane and beyond it, for
// characters asked in no particular order and asked again.
TEST(GlyphCoverage, AnswersAsTheFaceDoesAskedOnceOrAgain) {
  auto system = plex_text_system();
  for (const char* family : {"IBM Plex Sans", "IBM Plex Mono"}) {
    SCOPED_TRACE(family);
    hb_font_t* font = system->face(font_id_of(*system, font_named(family)))->hb_font();
    std::vector<char32_t> asked;
    // Latin, Greek, Cyrillic and Hebrew, punctuation and symbols, the plane's last characters,
    // and emoji and ancient scripts beyond it.
    for (char32_t c = 0; c < 0x600; ++c) asked.push_back(c);
    for (char32_t c = 0x2000; c < 0x2700; ++c) asked.push_back(c);
    for (char32_t c = 0xFFF0; c < 0x10010; ++c) asked.push_back(c);
    for (char32_t c = 0x1F600; c < 0x1F650; ++c) asked.push_back(c);
    std::shuffle(asked.begin(), asked.end(), std::mt19937(7));
    GlyphCoverage coverage(font);
    int present = 0;
    for (int round = 0; round < 2; ++round) {
      for (char32_t c : asked) {
        ASSERT_EQ(coverage.has_glyph(c), face_has(font, c)) << std::hex << "U+" << static_cast<unsigned>(c);
        present += coverage.has_glyph(c) ? 1 : 0;
      }
    }
    // The fixture holds both answers: the face lacks some characters and has others.
    EXPECT_GT(present, 200);
    EXPECT_LT(present, 2 * static_cast<int>(asked.size()) - 200);
  }
}

}  // namespace
}  // namespace dore_linux::test
