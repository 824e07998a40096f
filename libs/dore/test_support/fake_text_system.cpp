/*
 * Answers font, layout and raster requests by arithmetic alone, with no font files. A glyph id is
 * the character's code point, so layout, advances and raster boxes all look up the same entry
 * through `advance_ems` and agree with each other. `font_id` must resolve a font before
 * `family_of` can name it, and ids stay valid because faces are only ever appended. One mutex
 * guards the call counters and the lists of families and faces.
 */
#include "dore/test_support/fake_text_system.h"

#include <algorithm>
#include <cmath>

#include "dore/text/bidi.h"
#include "dore/text/text_system.h"
#include "vara/text/text.h"

namespace dore::test {

namespace {

// At 1000 units to the em, the ascent of 800 and descent of -200 in `font_metrics` are the 0.8 and
// 0.2 that `layout_line` uses. The descent is negative in the metrics but positive in a glyph run.
constexpr std::uint32_t kUnitsPerEm = 1000;

bool is_combining_mark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }
bool is_colour_glyph(char32_t c) { return c >= 0x1F000; }

}  // namespace

FakeTextSystem::FakeTextSystem() : families_{std::string(kGenericFontFamily), ".SystemUIFont"} {}

void FakeTextSystem::add_family(std::string family) {
  std::lock_guard guard(lock_);
  families_.push_back(std::move(family));
}

void FakeTextSystem::set_advance(char32_t c, float ems) {
  std::lock_guard guard(lock_);
  advances_[c] = ems;
}

std::size_t FakeTextSystem::font_id_calls(std::string_view family) const {
  std::lock_guard guard(lock_);
  // The map's transparent comparison lets a string view be looked up without building a string. A
  // family never asked for counts as 0.
  auto found = font_id_calls_.find(family);
  return found == font_id_calls_.end() ? 0 : found->second;
}

std::size_t FakeTextSystem::layout_line_calls() const {
  std::lock_guard guard(lock_);
  return layout_line_calls_;
}

std::size_t FakeTextSystem::glyph_raster_bounds_calls() const {
  std::lock_guard guard(lock_);
  return glyph_raster_bounds_calls_;
}

std::size_t FakeTextSystem::rasterize_glyph_calls() const {
  std::lock_guard guard(lock_);
  return rasterize_glyph_calls_;
}

std::string FakeTextSystem::family_of(FontId font_id) const {
  std::lock_guard guard(lock_);
  // An id outside the handed-out range gives an empty string.
  return font_id.value < faces_.size() ? faces_[font_id.value].family.str() : std::string();
}

std::size_t FakeTextSystem::added_font_files() const {
  std::lock_guard guard(lock_);
  return added_font_files_;
}

// Counts the files without reading them, so no family becomes known this way; a test calls
// `add_family` for that.
vara::Result<void> FakeTextSystem::add_fonts(std::span<const AssetBytes> fonts) {
  std::lock_guard guard(lock_);
  added_font_files_ += fonts.size();
  return {};
}

std::vector<std::string> FakeTextSystem::all_font_names() {
  std::lock_guard guard(lock_);
  return families_;
}

vara::Result<FontId> FakeTextSystem::font_id(const Font& font) {
  std::lock_guard guard(lock_);
  // Counted before the family is checked, so failed requests count too.
  ++font_id_calls_[font.family.str()];
  if (std::find(families_.begin(), families_.end(), font.family.view()) == families_.end()) {
    return vara::fail("Failed to select font: {}", font);
  }
  // Equal fonts share one id, and a new font takes the next index: the third distinct font gets id
  // 2. The whole font is compared, so one family can own several ids.
  auto known = std::find(faces_.begin(), faces_.end(), font);
  if (known != faces_.end()) return FontId{static_cast<std::uint64_t>(known - faces_.begin())};
  faces_.push_back(font);
  return FontId{faces_.size() - 1};
}

