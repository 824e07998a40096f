// Style runs of a text and their conversion into line runs: each `SpanStyleRun` refines the base
// text style over its stretch, and `to_line_runs` resolves the fonts and sizes the shaper needs.
//
// The runs produced cover exactly the text's length: runs beyond its end are cut, and a text
// longer than its style runs gets a final run in the base style.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "dore/color/color.h"
#include "dore/geometry/length.h"
#include "dore/text/line_run.h"
#include "dore/text/text_system.h"
#include "dore/text_style/text_style.h"

namespace dore {

struct SpanStyle {
  std::optional<SharedString> font_family;
  std::optional<FixedLength> font_size;
  std::optional<FontWeight> font_weight;
  std::optional<FontStyle> font_style;
  std::optional<RelativeLength> line_height;  // carried, not applied: runs take the base line height
  std::optional<Hsla> color;
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;
  std::optional<float> fade_out;  // 0..1

  friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

struct SpanStyleRun {
  std::optional<SpanStyle> span_style;  // none: the base style
  std::size_t len = 0;
  friend bool operator==(const SpanStyleRun&, const SpanStyleRun&) = default;
};

std::vector<LineRun> to_line_runs(TextSystem& text_system, std::span<const SpanStyleRun> runs, const TextStyle& base,
                                  std::size_t text_len, Pixels rem_size);

}  // namespace dore
