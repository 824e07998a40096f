/*
 * Installs the listeners that extend the selection from the keyboard. They share one pattern:
 * compute a target from the caret, move the selection's free end there and notify the entity.
 * Unlike the plain movements, they don't collapse an existing selection but go on from its caret,
 * so repeated presses add up.
 */
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "headless/text_input/xhelper/text_boundaries.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xaction::text_input_selection_actions";

// Extends the selection from the caret (its moving end) to `target(r)`; then notifies.
template <typename A, typename F>
void on_select(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer, std::string_view word, F target) {
  add_renderer_action<A>(div, renderer, kTarget, word, [target](TextInputRenderer& r, dore::Window&, dore::App& app) {
    r.cursor().pause_blinking(r.entity_id(), app);
    // The anchor is left to select_to. With the anchor at 3 and the caret at 7 in "hello world",
    // SelectLeft moves the caret to 6; a target before 3 turns the selection round.
    r.select_to(target(r));
    app.notify(r.entity_id());
  });
}

// Targets are measured from here, not from the selection's start, which matters when the selection
// runs backwards.
std::size_t caret(const TextInputRenderer& r) { return r.cursor().utf8_ix(); }

}  // namespace

void install_selection_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer) {
  on_select<SelectLeft>(div, renderer, "select left",
                        [](TextInputRenderer& r) { return prev_grapheme_boundary(r.rope(), caret(r)); });
  on_select<SelectRight>(div, renderer, "select right",
                         [](TextInputRenderer& r) { return next_grapheme_boundary(r.rope(), caret(r)); });
  on_select<SelectStartWord>(div, renderer, "select start word",
                             [](TextInputRenderer& r) { return prev_word_start(r.rope(), caret(r)); });
  on_select<SelectEndWord>(div, renderer, "select end word",
                           [](TextInputRenderer& r) { return next_word_end(r.rope(), caret(r)); });
  // Reaches the start of the whole text; SelectStartLine stops at the start of the caret's line.
  on_select<SelectHome>(div, renderer, "select home", [](TextInputRenderer&) { return 0; });
  on_select<SelectEnd>(div, renderer, "select end", [](TextInputRenderer& r) { return r.rope().len(); });
  on_select<SelectStartLine>(div, renderer, "select start line", [](TextInputRenderer& r) {
    auto line = r.line_range(caret(r));
    return line ? line->start : 0;
  });
  on_select<SelectEndLine>(div, renderer, "select end line", [](TextInputRenderer& r) {
    auto line = r.line_range(caret(r));
    return line ? line->end : r.rope().len();
  });
  add_renderer_action<SelectAll>(div, renderer, kTarget, "select all",
                                 [](TextInputRenderer& r, dore::Window&, dore::App& app) {
                                   r.cursor().pause_blinking(r.entity_id(), app);
                                   // The order matters: moving to 0 first drops the old anchor,
                                   // and select_to then extends from there to the end, where the
                                   // caret stays. In the other order the caret would finish at 0.
                                   r.move_cursor_to(0, app);
                                   r.select_to(r.rope().len());
                                   app.notify(r.entity_id());
                                 });
}

}  // namespace headless::text_input