FontMetrics FakeTextSystem::font_metrics(FontId) {
  FontMetrics metrics;
  metrics.units_per_em = kUnitsPerEm;
  metrics.ascent = 800;
  metrics.descent = -200;
  metrics.bounding_box = {{0, -200}, {1000, 1000}};
  return metrics;
}

vara::Result<Bounds<float>> FakeTextSystem::typographic_bounds(FontId, GlyphId glyph_id) {
  // The box starts at the descent, -200, and is 1000 high, so it ends at the ascent, 800. An
  // advance of 0.5 ems makes it 500 wide.
  return Bounds<float>{{0, -200}, {advance_ems(glyph_id.value) * kUnitsPerEm, 1000}};
}

vara::Result<Size<float>> FakeTextSystem::advance(FontId, GlyphId glyph_id) {
  return Size<float>{advance_ems(glyph_id.value) * kUnitsPerEm, 0};
}

// Every character has a glyph in every font, so a missing glyph cannot be tested with this.
std::optional<GlyphId> FakeTextSystem::glyph_for_char(FontId, char32_t c) { return GlyphId{c}; }

float FakeTextSystem::advance_ems(char32_t c) const {
  // Checked before the table, so `set_advance` has no effect on a combining mark. No lock is taken
  // here because `layout_line` and `glyph_raster_bounds` call this while holding `lock_`, which a
  // thread cannot lock twice.
  if (is_combining_mark(c)) return 0;
  auto found = advances_.find(c);
  return found == advances_.end() ? 1.0f : found->second;
}

Line FakeTextSystem::layout_line(std::string_view text, std::span<const LineLayoutRun> runs) {
  std::lock_guard guard(lock_);
  ++layout_line_calls_;
  // Returns an empty line even if there is text; the call has already been counted.
  if (runs.empty()) return Line{};
  Pixels font_size = runs.front().font_size;
  Pixels line_height = runs.front().line_height;
  // Runs are cut where the bidirectional level changes, as a real shaper's would be.
  BidiParagraph paragraph = bidi_paragraph(text);
  std::size_t bidi_run = 0;
  // `bidi_run` only moves forward, so offsets must be asked for in rising order, as the loops
  // below do. Past the last run it keeps that run's level, and with no runs at all the level is 0.
  auto level_at = [&](std::size_t at) -> std::uint8_t {
    if (paragraph.runs.empty()) return 0;
    while (bidi_run + 1 < paragraph.runs.size() && paragraph.runs[bidi_run].end <= at) ++bidi_run;
    return paragraph.runs[bidi_run].level;
  };
  std::vector<GlyphRun> glyph_runs;
  Pixels x{};
  std::size_t offset = 0;
  std::size_t cluster = 0;
  for (const auto& run : runs) {
    // A run that claims more bytes than remain is cut at the end of the text. Text beyond the last
    // run gets no glyphs.
    std::size_t end = std::min(text.size(), offset + run.len);
    // An empty run still gives an empty glyph run.
    for (bool first = true; first || offset < end; first = false) {
      // Each pass makes one glyph run at a single level. For "ab" followed by two Hebrew letters
      // in one run, the first pass covers bytes 0 to 2 at level 0 and the second bytes 2 to 6 at
      // level 1, since those letters take two bytes each.
      std::uint8_t level = level_at(offset);
      GlyphRun glyph_run;
      glyph_run.font_id = run.font_id;
      glyph_run.utf8_ix = offset;
      glyph_run.x = x;
      glyph_run.font_size = font_size;
      glyph_run.line_height = line_height;
      glyph_run.ascent = font_size * 0.8f;
      glyph_run.descent = font_size * 0.2f;
      glyph_run.bidi_level = level;
      while (offset < end && level_at(offset) == level) {
        auto c = vara::decode_utf8_at(text, offset);
        // A mark keeps the cluster of the character before it: "e" and U+0301 both get the offset
        // of "e". `cluster` outlives the run loop, so this holds even when the mark opens a new
        // run. A mark at the very start of the text has nothing to join and stands at 0.
        if (!is_combining_mark(c.value) || offset == 0) cluster = offset;
        // Uses this run's own font size, while the glyph run's ascent, descent and line height
        // come from the first run.
        Pixels advance = run.font_size * advance_ems(c.value);
        glyph_run.glyphs.push_back(Glyph{GlyphId{c.value}, {x, Pixels{}}, advance, cluster, is_colour_glyph(c.value)});
        x += advance;
        glyph_run.width += advance;
        offset += c.len;
      }
      glyph_run.len = offset - glyph_run.utf8_ix;
      glyph_runs.push_back(std::move(glyph_run));
    }
  }
  Line line = Line::from_runs(std::move(glyph_runs), text.size(), x);
  line.bidi_level = paragraph.level;
  return line;
}

