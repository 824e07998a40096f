/*
 * Sets a piece of text as one row, splitting it into runs by the face that can show each character
 * and appending the runs from left to right. The width of the box being built doubles as the pen
 * position, so runs must be added in text order. Empty text gives an empty box.
 */
#include <algorithm>

#include "xtypst/layout/steps.h"
#include "xtypst/parse/code_points.h"

namespace xtypst::layout {

namespace {

// The characters of `utf8` in runs of the first face that has each: the text's face, else the
// math face (Greek and symbols that Latin Modern Roman lacks), else the text system (System).
struct Run {
  FaceId face;
  // A view into the caller's string, which must outlive the run.
  std::string_view text;
};

vara::Result<std::vector<Run>> runs_of(const LayoutContext& context, std::string_view utf8, FaceId preferred) {
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t start = i;
    auto decoded = next_code_point(utf8, &i);
    if (!decoded) return vara::fail("the text is not valid UTF-8");
    char32_t c = *decoded;
    std::optional<FaceId> face;
    for (FaceId candidate : {preferred, FaceId::Math}) {
      if (context.fonts.face(candidate).glyph(c)) {
        face = candidate;
        break;
      }
    }
    // Marks and joiners stay with the run they belong to.
    bool joins = c == 0x200D || (c >= 0x300 && c < 0x370) || (c >= 0xFE00 && c < 0xFE10);
    // Reached only when neither face has the character. A mark at the start of the text has no run
    // to join and goes on to the fallback.
    if (!face && joins && !runs.empty()) face = runs.back().face;
    if (!face && context.fallback) face = FaceId::System;
    if (!face) return vara::fail("no font has a glyph for U+{:04X}", static_cast<std::uint32_t>(c));
    if (!runs.empty() && runs.back().face == *face) {
      // Runs are contiguous in the source, so widening the view by the bytes just read takes in
      // exactly this character.
      runs.back().text = std::string_view(runs.back().text.data(), runs.back().text.size() + (i - start));
    } else {
      runs.push_back({*face, utf8.substr(start, i - start)});
    }
  }
  return runs;
}

void add_face_run(MathBox& out, const LayoutContext& context, const Run& run, float size) {
  const Face& face = context.fonts.face(run.face);
  // Pixels per font unit. The box is measured in pixels but the glyphs are stored in fractions of
  // an em: at size 20 with 1000 units per em, an advance of 500 is stored as 0.5 and widens the
  // box by 10.
  float scale = size / face.units_per_em();
  TextItem item;
  item.face = run.face;
  item.size = size;
  item.fill = Paint::solid(context.color);
  // The item starts at the pen as it was before the loop, which moves the width on.
  float x = out.width;
  for (const ShapedGlyph& shaped : face.shape(run.text)) {
    GlyphExtents ink = face.extents(shaped.glyph);
    // Height and depth follow the ink of the glyphs, unlike system runs, which use the ascent and
    // descent of the shaped text.
    out.height = std::max(out.height, (ink.y_max + shaped.y_offset) * scale);
    out.depth = std::max(out.depth, -(ink.y_min + shaped.y_offset) * scale);
    float em = face.units_per_em();
    item.glyphs.push_back(Glyph{shaped.glyph, shaped.x_advance / em, 0, shaped.x_offset / em, shaped.y_offset / em});
    out.width += shaped.x_advance * scale;
  }
  out.items.push_back(FrameItem{x, 0, std::move(item)});
}

// The text system's glyphs, one text item per font.
vara::Result<void> add_system_run(MathBox& out, const LayoutContext& context, const Run& run, float size) {
  // Needs a fallback to be set; runs_of checks for one before it falls back to System.
  FallbackText shaped = context.fallback->shape(run.text, size);
  if (shaped.glyphs.empty()) return vara::fail("the text system could not shape \"{}\"", run.text);
  out.height = std::max(out.height, shaped.ascent);
  out.depth = std::max(out.depth, shaped.descent);
  for (const FallbackGlyph& glyph : shaped.glyphs) {
    auto* last = out.items.empty() ? nullptr : std::get_if<TextItem>(&out.items.back().content);
    // A change of font or of the emoji flag starts a new item at the current pen, since an item
    // holds one value of each. The pointer is taken again after push_back, which may move the
    // items.
    if (!last || last->face != FaceId::System || last->system_font != glyph.font || last->emoji != glyph.emoji) {
      TextItem item;
      item.face = FaceId::System;
      item.system_font = glyph.font;
      item.emoji = glyph.emoji;
      item.size = size;
      item.fill = Paint::solid(context.color);
      out.items.push_back(FrameItem{out.width, 0, std::move(item)});
      last = &std::get<TextItem>(out.items.back().content);
    }
    // The text system reports pixels, so dividing by the size gives the same em fractions as in
    // add_face_run.
    last->glyphs.push_back(Glyph{glyph.id, glyph.advance / size, 0, glyph.x_offset / size, glyph.y_offset / size});
    out.width += glyph.advance;
  }
  return {};
}

}  // namespace

vara::Result<MathBox> layout_text(const Text& text, const LayoutContext& context, Style style) {
  float size = context.style_size(style);
  std::vector<Run> runs = TRY(runs_of(context, text.utf8, text.face));
  MathBox out;
  for (const Run& run : runs) {
    if (run.face == FaceId::System) {
      TRY(add_system_run(out, context, run, size));
    } else {
      add_face_run(out, context, run, size);
    }
  }
  return out;
}

}  // namespace xtypst::layout
