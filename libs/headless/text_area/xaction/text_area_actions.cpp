#include "dore/platform/clipboard.h"
#include "headless/text_area/text_area.h"
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_actions.h"

namespace headless::text_area {
namespace {

namespace ti = text_input;

constexpr std::string_view kSelectionTarget = "headless::components::text_area::xaction::text_area_selection_actions";
constexpr std::string_view kMovementTarget = "headless::components::text_area::xaction::text_area_movement_actions";
constexpr std::string_view kFunctionTarget = "headless::components::text_area::xaction::text_area_function_actions";
constexpr std::string_view kPasteTarget = "headless::components::text_area::xaction::text_area_actions";

// Moves the caret `rows` rows from its own place (the moving end of a selection, which goes).
void move_up_down(ti::TextInputRenderer& r, std::ptrdiff_t rows, dore::App& app) {
  r.cursor().pause_blinking(r.entity_id(), app);
  r.selection().clear();
  text::TextCursor& cursor = r.cursor();
  RowTarget target =
      compute_text_cursor_utf8_ix(r, cursor.utf8_ix(), cursor.bias(), cursor.preferred_position_x(), rows)
          .value_or(RowTarget{cursor.utf8_ix(), cursor.bias()});
  cursor.set_utf8_ix(target.utf8_ix);
  cursor.set_bias(target.bias);
  cursor.keep_preferred_position_x();
  app.notify(r.entity_id());
}

void select_up_down(ti::TextInputRenderer& r, std::ptrdiff_t rows, dore::App& app) {
  XLOG_DEBUG(kSelectionTarget, "select_up_down, direction={}", rows);
  r.cursor().pause_blinking(r.entity_id(), app);
  text::TextCursor& cursor = r.cursor();
  RowTarget target =
      compute_text_cursor_utf8_ix(r, cursor.utf8_ix(), cursor.bias(), cursor.preferred_position_x(), rows)
          .value_or(RowTarget{cursor.utf8_ix(), cursor.bias()});
  r.select_to(target.utf8_ix);
  cursor.set_utf8_ix(target.utf8_ix);
  cursor.set_bias(target.bias);
  cursor.keep_preferred_position_x();
  app.notify(r.entity_id());
}

std::ptrdiff_t page(const ti::TextInputRenderer& r) { return static_cast<std::ptrdiff_t>(page_rows(r)); }

// An enter that inserts a line feed while its flag is set; a cleared flag still takes the key.
template <typename A>
dore::Div on_enter(dore::Div div, const dore::WeakEntity<ti::TextInputRenderer>& renderer, std::string_view word,
                   bool inserts) {
  return ti::on_renderer_action<A>(std::move(div), renderer, kFunctionTarget, word,
                                   [inserts](ti::TextInputRenderer& r, dore::Window& window, dore::App& app) {
                                     if (inserts) r.replace_bytes(std::nullopt, "\n", window, app);
                                   });
}

}  // namespace

ti::DivRefiner TextArea::refiner(dore::WeakEntity<ti::TextInputRenderer> renderer) const {
  return [renderer = std::move(renderer), enter = enter_inserts_newline, secondary = secondary_enter_inserts_newline,
          shift = shift_enter_inserts_newline](dore::Div div) {
    using R = ti::TextInputRenderer;
    div = ti::on_renderer_action<ti::SelectUp>(std::move(div), renderer, kSelectionTarget, "select up",
                                               [](R& r, dore::Window&, dore::App& app) { select_up_down(r, -1, app); });
    div =
        ti::on_renderer_action<ti::SelectDown>(std::move(div), renderer, kSelectionTarget, "select down",
                                               [](R& r, dore::Window&, dore::App& app) { select_up_down(r, 1, app); });
    div = ti::on_renderer_action<ti::Up>(std::move(div), renderer, kMovementTarget, "up",
                                         [](R& r, dore::Window&, dore::App& app) { move_up_down(r, -1, app); });
    div = ti::on_renderer_action<ti::Down>(std::move(div), renderer, kMovementTarget, "down",
                                           [](R& r, dore::Window&, dore::App& app) { move_up_down(r, 1, app); });
    div =
        ti::on_renderer_action<ti::PageUp>(std::move(div), renderer, kMovementTarget, "page up",
                                           [](R& r, dore::Window&, dore::App& app) { move_up_down(r, -page(r), app); });
    div = ti::on_renderer_action<ti::PageDown>(
        std::move(div), renderer, kMovementTarget, "PageDown",
        [](R& r, dore::Window&, dore::App& app) { move_up_down(r, page(r), app); });
    div = on_enter<ti::Enter>(std::move(div), renderer, "enter", enter);
    div = on_enter<ti::SecondaryEnter>(std::move(div), renderer, "secondary enter", secondary);
    div = on_enter<ti::ShiftEnter>(std::move(div), renderer, "shift enter", shift);
    return ti::on_renderer_action<ti::Paste>(std::move(div), renderer, kPasteTarget, "paste",
                                             [](R& r, dore::Window& window, dore::App& app) {
                                               std::optional<dore::ClipboardItem> item = app.read_from_clipboard();
                                               if (!item) return;
                                               r.replace_bytes(std::nullopt, item->text().value_or(""), window, app);
                                             });
  };
}

}  // namespace headless::text_area
