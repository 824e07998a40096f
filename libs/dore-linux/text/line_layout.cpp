// Shaping one line: the runs are split where a character needs another face than the run's
// font and where the bidirectional level changes, and each piece is shaped by HarfBuzz on its
// own, in its direction.
#include <unicode/uchar.h>

#include <cmath>
#include <memory>

#include "dore-linux/text/linux_text_system.h"
#include "dore/text/bidi.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr std::string_view kTarget = "dore_linux::text_system";

// Characters that belong to the cluster before them (marks, joiners, variation selectors,
// emoji modifiers) stay in its face.
bool extends_cluster(char32_t c) {
  if (c < 0x300) return false;
  auto kind =
      static_cast<UGraphemeClusterBreak>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK));
  return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

// A tab advances to the next stop, every four spaces of its face from the line's start, and
// draws as a space: fonts have no glyph for it, and shaping it gives the missing-glyph box.
constexpr float kSpacesPerTabStop = 4;

struct Piece {
  std::size_t start = 0;
  std::size_t end = 0;
  dore::FontId font{};
  float font_size = 0;
  std::uint8_t level = 0;
};

}  // namespace

dore::Line LinuxTextSystem::layout_line(std::string_view text, std::span<const dore::LineLayoutRun> runs) {
  XLOG_DEBUG(kTarget, "text={}", text);
  if (runs.empty()) return dore::Line::from_runs({}, 0, dore::Pixels{0});
  std::unique_lock lock(lock_);

  std::size_t covered = 0;
  for (const auto& run : runs) {
    covered += run.len;
    if (run.font_id.value >= state_.fonts.size() || covered > text.size()) {
      XLOG_ERROR(kTarget, "line runs do not fit the text: len={}, font_id={}", run.len, run.font_id.value);
      return dore::Line::from_runs({}, 0, dore::Pixels{0});
    }
  }

  const dore::BidiParagraph paragraph = dore::bidi_paragraph(text);
  std::size_t bidi_run = 0;
  auto level_at = [&](std::size_t at) -> std::uint8_t {
    if (paragraph.runs.empty()) return 0;
    while (bidi_run + 1 < paragraph.runs.size() && paragraph.runs[bidi_run].end <= at) ++bidi_run;
    return paragraph.runs[bidi_run].level;
  };

  // Which face draws each stretch of each run, and in which direction.
  std::vector<Piece> pieces;
  std::size_t run_start = 0;
  for (const auto& run : runs) {
    const std::size_t run_end = run_start + run.len;
    GlyphCoverage& primary = *state_.fonts[run.font_id.value].coverage;
    for (std::size_t at = run_start; at < run_end;) {
      const std::size_t start = at;
      const vara::DecodedChar decoded = vara::decode_utf8_at(text, at);
      const char32_t c = decoded.value;
      at = std::min(at + std::max<std::size_t>(decoded.len, 1), run_end);
      const std::uint8_t level = level_at(start);
      dore::FontId font = run.font_id;
      bool in_piece = !pieces.empty() && pieces.back().end == start && start > run_start;
      if (in_piece && extends_cluster(c)) {
        font = pieces.back().font;
      } else if (c != '\t' && !primary.has_glyph(c)) {
        font = fallback_font(run.font_id, c).value_or(run.font_id);
      }
      if (in_piece && pieces.back().font == font && pieces.back().level == level) {
        pieces.back().end = at;
      } else {
        pieces.push_back({start, at, font, run.font_size.value, level});
      }
    }
    run_start = run_end;
  }

  static thread_local std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer_holder(hb_buffer_create(),
                                                                                               &hb_buffer_destroy);
  hb_buffer_t* buffer = buffer_holder.get();
  std::vector<dore::GlyphRun> shaped;
  shaped.reserve(pieces.size());
  float pen = 0;
  for (const Piece& piece : pieces) {
    const LoadedFont& font = state_.fonts[piece.font.value];
    const FontFace& face = *font.face;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(piece.start),
                       static_cast<int>(piece.end - piece.start));
    const bool rtl = (piece.level & 1) != 0;
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.hb_font(), buffer, font.features.data(), static_cast<unsigned>(font.features.size()));
    // HarfBuzz hands a right-to-left piece out in visual order; the line keeps text order.
    if (rtl) hb_buffer_reverse(buffer);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float scale = piece.font_size / static_cast<float>(face.units_per_em());
    // An emboldened glyph is wider by what emboldening adds, as its raster is.
    const float grown = font.synthesis.bold ? embolden_units(face) * scale : 0;
    const bool colour = face.has_color_glyphs();
    hb_codepoint_t space = 0;
    const bool has_space = hb_font_get_nominal_glyph(face.hb_font(), ' ', &space);
    const float tab_stop =
        has_space ? static_cast<float>(hb_font_get_glyph_h_advance(face.hb_font(), space)) * scale * kSpacesPerTabStop
                  : 0;
    dore::GlyphRun run;
    run.font_id = piece.font;
    run.utf8_ix = piece.start;
    run.len = piece.end - piece.start;
    run.x = dore::Pixels{pen};
    run.bidi_level = piece.level;
    run.glyphs.reserve(count);
    const float run_start_pen = pen;
    for (unsigned i = 0; i < count; ++i) {
      dore::Glyph glyph;
      const float offset = static_cast<float>(positions[i].x_offset) * scale;
      float advance = static_cast<float>(positions[i].x_advance) * scale;
      if (advance > 0) advance += grown;
      glyph.id = {infos[i].codepoint};
      if (text[infos[i].cluster] == '\t' && tab_stop > 0) {
        glyph.id = {space};
        advance = (std::floor(pen / tab_stop + 1e-3f) + 1) * tab_stop - pen;
      }
      glyph.position = {dore::Pixels{pen + offset}, dore::Pixels{-static_cast<float>(positions[i].y_offset) * scale}};
      glyph.advance = dore::Pixels{advance};
      glyph.offset_x = dore::Pixels{offset};
      glyph.utf8_ix = infos[i].cluster;
      glyph.is_emoji = colour && face.is_color_glyph(infos[i].codepoint);
      run.glyphs.push_back(glyph);
      pen += advance;
    }
    run.width = dore::Pixels{pen - run_start_pen};
    shaped.push_back(std::move(run));
  }

  // Every run carries the first run's size, line height and font metrics.
  const dore::LineLayoutRun& first = runs.front();
  const FontFace& first_face = *state_.fonts[first.font_id.value].face;
  hb_position_t ascender = 0, descender = 0;
  hb_ot_metrics_get_position_with_fallback(first_face.hb_font(), HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
  hb_ot_metrics_get_position_with_fallback(first_face.hb_font(), HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender);
  const float first_scale = first.font_size.value / static_cast<float>(first_face.units_per_em());
  for (dore::GlyphRun& run : shaped) {
    run.font_size = first.font_size;
    run.line_height = first.line_height;
    run.ascent = dore::Pixels{static_cast<float>(ascender) * first_scale};
    run.descent = dore::Pixels{-static_cast<float>(descender) * first_scale};
  }
  XLOG_DEBUG(kTarget, "glyph_runs.len={}, font_size={}, line_height={}", shaped.size(), first.font_size.value,
             first.line_height.value);
  dore::Line line = dore::Line::from_runs(std::move(shaped), text.size(), dore::Pixels{pen});
  line.bidi_level = paragraph.level;
  return line;
}

}  // namespace dore_linux
