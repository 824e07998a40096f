/*
 * Builds the chat window's plain buttons and text links as styled elements. Both get their
 * keyboard behaviour from keyboard_reachable, so a link and an enabled button show the same focus
 * ring. What a button answers to depends on its state: hover, pointer and click are added only
 * when it is enabled, while the tooltip is added either way.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xplain_button/plain_button.h"

#include <memory>
#include <utility>

#include "dore/interactivity/tab_stop.h"
#include "dore/span/span.h"
#include "headless/components/tooltip/tooltip.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// Tab reaches the control, Enter or Space presses it, and while it holds the keyboard's focus it
// shows the ring of the kit's buttons (none after a click).
dore::Div keyboard_reachable(dore::Div div, const theme::Theme& theme) {
  dore::StyleRefinement ring;
  ring.outline_width = dore::FixedLength::pixels(2);
  ring.outline_color = theme.variant_scale(theme::ColorVariant::Primary).alpha.step(8);
  ring.outline_offset = dore::FixedLength::pixels(2);
  // Stored as the keyboard focus style, not in the base style, so the ring is not drawn all the
  // time.
  div.interactivity.styles.keyboard_focus_style = std::move(ring);
  dore::set_tab_stop(div.interactivity, 0);
  return div;
}

}  // namespace

// Takes the button by value, because its id, callback, tooltip and label are moved into the
// element.
dore::Div plain_button(const theme::Theme& theme, PlainButton button) {
  dore::Div div = dore::div().element_id(std::move(button.id));
  dore::StyleRefinement& s = div.style();
  xstyle::row(s);
  xstyle::centred(s);
  xstyle::padding_px(s, 2, 8);
  xstyle::rounded(s, dore::FixedLength::pixels(6));
  xstyle::border_all(s, theme.border_color());
  // Keeps the button at its full width in a crowded row; together with the no-wrap text, the label
  // stays on one line.
  s.flex_shrink = 0.0f;
  color::ScaleRef muted = theme.muted_scale();
  s.text.color = button.disabled ? muted.solid.step(8) : muted.solid.step(12);
  s.text.font_size = dore::FixedLength::rems(0.875f);
  s.text.white_space = dore::WhiteSpace::Nowrap;
  // Independent of disabled, so a button that is both keeps its selected background with the paler
  // text.
  if (button.selected) s.background = dore::Background{muted.solid.step(5)};
  if (!button.disabled) {
    dore::StyleRefinement hover;
    hover.background = dore::Background{muted.solid.step(4)};
    div = std::move(div).hover(std::move(hover)).cursor(dore::CursorStyle::PointingHand);
    // A button without a callback still gets the hover look but no tab stop, so Tab does not stop
    // at something that does nothing.
    if (button.on_click) {
      div = keyboard_reachable(std::move(div), theme);
      div =
          std::move(div).on_click([on_click = std::move(button.on_click)](const dore::ClickEvent&, dore::Window& window,
                                                                          dore::App& app) { on_click(window, app); });
    }
  }
  // Outside the enabled branch on purpose of order: a disabled button can still explain itself
  // when pointed at.
  if (button.tooltip) {
    div = std::move(div).tooltip([text = std::move(*button.tooltip)](dore::Window&, dore::App& app) {
      return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(text, app));
    });
  }
  return std::move(div).child(dore::Span(dore::SharedString(std::move(button.label))));
}

// Unlike plain_button, this has no disabled state and attaches on_click without testing it, so
// callers must pass a callable function.
dore::Div link_text(const theme::Theme& theme, dore::ElementId id, std::string text,
                    std::function<void(dore::Window&, dore::App&)> on_click) {
  dore::Div div = dore::div().element_id(std::move(id)).cursor(dore::CursorStyle::PointingHand);
  div.style().text.color = theme.variant_scale(theme::ColorVariant::Link).solid.step(11);
  dore::StyleRefinement hover;
  // A default underline style is enough to switch the line on; it sits in the hover refinement, so
  // the text is plain at rest.
  hover.text.underline = dore::UnderlineStyle{};
  return keyboard_reachable(std::move(div), theme)
      .hover(std::move(hover))
      .on_click([on_click = std::move(on_click)](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
        on_click(window, app);
      })
      .child(dore::Span(dore::SharedString(std::move(text))));
}

}  // namespace vantrel_ai_chat::ai_chat_window
