// GlyphCoverage: whether a face has a glyph for a character, remembered for the Basic
// Multilingual Plane. Laying out a line asks this of the run's face for every character, to
// find the stretches that need a fallback face; the face's own character map costs a lookup
// through HarfBuzz's font functions each time, the remembered answer two bit tests. Characters
// beyond the plane are asked of the face each time.
//
// Not thread-safe: the text system asks it under its exclusive lock.
#pragma once

#include <hb.h>

#include <cstdint>
#include <vector>

namespace dore_linux {

class GlyphCoverage {
 public:
  explicit GlyphCoverage(hb_font_t* font) : font_(font) {}

  bool has_glyph(char32_t c) {
    if (c >= kPlane) return ask(c);
    if (known_.empty()) {
      known_.assign(kPlane / 64, 0);
      present_.assign(kPlane / 64, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    std::uint64_t& known = known_[c / 64];
    std::uint64_t& present = present_[c / 64];
    if ((known & bit) == 0) {
      known |= bit;
      if (ask(c)) present |= bit;
    }
    return (present & bit) != 0;
  }

 private:
  static constexpr char32_t kPlane = 0x10000;

  bool ask(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, c, &glyph) && glyph != 0;
  }

  hb_font_t* font_;
  // One bit a character each, allocated on the first question (16 KB together).
  std::vector<std::uint64_t> known_;
  std::vector<std::uint64_t> present_;
};

}  // namespace dore_linux
