/*
 * Draws a prompt as an element tree and turns the user's choice into one index sent through the
 * channel. Control runs in two stages: the click and key listeners built by render only emit a
 * PromptResponse on the renderer entity, and the subscription made by the builder sends the index,
 * clears the prompt and restores the focus. The two stages share a small state block whose sender
 * is present only while no answer has been given.
 */
#include "dore/prompt/fallback_prompt.h"

#include <utility>

#include "dore/div/div.h"
#include "dore/element/view.h"
#include "dore/window/window.h"

namespace dore {

namespace {

void fill(StyleRefinement& style) {
  style.size.width = Length::fraction_of(1.0f);
  style.size.height = Length::fraction_of(1.0f);
}

// Takes the element out of the normal flow and pins it to the parent's top left corner, so two
// covered siblings overlap instead of sharing the space.
void cover(StyleRefinement& style) {
  fill(style);
  style.position = Position::Absolute;
  style.inset.top = Length::pixels(0);
  style.inset.left = Length::pixels(0);
}

void space_around(StyleRefinement& style, FlexDirection direction) {
  style.display = Display::Flex;
  style.flex_direction = direction;
  style.justify_content = AlignContent::SpaceAround;
}

void radii(StyleRefinement& style, FixedLength radius) { style.corner_radii = {radius, radius, radius, radius}; }

Div full_width_row() {
  Div row;
  space_around(row.style(), FlexDirection::Row);
  row.style().size.width = Length::fraction_of(1.0f);
  return row;
}

// Listeners hold the renderer weakly, so the drawn elements do not keep it alive. If it is already
// gone, the event is dropped.
void emit_response(const WeakEntity<FallbackPromptRenderer>& weak, std::size_t answer, App& app) {
  if (auto renderer = weak.upgrade()) app.emit(renderer->entity_id(), PromptResponse{answer});
}

// Returns the lowest index of kind Cancel: {"Save", "cancel", "Later"} gives 1. Without such an
// answer the result is empty and the escape key does nothing.
std::optional<std::size_t> cancel_answer(const std::vector<PromptAnswer>& answers) {
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i].kind == PromptAnswerKind::Cancel) return i;
  }
  return std::nullopt;
}

}  // namespace

