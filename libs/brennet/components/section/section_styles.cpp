/*
 * Builds the label and title looks from the Theme's spacing, typography and gray scale. Both
 * titles pass through title_text, so they share size, weight and colour and differ only in their
 * layout. A style is moved through the helpers, each adding its fields.
 */
#include "brennet/components/section/section_styles.h"

#include "brennet/components/typography/typography.h"
#include "headless/components/drawer/drawer_styles.h"

namespace brennet::section {

namespace {

// Weights, text sizes and spacing indexes count from zero, unlike the colour steps: byte 2 is text
// size 3.
constexpr std::uint8_t kMedium = 2;
constexpr std::uint8_t kBold = 3;

dore::StyleRefinement title_text(dore::StyleRefinement style, const theme::Theme& theme) {
  style = typography::text_size_style(std::move(style), 4, theme);
  style = typography::font_weight_style(std::move(style), kBold, theme);
  style.text.color = theme.palette.gray_scale().steps.step(12);
  return style;
}

}  // namespace

dore::StyleRefinement form_label_style(dore::StyleRefinement style, const theme::Theme& theme) {
  style.padding.bottom = dore::RelativeLength::pixels(theme.spacing[1].value);
  style = typography::text_size_style(std::move(style), 2, theme);
  return typography::font_weight_style(std::move(style), kMedium, theme);
}

dore::Div dialog_top_section(dore::Div title, const theme::Theme& theme) {
  dore::StyleRefinement style;
  style.margin.bottom = dore::Length::pixels(theme.spacing[2].value);
  // The Div is refined in place and returned, so its children stay.
  title.style().refine(title_text(std::move(style), theme));
  return title;
}

dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               const theme::Theme& theme) {
  // The row's layout comes first; title_text then sets the text.
  style = headless::drawer::drawer_top_section_style(std::move(style), size, theme.spacing);
  return title_text(std::move(style), theme);
}

dore::StyleRefinement cursor_pointer(dore::StyleRefinement style) {
  style.mouse_cursor = dore::CursorStyle::PointingHand;
  return style;
}

}  // namespace brennet::section
