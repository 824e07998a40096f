/*
 * Puts the deleting, clipboard and history listeners on an input's div, and joins them with the
 * movement and selection listeners into the full set. Nearly all of them go through
 * add_renderer_action, which hands the handler the renderer behind a weak handle. The deletions
 * share one rule: an active selection or composition is removed first, and only without one is a
 * range computed from the caret. An absent range passed to replace_bytes stands for that
 * selection.
 */
#include "dore/platform/clipboard.h"
#include "dore/window/window.h"
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "headless/text_input/xhelper/text_boundaries.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xaction::text_input_edit_actions";
constexpr std::string_view kFunctionTarget = "headless::components::text_input::xaction::text_input_function_actions";

// Deletes the selection (or the composition), else the range `range(r, caret)`.
template <typename A, typename F>
void on_delete(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer, std::string_view word, F range) {
  // The range function is captured by value, because the listener runs long after this call has
  // returned.
  add_renderer_action<A>(div, renderer, kTarget, word,
                         [range](TextInputRenderer& r, dore::Window& window, dore::App& app) {
                           if (r.acts_on_selection()) {
                             r.replace_bytes(std::nullopt, "", window, app);
                           } else {
                             // With the caret at 6 in "one wo three", DeleteStartWord gives 4..6
                             // and leaves "one  three".
                             r.replace_bytes(range(r, r.cursor().utf8_ix()), "", window, app);
                           }
                         });
}

// What is shown of the selection goes to the clipboard; a hidden text (a masked key) never does.
bool copy_selection(TextInputRenderer& r, dore::App& app) {
  std::optional<std::string> selected = r.selected_display_text();
  // The result tells Cut whether anything reached the clipboard.
  if (!selected) return false;
  app.write_to_clipboard(dore::ClipboardItem::new_string(std::move(*selected)));
  return true;
}

}  // namespace

// Adding a listener consumes the div, so the palette's listener below is added to the moved div
// and the result is assigned back through the reference.
void install_edit_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer) {
  on_delete<Backspace>(div, renderer, "backspace", [](TextInputRenderer& r, std::size_t caret) {
    return vara::OffsetRange{prev_grapheme_boundary(r.rope(), caret), caret};
  });
  on_delete<Delete>(div, renderer, "delete", [](TextInputRenderer& r, std::size_t caret) {
    return vara::OffsetRange{caret, next_grapheme_boundary(r.rope(), caret)};
  });
  on_delete<DeleteStartWord>(div, renderer, "delete to word start", [](TextInputRenderer& r, std::size_t caret) {
    return vara::OffsetRange{prev_word_start(r.rope(), caret), caret};
  });
  on_delete<DeleteStartLine>(div, renderer, "delete to line start", [](TextInputRenderer& r, std::size_t caret) {
    auto line = r.line_range(caret);
    // Without a line the range starts at the text's start. The min keeps the start from passing
    // the caret, so the range is never reversed.
    return vara::OffsetRange{std::min(line ? line->start : 0, caret), caret};
  });
  on_delete<DeleteEndLine>(div, renderer, "delete to line end", [](TextInputRenderer& r, std::size_t caret) {
    auto line = r.line_range(caret);
    // The mirror case: without a line the range runs to the text's end, and the max keeps the end
    // from falling before the caret.
    return vara::OffsetRange{caret, std::max(line ? line->end : r.rope().len(), caret)};
  });
  add_renderer_action<Cut>(div, renderer, kTarget, "cut",
                           [](TextInputRenderer& r, dore::Window& window, dore::App& app) {
                             // Text is deleted only once it has been copied. With nothing
                             // selected, or with a hidden text, Cut changes nothing, so no text is
                             // lost without a copy.
                             if (copy_selection(r, app)) r.replace_bytes(std::nullopt, "", window, app);
                           });
  add_renderer_action<Copy>(div, renderer, kTarget, "copy",
                            [](TextInputRenderer& r, dore::Window&, dore::App& app) { copy_selection(r, app); });
  add_renderer_action<Undo>(div, renderer, kTarget, "undo",
                            [](TextInputRenderer& r, dore::Window& window, dore::App& app) { r.undo(window, app); });
  add_renderer_action<Redo>(div, renderer, kTarget, "redo",
                            [](TextInputRenderer& r, dore::Window& window, dore::App& app) { r.redo(window, app); });
  // The palette needs nothing of the input, so the renderer is not leased.
  div =
      std::move(div).on_action<ShowCharacterPalette>([](const ShowCharacterPalette&, dore::Window& window, dore::App&) {
        XLOG_DEBUG(kFunctionTarget, "show_character_palette");
        window.show_character_palette();
      });
}

// Takes the div by value, lends it to the three installers in turn and hands it back, so a caller
// must go on with the returned div.
dore::Div install_text_input_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer) {
  install_movement_actions(div, renderer);
  install_selection_actions(div, renderer);
  install_edit_actions(div, renderer);
  return div;
}

}  // namespace headless::text_input
