// TextFallback: how the layout shapes text that none of the typesetter's own faces can show
// (Cyrillic, CJK, ... inside \text): through the program's text system, which falls back from the
// interface family to other families and the system's fonts. The typeset frame then holds the
// text system's glyphs, which the painter draws as glyph sprites of that system.
//
// An implementation must give the same result for the same text and size for as long as its
// key stays the same, since typeset formulas are cached by it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace xtypst {

// One glyph of the text system, in pixels: its advance and its offset from the pen (y up).
struct FallbackGlyph {
  std::uint64_t font = 0;
  std::uint32_t id = 0;
  bool emoji = false;
  float advance = 0;
  float x_offset = 0;
  float y_offset = 0;
};

struct FallbackText {
  std::vector<FallbackGlyph> glyphs;
  float ascent = 0, descent = 0;  // above and below the baseline, both positive
};

class TextFallback {
 public:
  virtual ~TextFallback() = default;
  // Stands for what `shape` gives; never 0, which marks typesetting without a fallback.
  virtual std::uint64_t key() const = 0;
  // The glyphs of `utf8` at `size` pixels per em; no glyphs when nothing could shape it.
  virtual FallbackText shape(std::string_view utf8, float size) const = 0;
};

}  // namespace xtypst
