/*
 * Forwards the platform's text queries and edits to the renderer entity, each inside one app
 * update that lends it out for the call. The edits and the text and range queries pass straight
 * through, as the renderer itself clamps ranges and checks the disabled state. The two geometric
 * queries do their own work: they convert between window points and the renderer's text-relative
 * ones, and between UTF-16 units and rope bytes.
 */
#include "headless/text_input/xrenderer/input_handler.h"

#include "xlog/log/log.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xrenderer::input_handler";

// Where the text is drawn in the window: its recorded origin moved by the scroll offset.
dore::Point<dore::Pixels> text_paint_origin(const TextInputRenderer& r) {
  dore::Point<dore::Pixels> scroll = r.scroll_handle.offset();
  return {r.frame.text_origin.x + scroll.x, r.frame.text_origin.y + scroll.y};
}

}  // namespace

std::optional<dore::Utf16Selection> TextInputHandler::selected_text_range(dore::Window&, dore::App& app) {
  return with_renderer(app, [](TextInputRenderer& r) { return r.selected_text_range(); });
}

std::optional<dore::Utf16Range> TextInputHandler::marked_text_range(dore::Window&, dore::App& app) {
  return with_renderer(app, [](TextInputRenderer& r) { return r.marked_text_range(); });
}

std::string TextInputHandler::text_for_range(dore::Utf16Range range, dore::Utf16Range& adjusted, dore::Window&,
                                             dore::App& app) {
  // The renderer writes `adjusted` with the range the returned text really covers.
  return with_renderer(app, [&](TextInputRenderer& r) { return r.text_for_range(range, adjusted); });
}

void TextInputHandler::replace_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                             dore::Window& window, dore::App& app) {
  with_renderer(app, [&](TextInputRenderer& r) { r.replace_text_in_range(range, text, window, app); });
}

void TextInputHandler::replace_and_mark_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                                      std::optional<dore::Utf16Range> selected, dore::Window& window,
                                                      dore::App& app) {
  with_renderer(app,
                [&](TextInputRenderer& r) { r.replace_and_mark_text_in_range(range, text, selected, window, app); });
}

void TextInputHandler::unmark_text(dore::Window&, dore::App& app) {
  with_renderer(app, [](TextInputRenderer& r) { r.unmark_text(); });
}

std::optional<dore::Bounds<dore::Pixels>> TextInputHandler::bounds_for_range(dore::Utf16Range range, dore::Window&,
                                                                             dore::App& app) {
  XLOG_DEBUG(kTarget, "bounds_for_range");
  return with_renderer(app, [&](TextInputRenderer& r) -> std::optional<dore::Bounds<dore::Pixels>> {
    const rope::Rope& text = r.rope();
    std::size_t start_ix = text.byte_offset_from_utf16_offset(range.start);
    std::size_t end_ix = text.byte_offset_from_utf16_offset(range.end);
    std::optional<dore::CaretPosition> start = r.caret_position(start_ix, false);
    // A range given backwards collapses to its start instead of measuring to the left.
    std::optional<dore::CaretPosition> end = r.caret_position(std::max(start_ix, end_ix), false);
    // Without a laid-out line at the start there is no place to report; a missing end just makes
    // the result zero wide.
    if (!start) return std::nullopt;
    XLOG_DEBUG(kTarget, "start_origin=({}, {}), end_origin=({}, {})", start->x, start->y, end ? end->x : dore::Pixels{},
               end ? end->y : dore::Pixels{});
    dore::Point<dore::Pixels> origin = text_paint_origin(r);
    dore::Pixels width{};
    // With glyphs 10 wide, units 2..3 of "€€中" are bytes 6..9, drawn from x 20 to 30, so the width
    // is 10.
    if (end && end->y == start->y && end->x > start->x) width = end->x - start->x;
    return dore::Bounds<dore::Pixels>{{origin.x + start->x, origin.y + start->y}, {width, start->height}};
  });
}

std::optional<std::size_t> TextInputHandler::character_index_for_point(dore::Point<dore::Pixels> point, dore::Window&,
                                                                       dore::App& app) {
  XLOG_DEBUG(kTarget, "character_index_for_point");
  return with_renderer(app, [&](TextInputRenderer& r) -> std::optional<std::size_t> {
    dore::Point<dore::Pixels> origin = text_paint_origin(r);
    // `bias` tells the two rows of a soft wrap apart; a UTF-16 offset has no room for it, so it is
    // dropped.
    auto [utf8_ix, bias] = r.hit_test({point.x - origin.x, point.y - origin.y});
    return r.utf16_offset(utf8_ix);
  });
}

bool TextInputHandler::accepts_text_input(dore::Window&, dore::App& app) {
  // Stays true while the input is disabled; the renderer's edit methods are what turn text away
  // then.
  return with_renderer(app, [](TextInputRenderer&) { return true; });
}

}  // namespace headless::text_input
