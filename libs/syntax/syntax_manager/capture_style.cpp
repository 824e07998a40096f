/*
 * Turns capture names into theme styles in two steps. `CaptureStyleSlots::of` does the text
 * comparison and keeps up to two positions in the `kStyledCaptures` table; `resolve` reads the
 * theme members at those positions and converts the first one that is set through `from_item`. The
 * slots hold table positions rather than theme data, so the same slots work with any theme.
 * `style_for_capture` runs both steps for a single lookup.
 */
#include "syntax/syntax_manager/capture_style.h"

#include <utility>

namespace syntax {

namespace {

using Slot = std::optional<SyntaxItemStyle> SyntaxTheme::*;

struct StyledCapture {
  std::string_view name;
  Slot slot;
};

// A slot number is a position in this table. The key is the dotted capture name, which can differ
// from the member's name: "comment.doc" reads `comment_doc` and "operator" reads `operator_`.
constexpr StyledCapture kStyledCaptures[] = {
    {"attribute", &SyntaxTheme::attribute},
    {"boolean", &SyntaxTheme::boolean},
    {"comment", &SyntaxTheme::comment},
    {"comment.doc", &SyntaxTheme::comment_doc},
    {"constant", &SyntaxTheme::constant},
    {"constructor", &SyntaxTheme::constructor},
    {"embedded", &SyntaxTheme::embedded},
    {"emphasis", &SyntaxTheme::emphasis},
    {"emphasis.strong", &SyntaxTheme::emphasis_strong},
    {"enum", &SyntaxTheme::enum_},
    {"function", &SyntaxTheme::function},
    {"hint", &SyntaxTheme::hint},
    {"keyword", &SyntaxTheme::keyword},
    {"label", &SyntaxTheme::label},
    {"link_text", &SyntaxTheme::link_text},
    {"link_uri", &SyntaxTheme::link_uri},
    {"number", &SyntaxTheme::number},
    {"operator", &SyntaxTheme::operator_},
    {"predictive", &SyntaxTheme::predictive},
    {"preproc", &SyntaxTheme::preproc},
    {"primary", &SyntaxTheme::primary},
    {"property", &SyntaxTheme::property},
    {"punctuation", &SyntaxTheme::punctuation},
    {"punctuation.bracket", &SyntaxTheme::punctuation_bracket},
    {"punctuation.delimiter", &SyntaxTheme::punctuation_delimiter},
    {"punctuation.list_marker", &SyntaxTheme::punctuation_list_marker},
    {"punctuation.special", &SyntaxTheme::punctuation_special},
    {"string", &SyntaxTheme::string},
    {"string.escape", &SyntaxTheme::string_escape},
    {"string.regex", &SyntaxTheme::string_regex},
    {"string.special", &SyntaxTheme::string_special},
    {"string.special.symbol", &SyntaxTheme::string_special_symbol},
    {"tag", &SyntaxTheme::tag},
    {"tag.doctype", &SyntaxTheme::tag_doctype},
    {"text.literal", &SyntaxTheme::text_literal},
    {"title", &SyntaxTheme::title},
    {"type", &SyntaxTheme::type_},
    {"variable", &SyntaxTheme::variable},
    {"variable.special", &SyntaxTheme::variable_special},
    {"variant", &SyntaxTheme::variant},
};
constexpr std::size_t kStyledCaptureCount = std::size(kStyledCaptures);
// Positions are stored in a std::uint8_t and must stay below `kNone` (0xff); 40 entries use 0 to
// 39.
static_assert(kStyledCaptureCount == 40);

// The match is exact and case-sensitive, so "Keyword" gives `kNone` although "keyword" is in the
// table.
std::uint8_t slot_of(std::string_view name) {
  for (std::size_t i = 0; i < kStyledCaptureCount; ++i) {
    if (kStyledCaptures[i].name == name) return static_cast<std::uint8_t>(i);
  }
  return CaptureStyleSlots::kNone;
}

HighlightStyle from_item(const SyntaxItemStyle& item) {
  HighlightStyle style;
  style.color = item.color;
  style.font_weight = item.font_weight;
  if (item.font_style) {
    switch (*item.font_style) {
      case SyntaxFontStyle::Normal: style.font_style = dore::FontStyle::Normal; break;
      case SyntaxFontStyle::Italic: style.font_style = dore::FontStyle::Italic; break;
      case SyntaxFontStyle::Oblique: style.font_style = dore::FontStyle::Oblique; break;
      case SyntaxFontStyle::Underline:
        // The theme treats underlining as a font style, while here it is a separate field. Normal
        // is set explicitly, so an underlined run inside italic text turns upright instead of
        // inheriting the slant.
        style.font_style = dore::FontStyle::Normal;
        style.underline = dore::UnderlineStyle{dore::Pixels{1.0f}, std::nullopt, false};
        break;
    }
  }
  return style;
}

}  // namespace

dore::TextStyleRefinement HighlightStyle::refinement() const {
  dore::TextStyleRefinement refinement;
  refinement.color = color;
  refinement.font_weight = font_weight;
  refinement.font_style = font_style;
  refinement.underline = underline;
  return refinement;
}

CaptureStyleSlots CaptureStyleSlots::of(std::string_view name) {
  CaptureStyleSlots slots;
  slots.slots[0] = slot_of(name);
  // For "string.special.symbol" the second slot is that of "string". A name without a dot leaves
  // it at `kNone`, so the same name is not tried twice.
  if (auto dot = name.find('.'); dot != std::string_view::npos) slots.slots[1] = slot_of(name.substr(0, dot));
  return slots;
}

std::optional<HighlightStyle> CaptureStyleSlots::resolve(const SyntaxTheme& theme) const {
  for (std::uint8_t slot : slots) {
    // This check must come before the table access, since `kNone` as an index lies past the end.
    if (slot == kNone) continue;
    if (const auto& item = theme.*kStyledCaptures[slot].slot) return from_item(*item);
  }
  return std::nullopt;
}

std::optional<HighlightStyle> style_for_capture(const SyntaxTheme& theme, std::string_view name) {
  return CaptureStyleSlots::of(name).resolve(theme);
}

}  // namespace syntax
