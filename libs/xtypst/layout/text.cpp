#include <algorithm>

#include "vara/text/utf8.h"
#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

// The characters of `utf8` in runs of the first face that has each: the text face, else the math
// face (Greek and symbols that Latin Modern Roman lacks).
struct Run {
  FaceId face;
  std::string_view text;
};

vara::Result<std::vector<Run>> runs_of(const LayoutContext& context, std::string_view utf8, FaceId preferred) {
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t length = 1;
    char32_t c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x80) {
      length = vara::utf8_sequence_length(utf8.data() + i, utf8.data() + utf8.size());
      if (length == 0) return vara::fail("the text is not valid UTF-8");
      c &= 0xFF >> (length + 1);
      for (std::size_t j = 1; j < length; ++j) c = (c << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    }
    std::optional<FaceId> face;
    for (FaceId candidate : {preferred, FaceId::Math}) {
      if (context.fonts.face(candidate).glyph(c)) {
        face = candidate;
        break;
      }
    }
    if (!face) return vara::fail("no font has a glyph for U+{:04X}", static_cast<std::uint32_t>(c));
    if (!runs.empty() && runs.back().face == *face && runs.back().text.data() + runs.back().text.size() == utf8.data() + i) {
      runs.back().text = std::string_view(runs.back().text.data(), runs.back().text.size() + length);
    } else {
      runs.push_back({*face, utf8.substr(i, length)});
    }
    i += length;
  }
  return runs;
}

}  // namespace

vara::Result<MathBox> layout_text(const Text& text, const LayoutContext& context, Style style) {
  float size = context.style_size(style);
  std::vector<Run> runs = TRY(runs_of(context, text.utf8, text.face));
  MathBox out;
  for (const Run& run : runs) {
    const Face& face = context.fonts.face(run.face);
    float scale = size / face.units_per_em();
    TextItem item;
    item.face = run.face;
    item.size = size;
    item.fill = Paint::solid(context.color);
    float x = out.width;
    for (const ShapedGlyph& shaped : face.shape(run.text)) {
      GlyphExtents ink = face.extents(shaped.glyph);
      out.height = std::max(out.height, (ink.y_max + shaped.y_offset) * scale);
      out.depth = std::max(out.depth, -(ink.y_min + shaped.y_offset) * scale);
      float em = face.units_per_em();
      item.glyphs.push_back(Glyph{shaped.glyph, shaped.x_advance / em, 0, shaped.x_offset / em, shaped.y_offset / em});
      out.width += shaped.x_advance * scale;
    }
    out.items.push_back(FrameItem{x, 0, std::move(item)});
  }
  return out;
}

}  // namespace xtypst::layout
