/*
 * Draws one full-window flex box with a centred label, reading the global theme on each render so
 * that colours and font come from its current values.
 */
#include "vantrel-ai-chat/main/placeholder_view/placeholder_view.h"

#include "dore/div/div.h"
#include "dore/span/span.h"
#include "theme/theme/theme.h"

namespace vantrel_ai_chat {

dore::AnyElement PlaceholderView::render(dore::Window&, dore::Context<PlaceholderView>& cx) {
  const theme::Theme& theme = theme::Theme::global(cx.app());
  // Tracking the handle ties focus to this element, so focusing the handle focuses the root.
  dore::Div root = dore::div().flex().bg(theme.background_color()).track_focus(focus_handle);
  dore::StyleRefinement& style = root.style();
  style.size.width = dore::Length::fraction_of(1.0f);
  style.size.height = dore::Length::fraction_of(1.0f);
  style.align_items = dore::AlignItems::Center;
  style.justify_content = dore::AlignContent::Center;
  style.text.font_family = theme.font_family;
  // Step 11 of the muted scale colours the label.
  style.text.color = theme.variant_scale(theme::ColorVariant::Muted).solid.step(11);
  return dore::into_any_element(std::move(root).child(dore::Span(dore::SharedString::from_static("Vantrel AI Chat"))));
}

}  // namespace vantrel_ai_chat
