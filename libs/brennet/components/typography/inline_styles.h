// The Brennet looks of inline code and links inside text: each sets only the text colour, the
// text's background colour and (links) the underline, leaving font, size and weight to the
// caller. The scale is a named colour's when one is given, else the colour role's.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/text_style/text_style.h"
#include "theme/theme/theme.h"

namespace brennet::typography {

// Stored as one byte in this order.
enum class CodeVariant : std::uint8_t { Solid, Soft, Outline, Ghost };

struct InlineLook {
  theme::ColorVariant color_variant = theme::ColorVariant::Primary;
  std::optional<theme::AccentColor> color;
};

// Solid: the scale's contrast colour on a9; Soft: a11 on a3; Outline: a11; Ghost: nothing.
dore::TextStyleRefinement code_style(CodeVariant variant, const InlineLook& look, const theme::Theme& theme);
// a11 text with a 1 px underline of a5 blended with gray a6.
dore::TextStyleRefinement link_style(const InlineLook& look, const theme::Theme& theme);

}  // namespace brennet::typography
