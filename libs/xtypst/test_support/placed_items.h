// A typeset page flattened for tests: every glyph with its pen position and every line with its
// ends, in page pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "xtypst/frame/frame.h"

namespace xtypst::test {

struct PlacedGlyph {
  FaceId face = FaceId::Math;
  std::uint32_t id = 0;
  float x = 0, y = 0;  // the glyph origin on its baseline
  float size = 0;
  Paint fill;
};

struct PlacedLine {
  float x = 0, y = 0, dx = 0, dy = 0;
  float thickness = 0;
};

std::vector<PlacedGlyph> placed_glyphs(const Frame& frame);
std::vector<PlacedLine> placed_lines(const Frame& frame);
// The first glyph with this id; fails the test when there is none.
PlacedGlyph find_glyph(const Frame& frame, std::uint32_t id);

}  // namespace xtypst::test