AnyElement FallbackPromptRenderer::render(Window&, Context<FallbackPromptRenderer>& cx) {
  WeakEntity<FallbackPromptRenderer> weak = cx.weak_entity();

  Div backdrop;
  cover(backdrop.style());
  backdrop.style().background = Background{Hsla{0, 0, 0.5f, 0.6f}};
  // Modal: the content below takes no pointer input while the prompt is shown.
  backdrop = std::move(backdrop).block_mouse();

  Div box;
  StyleRefinement& look = box.style();
  // The 0.75rem padding below lies inside this width, which leaves 18 - 2 * 0.75 = 16.5rem for the
  // rows.
  look.size.width = Length::rems(18);
  look.background = Background{Hsla::white()};
  radii(look, FixedLength::rems(0.5f));
  look.overflow = {Overflow::Hidden, Overflow::Hidden};
  RelativeLength pad = RelativeLength::rems(0.75f);
  look.padding = {pad, pad, pad, pad};
  look.mouse_cursor = CursorStyle::Arrow;
  // Binds the box to the handle that the builder focuses; the key listener below depends on it to
  // receive keys.
  box = std::move(box).track_focus(focus_handle_);

  // The members are passed without std::move, because a later render needs them again.
  box = std::move(box).child(full_width_row().child(div().overflow_hidden().child(message_)));
  if (detail_) {
    Div row = full_width_row();
    row.style().margin.bottom = Length::rems(0.5f);
    row.style().text.font_size = FixedLength::rems(0.875f);
    box = std::move(box).child(std::move(row).child(*detail_));
  }
  // The position i is both the element id and the reported index, so two answers with the same
  // label stay distinct.
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    Div button;
    space_around(button.style(), FlexDirection::Row);
    FixedLength one = FixedLength::pixels(1);
    button.style().border_widths = {one, one, one, one};
    button.style().border_color = Hsla{0, 0, 0.2f, 0.5f};
    button.style().margin.top = Length::rems(0.25f);
    radii(button.style(), FixedLength::rems(0.125f));
    button.style().text.font_size = FixedLength::rems(0.875f);
    button.style().mouse_cursor = CursorStyle::PointingHand;
    box = std::move(box).child(
        std::move(button)
            .element_id(ElementId::integer(i))
            .on_click([weak, i](const ClickEvent&, Window&, App& app) { emit_response(weak, i, app); })
            .child(answers_[i].label));
  }
  // Keys on the focused box: confirm with the first answer, escape with the cancel answer.
  std::optional<std::size_t> cancel = cancel_answer(answers_);
  // The cancel index and the count are captured by value, so the listener reads nothing from the
  // renderer. With {"Save", "Cancel"}, enter emits 0 and escape emits 1; with no answers the count
  // check keeps enter from emitting an index that does not exist.
  box = std::move(box).on_key_down(
      [weak, cancel, count = answers_.size()](const KeyDownEvent& event, ListenerPhase phase, Window&, App& app) {
        // Acting in one phase only keeps a key press from being handled twice on its way through
        // the tree. Combinations such as shift with enter are ignored.
        if (phase != ListenerPhase::Bubble || event.keystroke.modifiers.any()) return;
        const std::string& key = event.keystroke.key;
        if ((key == "enter" || key == "space") && count > 0) emit_response(weak, 0, app);
        if (key == "escape" && cancel) emit_response(weak, *cancel, app);
      });

  Div centring;
  cover(centring.style());
  // With a single child, SpaceAround leaves equal room on both sides: the column centres
  // vertically and the row inside it horizontally.
  space_around(centring.style(), FlexDirection::Column);
  centring = std::move(centring).child(full_width_row().child(std::move(box)));

  Div root;
  fill(root.style());
  // The order matters: the dialog layer comes after the backdrop so that it lies above it.
  return into_any_element(std::move(root).child(std::move(backdrop)).child(std::move(centring)));
}

AnyView fallback_prompt_builder(PromptRequest request, PromptAnswerSender sender, Window& window, App& app) {
  FocusHandle focus = app.focus_handle();
  Entity<FallbackPromptRenderer> renderer =
      app.new_entity<FallbackPromptRenderer>(FallbackPromptRenderer(std::move(request), focus));
  // Must be read before the focus call at the end, or the dialog's own handle would be restored
  // later.
  std::optional<FocusId> previous_focus = window.focused();
  std::optional<AnyWindowHandle> window_handle = window.handle();

  // After the builder returns, only the subscription owns this block. Releasing the subscription
  // unanswered destroys the sender, which closes the channel with no index.
  struct Answer {
    std::optional<PromptAnswerSender> sender;
    std::optional<AnyWindowHandle> window;
    std::optional<FocusId> previous_focus;
  };
  auto answer = std::make_shared<Answer>(Answer{std::move(sender), window_handle, previous_focus});
  app.subscribe<PromptResponse>(renderer,
                                [answer](Entity<FallbackPromptRenderer>, const PromptResponse& response, App& app) {
                                  // Only the first answer counts; the sender is used up by it.
                                  if (!answer->sender) return;
                                  // The sender is taken out and the slot emptied before sending,
                                  // so a second response stops at the check above. Moving alone
                                  // would leave the optional engaged.
                                  PromptAnswerSender sender = std::move(*answer->sender);
                                  answer->sender.reset();
                                  std::move(sender).send(response.answer);
                                  if (!answer->window) return;
                                  // A window that went away meanwhile has nothing to drop.
                                  (void)app.update_window(*answer->window, [&](WindowLike& like, App&) {
                                    auto& window = static_cast<Window&>(like);
                                    window.set_prompt(std::nullopt);
                                    window.refresh();
                                    if (answer->previous_focus) window.focus(*answer->previous_focus);
                                  });
                                })
      .detach();
  window.focus(focus.id());
  return AnyView::from(renderer);
}

}  // namespace dore
