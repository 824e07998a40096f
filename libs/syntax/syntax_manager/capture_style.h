// Capture styles: how a query capture name ("keyword", "string.special.symbol") picks one of the
// forty styles of a syntax theme. A name is looked up whole; when the theme has no style for it,
// the part before its first "." is tried once more ("string.special.symbol" falls back to
// "string", not to "string.special"). A present but empty style stops the fallback.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dore/color/color.h"
#include "dore/text_style/font_attributes.h"
#include "dore/text_style/text_style.h"
#include "syntax/syntax_theme/syntax_theme.h"

namespace syntax {

// What a highlighted run changes of the code's text style; unset fields keep the surrounding one.
struct HighlightStyle {
  std::optional<dore::Hsla> color;
  std::optional<dore::FontWeight> font_weight;
  std::optional<dore::FontStyle> font_style;
  std::optional<dore::UnderlineStyle> underline;

  // The same fields as a text style refinement, for the text layout.
  dore::TextStyleRefinement refinement() const;
  friend bool operator==(const HighlightStyle&, const HighlightStyle&) = default;
};

// The style of capture `name` under `theme`, or none when neither the name nor its first part
// has a style there.
std::optional<HighlightStyle> style_for_capture(const SyntaxTheme& theme, std::string_view name);

// The two theme slots a capture name may resolve to, looked up once per compiled query so that
// highlighting resolves a style without comparing text.
struct CaptureStyleSlots {
  static constexpr std::uint8_t kNone = 0xff;
  std::array<std::uint8_t, 2> slots{kNone, kNone};  // the whole name, then its first part

  static CaptureStyleSlots of(std::string_view name);
  // Whether some theme could style the capture: false for structural names ("local.scope",
  // "injection.content", "_tag").
  bool can_style() const { return slots[0] != kNone || slots[1] != kNone; }
  std::optional<HighlightStyle> resolve(const SyntaxTheme& theme) const;
};

}  // namespace syntax
