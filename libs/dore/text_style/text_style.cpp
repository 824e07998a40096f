/*
 * Applies text style refinements, rounds line heights and prints refinements. One template walks
 * the fields for both complete styles and refinements, and overloads of take() absorb the
 * difference between a plain and an optional target. The walk, is_empty() and the formatter each
 * spell out the fields by hand, so a new field has to be added to all three.
 */
#include "dore/text_style/text_style.h"

#include <cmath>

#include "dore/style/refinement_debug.h"

namespace dore {

namespace {

// Chosen for plain targets such as TextStyle's color, which hold a value whether or not the source
// is set.
template <typename T>
void take(T& target, const std::optional<T>& source) {
  if (source) target = *source;
}
// Chosen when the target is optional itself, as in a refinement or TextStyle's underline. The
// overload above cannot match there, since T would be deduced differently from its two arguments.
// An unset source leaves the target as it was, so refining can't turn a set underline off.
template <typename T>
void take(std::optional<T>& target, const std::optional<T>& source) {
  if (source) target = *source;
}

// The shared walk of both refine operations: `Target` is TextStyle or TextStyleRefinement.
template <typename Target>
void refine_fields(Target& t, const TextStyleRefinement& r) {
  take(t.color, r.color);
  take(t.font_family, r.font_family);
  take(t.font_features, r.font_features);
  take(t.font_fallbacks, r.font_fallbacks);
  take(t.font_size, r.font_size);
  take(t.line_height, r.line_height);
  take(t.font_weight, r.font_weight);
  take(t.font_style, r.font_style);
  take(t.background_color, r.background_color);
  take(t.underline, r.underline);
  take(t.strikethrough, r.strikethrough);
  take(t.white_space, r.white_space);
  take(t.text_align, r.text_align);
  take(t.text_overflow, r.text_overflow);
  take(t.line_clamp, r.line_clamp);
  take(t.overflow_wrap, r.overflow_wrap);
}

}  // namespace

void TextStyle::refine(const TextStyleRefinement& r) { refine_fields(*this, r); }

// The rem size matters for rem-based font sizes and line heights. A 14 px font at 1.618034 gives
// 22.65, so 23.
Pixels TextStyle::line_height_in_pixels(Pixels rem_size) const {
  Pixels height = line_height.to_pixels(font_size, rem_size);
  return Pixels{std::round(height.value)};
}

void TextStyleRefinement::refine(const TextStyleRefinement& r) { refine_fields(*this, r); }

bool TextStyleRefinement::is_empty() const {
  return !color && !font_family && !font_features && !font_fallbacks && !font_size && !line_height && !font_weight &&
         !font_style && !background_color && !underline && !strikethrough && !white_space && !text_align &&
         !text_overflow && !line_clamp && !overflow_wrap;
}

}  // namespace dore

fmt::format_context::iterator fmt::formatter<dore::TextStyleRefinement>::format(const dore::TextStyleRefinement& r,
                                                                                fmt::format_context& context) const {
  // Fields print in the order of these calls, and unset ones are left out.
  dore::RefinementDebug debug("TextStyleRefinement");
  debug.field("color", r.color)
      .field("font_family", r.font_family)
      .field("font_features", r.font_features)
      .field("font_fallbacks", r.font_fallbacks)
      .field("font_size", r.font_size)
      .field("line_height", r.line_height)
      .field("font_weight", r.font_weight)
      .field("font_style", r.font_style)
      .field("background_color", r.background_color)
      .field("underline", r.underline)
      .field("strikethrough", r.strikethrough)
      .field("white_space", r.white_space)
      .field("text_align", r.text_align)
      .field("text_overflow", r.text_overflow)
      .field("line_clamp", r.line_clamp)
      .field("overflow_wrap", r.overflow_wrap);
  return fmt::format_to(context.out(), "{}", std::move(debug).finish());
}
