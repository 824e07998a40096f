/*
 * Installs the listeners that move the caret without selecting. An active selection takes
 * precedence: the first move collapses it to one end, and only without one is a new position
 * computed. Left and Right have their own path because they also track the bias, the side of a
 * soft wrap on which the caret is drawn. Each move pauses the blinking and notifies the renderer's
 * entity, so that the change is shown.
 */
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "headless/text_input/xhelper/text_boundaries.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xaction::text_input_movement_actions";

enum class Collapse { ToStart, ToEnd };

// Collapses a selection to one of its ends, or moves the caret to `target(r)`; then notifies.
template <typename A, typename F>
void on_move(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer, std::string_view word,
             Collapse collapse, F target) {
  add_renderer_action<A>(
      div, renderer, kTarget, word, [collapse, target](TextInputRenderer& r, dore::Window&, dore::App& app) {
        r.cursor().pause_blinking(r.entity_id(), app);
        if (auto range = r.selection().range(); range && r.acts_on_selection()) {
          // With 4..7 selected, a move towards the start puts the caret at 4 and one towards the
          // end at 7; the target isn't computed.
          r.move_cursor_to(collapse == Collapse::ToStart ? range->start.utf8_ix : range->end.utf8_ix, app);
        } else {
          r.move_cursor_to(target(r), app);
        }
        app.notify(r.entity_id());
      });
}

// Left and Right step over a soft wrap in two presses: first the caret changes rows, then it moves.
void step(TextInputRenderer& r, bool forward, dore::App& app) {
  r.cursor().pause_blinking(r.entity_id(), app);
  if (auto range = r.selection().range(); range && r.acts_on_selection()) {
    r.move_cursor_to(forward ? range->end.utf8_ix : range->start.utf8_ix, app);
  } else {
    std::size_t caret = r.cursor().utf8_ix();
    // The bias of a caret that has not yet crossed the wrap: 0, the upper row's end, going forward
    // and 1, the lower row's start, going back.
    std::uint8_t keep = forward ? 0 : 1;
    if (r.cursor().bias() == keep && r.is_at_soft_wrap(caret)) {
      // Only the row changes. Going right at a wrap at offset 10, the first press keeps 10 and
      // sets bias 1, and the second goes on to the next grapheme.
      r.cursor().set_bias(forward ? 1 : 0);
    } else {
      std::size_t to = forward ? next_grapheme_boundary(r.rope(), caret) : prev_grapheme_boundary(r.rope(), caret);
      r.cursor().set_utf8_ix(to);
      // Arriving forward sets bias 0 and arriving backward sets 1, so a caret that lands on a wrap
      // stays on the row it came from and the next press can cross.
      r.cursor().set_bias(forward ? 0 : 1);
      r.cursor().pause_blinking(r.entity_id(), app);
      // The caret was set directly rather than through move_cursor_to, so any leftover selection
      // is dropped here.
      r.selection().clear();
    }
  }
  app.notify(r.entity_id());
}

}  // namespace

void install_movement_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer) {
  add_renderer_action<Left>(div, renderer, kTarget, "left",
                            [](TextInputRenderer& r, dore::Window&, dore::App& app) { step(r, false, app); });
  add_renderer_action<Right>(div, renderer, kTarget, "right",
                             [](TextInputRenderer& r, dore::Window&, dore::App& app) { step(r, true, app); });
  on_move<StartWord>(div, renderer, "start word", Collapse::ToStart,
                     [](TextInputRenderer& r) { return prev_word_start(r.rope(), r.cursor().utf8_ix()); });
  on_move<EndWord>(div, renderer, "end word", Collapse::ToEnd,
                   [](TextInputRenderer& r) { return next_word_end(r.rope(), r.cursor().utf8_ix()); });
  on_move<Home>(div, renderer, "home", Collapse::ToStart, [](TextInputRenderer&) { return 0; });
  on_move<End>(div, renderer, "end", Collapse::ToEnd, [](TextInputRenderer& r) { return r.rope().len(); });
  on_move<StartLine>(div, renderer, "start line", Collapse::ToStart, [](TextInputRenderer& r) {
    auto line = r.line_range(r.cursor().utf8_ix());
    // Without a line the caret goes to the text's start, and EndLine likewise falls back to the
    // text's end.
    return line ? line->start : 0;
  });
  on_move<EndLine>(div, renderer, "end line", Collapse::ToEnd, [](TextInputRenderer& r) {
    auto line = r.line_range(r.cursor().utf8_ix());
    return line ? line->end : r.rope().len();
  });
}

}  // namespace headless::text_input
