#include "dore/text/text_runs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::text_system::text_system";

// The font of the run before, kept through one conversion: the runs of highlighted code differ in
// colour far more often than in font, and an equal font resolves to the same face.
struct LastFont {
  std::optional<Font> font;
  FontId id;
};

LineRun line_run_for(TextSystem& text_system, const TextStyle& style, Pixels line_height, std::size_t len,
                     Pixels rem_size, LastFont& last) {
  Font font = Font::from_text_style(style);
  XLOG_DEBUG(kTarget, "font={}", font);
  if (!last.font || !(*last.font == font)) {
    last.id = text_system.resolve_font_id(font);
    last.font = std::move(font);
  }
  return LineRun{len,
                 last.id,
                 style.font_size_in_pixels(rem_size),
                 line_height,
                 style.color,
                 style.background_color,
                 style.underline,
                 style.strikethrough};
}

}  // namespace

std::vector<LineRun> to_line_runs(TextSystem& text_system, std::span<const SpanStyleRun> runs, const TextStyle& base,
                                  std::size_t text_len, Pixels rem_size) {
  std::vector<LineRun> line_runs;
  line_runs.reserve(runs.size() + 1);
  // Every run takes the base line height, whatever its own style says.
  Pixels line_height = base.line_height_in_pixels(rem_size);
  std::size_t remaining = text_len;
  LastFont last;
  for (const auto& run : runs) {
    if (remaining == 0) break;
    TextStyle style = base;
    if (run.span_style) {
      const SpanStyle& span = *run.span_style;
      if (span.font_family) style.font_family = *span.font_family;
      if (span.font_size) style.font_size = *span.font_size;
      if (span.font_weight) style.font_weight = *span.font_weight;
      if (span.font_style) style.font_style = *span.font_style;
      if (span.color) style.color = hsla_blend(style.color, *span.color);
      if (span.fade_out) style.color.a *= 1.0f - std::clamp(*span.fade_out, 0.0f, 1.0f);
      if (span.background_color) style.background_color = span.background_color;
      if (span.underline) style.underline = span.underline;
      if (span.strikethrough) style.strikethrough = span.strikethrough;
    }
    std::size_t len = std::min(run.len, remaining);
    line_runs.push_back(line_run_for(text_system, style, line_height, len, rem_size, last));
    remaining -= len;
  }
  if (remaining > 0) line_runs.push_back(line_run_for(text_system, base, line_height, remaining, rem_size, last));
  return line_runs;
}

}  // namespace dore