vara::Result<Bounds<PhysicalPixels>> FakeTextSystem::glyph_raster_bounds(const GlyphRasterKey& key) {
  std::lock_guard guard(lock_);
  ++glyph_raster_bounds_calls_;
  float scale = key.font_size * key.scale_factor;
  float advance = advance_ems(key.glyph_id) * scale;
  // A glyph without width, such as a combining mark, gets empty bounds, which `rasterize_glyph`
  // refuses; test for that before asking for its pixels.
  if (advance <= 0 || scale <= 0) return Bounds<PhysicalPixels>{};
  float shift = key.subpixel_variant_x * 0.25f;
  // Rounds outwards so that the box covers every pixel it touches. At size 16, scale factor 2 and
  // 1 em, `scale` is 32: top is floor(-25.6) = -26 and bottom is ceil(6.4) = 7, so the height is
  // 33. Subpixel variant 1 shifts by 0.25 and widens 32 to 33.
  auto top = static_cast<std::int32_t>(std::floor(-0.8f * scale));
  auto bottom = static_cast<std::int32_t>(std::ceil(0.2f * scale));
  auto right = static_cast<std::int32_t>(std::ceil(shift + advance));
  return Bounds<PhysicalPixels>{{PhysicalPixels{0}, PhysicalPixels{top}},
                                {PhysicalPixels{right}, PhysicalPixels{bottom - top}}};
}

vara::Result<GlyphRaster> FakeTextSystem::rasterize_glyph(const GlyphRasterKey& key,
                                                          const Bounds<PhysicalPixels>& raster_bounds) {
  {
    // Held only for the counter; the rest works from the arguments alone.
    std::lock_guard guard(lock_);
    ++rasterize_glyph_calls_;
  }
  std::int32_t width = raster_bounds.size.width.value;
  std::int32_t height = raster_bounds.size.height.value;
  if (width <= 0 || height <= 0) return vara::fail("glyph bounds are empty");
  std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  GlyphRaster raster{{width, height}, {}};
  // The request decides the pixel format, not the glyph: four bytes a pixel here and for subpixel
  // rendering, one otherwise. A 33 by 33 box is 4356 bytes or 1089.
  if (key.is_emoji) {
    bool colour = is_colour_glyph(key.glyph_id);
    raster.bytes.reserve(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
      if (colour) {
        raster.bytes.insert(raster.bytes.end(), std::begin(kColourGlyphPixel), std::end(kColourGlyphPixel));
      } else {
        raster.bytes.insert(raster.bytes.end(), {0, 0, 0, 0xFF});
      }
    }
  } else if (key.subpixel_rendering) {
    raster.bytes.reserve(pixels * 4);
    // The three colour channels carry full coverage and the fourth byte stays 0.
    for (std::size_t i = 0; i < pixels; ++i) raster.bytes.insert(raster.bytes.end(), {0xFF, 0xFF, 0xFF, 0});
  } else {
    raster.bytes.assign(pixels, 0xFF);
  }
  return raster;
}

TextRenderingMode FakeTextSystem::rendering_mode(FontId, float) { return TextRenderingMode::Grayscale; }

}  // namespace dore::test
