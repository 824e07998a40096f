#include "vantrel-ai-chat/main/placeholder_view/placeholder_view.h"

#include "dore/div/div.h"
#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "title-bar/title_bar/title_bar.h"

namespace vantrel_ai_chat {

dore::AnyElement PlaceholderView::render(dore::Window&, dore::Context<PlaceholderView>& cx) {
  const theme::Theme& theme = theme::Theme::global(cx.app());
  dore::Div name = dore::div().flex();
  dore::StyleRefinement& name_style = name.style();
  name_style.flex_grow = 1.0f;
  name_style.align_items = dore::AlignItems::Center;
  name_style.justify_content = dore::AlignContent::Center;
  name_style.text.color = theme.variant_scale(theme::ColorVariant::Muted).solid.step(11);
  name = std::move(name).child(dore::Span(dore::SharedString::from_static("Vantrel AI Chat")));

  // The window's caption and buttons, as the chat window's title bar will have them.
  title_bar::TitleBar bar;
  bar.element().style().border_color = theme.border_color();
  bar.element().style().border_widths.bottom = dore::FixedLength::pixels(1);

  dore::Div root = dore::div().flex_col().bg(theme.background_color()).track_focus(focus_handle);
  dore::StyleRefinement& style = root.style();
  style.size.width = dore::Length::fraction_of(1.0f);
  style.size.height = dore::Length::fraction_of(1.0f);
  style.text.font_family = theme.font_family;
  return dore::into_any_element(std::move(root).child(std::move(bar)).child(std::move(name)));
}

}  // namespace vantrel_ai_chat
