/*
 * Supplies header rows, style adjustments and tooltips for popups. titled_top_section returns a
 * builder that the drawer runs later, so the theme and the drawer's size are read when the row is
 * built and not when the header is set up. The style helpers take a refinement, change a few
 * fields and return it, so they can be chained.
 */
#include "vantrel-ui/components/popover/popover_sections.h"

#include <utility>

#include <fmt/format.h>

#include "brennet/components/section/section_styles.h"
#include "dore/div/div.h"
#include "headless/components/tooltip/tooltip.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/popover/close_buttons.h"
#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ui::popover {

std::shared_ptr<const headless::drawer::DrawerContentState::Builder> titled_top_section(
    dore::SharedString title, headless::popover::SharedPopoverContentState content, TitleStyle style) {
  // The builder owns the title and the popup handle and copies from them on each run, so it can be
  // called repeatedly and after the caller's own variables are gone.
  return std::make_shared<const headless::drawer::DrawerContentState::Builder>(
      [title = std::move(title), content = std::move(content), style](
          const headless::drawer::DrawerContentState& drawer, dore::Window&, dore::App& app) {
        const theme::Theme& theme = theme::Theme::global(app);
        dore::Div row = dore::div();
        // AlwaysBrennet skips the check of the variant by calling the Brennet style directly; the
        // other branch lets the drawer wrapper choose.
        row.style() = style == TitleStyle::AlwaysBrennet
                          ? brennet::section::drawer_top_section_style(std::move(row.style()), drawer.size, theme)
                          : drawer::drawer_top_section_style(std::move(row.style()), drawer.size, theme);
        // A long title is cut with "…" so the x button always stays inside the drawer.
        dore::Div label = dore::div();
        label.style() = truncate(std::move(label.style()));
        // A flex item does not normally shrink below the width of its content. A minimum of 0
        // lifts that limit, without which a long title would push the button out instead of being
        // cut.
        label.style().min_size.width = dore::Length::pixels(0);
        label.style().flex_shrink = 1.0f;
        button::Button close = x_button(content);
        // The button refuses to shrink, so the title alone gives up width when space is short.
        close.style().flex_shrink = 0.0f;
        // The toasts stay off the title and its close button.
        row =
            std::move(row).id("DrawerTitle").keep_clear().child(std::move(label).child(title)).child(std::move(close));
        return dore::into_any_element(std::move(row));
      });
}

// Writes only the side padding and the bottom border, so top and bottom padding stay as the caller
// set them.
dore::StyleRefinement popover_top_section_style(dore::StyleRefinement style, const theme::Theme& theme) {
  style.padding.left = style.padding.right = dore::RelativeLength::pixels(theme.spacing[2].value);
  style.border_widths.bottom = dore::FixedLength::pixels(1);
  style.border_color = theme.border_color();
  return style;
}

dore::StyleRefinement justify_start(dore::StyleRefinement style) {
  style.justify_content = dore::AlignContent::Start;
  return style;
}

dore::StyleRefinement fully_rounded(dore::StyleRefinement style) {
  dore::FixedLength round = dore::FixedLength::pixels(9999);
  style.corner_radii.top_left = style.corner_radii.top_right = round;
  style.corner_radii.bottom_left = style.corner_radii.bottom_right = round;
  return style;
}

// Zero and one have wordings of their own; from two upwards the number is put into the plural, as
// in "2 bookmarked messages".
std::string bookmarks_tooltip_text(std::size_t count) {
  if (count == 0) return "No bookmarked messages";
  if (count == 1) return "1 bookmarked message";
  return fmt::format("{} bookmarked messages", count);
}

dore::AnyView text_tooltip(std::string text, dore::App& app) {
  return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(std::move(text), app));
}

}  // namespace vantrel_ui::popover
