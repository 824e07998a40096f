// How a formula that cannot be typeset shows in a rich text: its source between its delimiters
// ("$" inline, "$$" on a line of its own) in the code font and the muted text colour, at the size
// of the text around it, so the reader still sees what was written.
#pragma once

#include "dore/app/app.h"
#include "dore/text_style/text_style.h"

namespace headless::rich_text {

inline constexpr std::string_view kInlineMathDelimiter = "$";
inline constexpr std::string_view kDisplayMathDelimiter = "$$";

dore::TextStyleRefinement math_source_style(const dore::App& app);

}  // namespace headless::rich_text
