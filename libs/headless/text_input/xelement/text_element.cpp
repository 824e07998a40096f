/*
 * Sizes, lays out and paints an input's text in three phases that share the renderer's frame
 * record. The layout request asks for the height, prepaint lays the text out in the bounds it was
 * given, scrolls to the caret and picks the visible rows, and paint draws from those rows and that
 * scroll offset. The selection and cursor elements go through the same phases, and their state is
 * filled in before they are painted, so the order of the updates matters.
 */
#include "headless/text_input/xelement/text_element.h"

#include <algorithm>
#include <array>

#include "dore/span/window_text_painter.h"
#include "dore/text/line_box_painter.h"
#include "dore/text/text_position.h"
#include "dore/text/visual_line.h"
#include "headless/text_input/xaction/text_input_mouse_actions.h"
#include "headless/text_input/xrenderer/input_handler.h"
#include "xlog/log/log.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xrenderer::text";
// Pixels taken off the usable width so that a caret at the end of a long line still falls inside
// the bounds: a 200 px field without padding uses 198. Right-aligned text gives up none.
constexpr float kCaretReserve = 2;

using dore::Pixels;

// The row that holds `y` (heights from the text's top), and that row's top.
std::pair<std::size_t, Pixels> row_at_y(const TextLayout& layout, Pixels y) {
  std::optional<TextLayout::LineRef> line = layout.line_at_y(y);
  // An empty layout also answers row 0, which may not exist, so callers must clamp the result to
  // the row count.
  if (!line || !line->line->state) return {0, Pixels{}};
  const auto& segments = line->state().segments;
  Pixels top = line->top;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // The comparison is strict, so a height on a boundary belongs to the lower row: with 20 px
    // rows, y = 20 gives the second row. The last row also takes any y beyond the line's end.
    if (top + segments[i].height > y || i + 1 == segments.size()) return {line->first_row + i, top};
    top += segments[i].height;
  }
  // Reached only when the line has no segments.
  return {line->first_row, line->top};
}

Pixels padding_px(const std::optional<dore::RelativeLength>& length, Pixels rem_size) {
  // The base length is zero, so a padding given as a fraction has nothing to be a fraction of; an
  // unset one counts as zero too.
  return length ? length->to_pixels(dore::FixedLength::pixels(0), rem_size) : Pixels{};
}

}  // namespace

std::pair<dore::LayoutNodeId, TextElement::RequestLayoutState> TextElement::request_layout(
    const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App& app) {
  // Their node ids are needed as the children of this element's own node, so both are requested
  // first.
  std::array<dore::LayoutNodeId, 2> children{selection_.request_layout(window, app),
                                             cursor_.request_layout(window, app)};
  dore::Style style;
  app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
    Pixels line_height = r.input_line_height(window);
    style.size.width = dore::Length::from(dore::RelativeLength::fraction_of(1.0f));
    if (!r.settings().is_multiline) {
      style.size.height = dore::Length::pixels(line_height.value);
    } else {
      style.size.height = dore::Length::from(dore::RelativeLength::fraction_of(1.0f));
      // Keeps room for the wanted rows, so 3 rows of 20 px ask for at least 60 px, while the full
      // height and flex_grow let the text fill a taller container.
      style.min_size.height = dore::Length::pixels(line_height.value * static_cast<float>(r.frame.visible_rows));
      style.flex_grow = 1;
    }
  });
  return {window.request_layout(style, children), {}};
}

TextElement::PrepaintState TextElement::prepaint(const std::optional<dore::UniqueElementId>&,
                                                 dore::Bounds<Pixels> bounds, RequestLayoutState&, dore::Window& window,
                                                 dore::App& app) {
  app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
    const TextInput& s = r.settings();
    TextInputRenderer::Frame& f = r.frame;
    // No wrap width means no wrapping: a single-line input stays on one row and scrolls sideways
    // instead.
    f.wrap_width = s.is_multiline ? std::optional<Pixels>(bounds.size.width) : std::nullopt;
    f.text_size = bounds.size;
    r.layout_text(window, app);

    Pixels rem = window.rem_size();
    dore::StyleRefinement composed = r.composed_style();
    Pixels horizontal = padding_px(composed.padding.left, rem) + padding_px(composed.padding.right, rem);
    Pixels vertical = padding_px(composed.padding.top, rem) + padding_px(composed.padding.bottom, rem);
    Pixels reserve{s.text_align == dore::TextAlign::Right ? 0.0f : kCaretReserve};
    std::size_t rows = r.layout().row_count();
    // The extent of the content, from which render sizes the block that the wheel scrolls: 10 rows
    // of 20 px with 8 px padding above and below make 216.
    f.scroll_size = {bounds.size.width - reserve + horizontal, f.line_height * static_cast<float>(rows) + vertical};
    // The view the caret must stay in. It starts from the container's reported size, not from
    // these bounds, so the padding has to come off here.
    f.size = {f.reported_size.width - horizontal - reserve, f.reported_size.height - vertical};
    XLOG_DEBUG(kTarget, "row_count={}, line_height={}, size.height={}, scroll_size.height={}", rows, f.line_height,
               f.size.height, f.scroll_size.height);

    text::TextCursorState& caret = r.cursor().state();
    // At a wrap point one index has two places, the end of a row and the start of the next; a bias
    // of 1 picks the next row. Without a position the caret keeps its previous one.
    if (auto position = r.caret_position(caret.utf8_ix, caret.bias == 1)) {
      caret.position = {position->x, position->y};
      caret.height = position->height;
      caret.text_align = s.text_align;
      // While the flag is set the earlier x is left alone, even though the caret itself has moved.
      if (!caret.keeps_preferred_position_x) caret.preferred_position_x = position->x;
    }

    dore::Point<Pixels> offset = r.scroll_handle.offset();
    // Scrolls to the caret once per request, then raises the flag. Doing it at every prepaint
    // would undo a wheel scroll that moved the caret out of view.
    if (!caret.is_parent_scroll_offset_updated) {
      XLOG_DEBUG(kTarget,
                 " is_parent_scroll_offset_updated={}, scroll_offset.y={}, text_cursor_position.y={}, "
                 "text_cursor_height={}",
                 caret.is_parent_scroll_offset_updated, offset.y, caret.position.y, caret.height);
      Pixels w = f.size.width, h = f.size.height;
      if (offset.x + caret.position.x > w) offset.x = w - caret.position.x;
      if (offset.x + caret.position.x < Pixels{}) offset.x = Pixels{} - caret.position.x;
      // Offsets are negative once the text has moved up: with h = 60 and a 20 px caret at y = 180,
      // the offset becomes 60 - 180 - 20 = -140. The check for the top edge comes last, so it wins
      // when the caret is taller than the view.
      if (offset.y + caret.position.y + caret.height > h) offset.y = h - caret.position.y - caret.height;
      if (offset.y + caret.position.y < Pixels{}) offset.y = Pixels{} - caret.position.y;
      caret.is_parent_scroll_offset_updated = true;
      r.scroll_handle.set_offset(offset);
      XLOG_DEBUG(kTarget, "new_scroll_offset.y={}", offset.y);
    }

    // The rows that meet the band from -offset.y to -offset.y + h.
    Pixels band_top = Pixels{} - offset.y;
    Pixels band_bottom = band_top + f.size.height;
    auto [first, first_top] = row_at_y(r.layout(), band_top);
    auto [last, last_top] = row_at_y(r.layout(), band_bottom);
    // A row that starts exactly at the band's bottom is not seen. With 20 px rows in one wrapped
    // line and a band from 0 to 60, the row at 60 is dropped and the range becomes 0..3.
    if (last > first && last_top >= band_bottom) --last;
    // The range is half-open, and the clamp turns the row 0 reported for an empty layout into an
    // empty range.
    f.visible_row_range = {std::min(first, rows), std::min(last + 1, rows)};
    XLOG_DEBUG(kTarget, "visible_range={}..{}", f.visible_row_range.first, f.visible_row_range.second);
  });
  selection_.prepaint(window, app);
  cursor_.prepaint(window, app);
  return {};
}

void TextElement::paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels> bounds, RequestLayoutState&,
                        PrepaintState&, dore::Window& window, dore::App& app) {
  dore::ContentMask<Pixels> clip{bounds, bounds, {}, 0};
  // Rows that are partly scrolled out would otherwise draw over what surrounds the field.
  window.with_content_mask(clip, [&] {
    bool focused = false;
    bool first_paint = false;
    app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
      const TextInput& s = r.settings();
      TextInputRenderer::Frame& f = r.frame;
      focused = r.focus_handle() && window.focused() == r.focus_handle()->id();
      // A new handler is registered at each paint while focused, so it holds the bounds of this
      // paint.
      if (focused) window.handle_input(std::make_unique<TextInputHandler>(renderer_, bounds));

      dore::Point<Pixels> scroll = r.scroll_handle.offset();
      // Adding this origin to a position in the text gives a window position, scroll included.
      dore::Point<Pixels> origin{bounds.origin.x + scroll.x, bounds.origin.y + scroll.y};
      Pixels width = r.available_width();

      // The selection's ends and the rectangles of the visible rows it covers.
      text::TextSelectionState& selection = r.selection().state();
      selection.text_align = s.text_align;
      std::vector<dore::Bounds<Pixels>> lines;
      bool cut = false;
      if (selection.range) {
        // Stores the window position and height of one selection end and returns its row, or
        // nothing if the index has no caret position, in which case no row is highlighted.
        auto place = [&](text::TextSelectionIx& end, bool prefer_next_row) -> std::optional<std::size_t> {
          std::optional<dore::CaretPosition> caret = r.caret_position(end.utf8_ix, prefer_next_row);
          if (!caret) return std::nullopt;
          end.position = {origin.x + caret->x, origin.y + caret->y};
          end.height = caret->height;
          return row_at_y(r.layout(), caret->y).first;
        };
        // At a wrap point the start takes the later row and the end the earlier one, so the
        // selection does not claim a row where it covers no character.
        std::optional<std::size_t> start_row = place(selection.range->start, true);
        std::optional<std::size_t> end_row = place(selection.range->end, false);
        if (start_row && end_row) {
          // Only visible rows get rectangles: a selection over rows 2 to 9 with 5..8 visible
          // yields rows 5, 6 and 7.
          std::size_t from = std::max(*start_row, f.visible_row_range.first);
          std::size_t to = std::min(*end_row + 1, f.visible_row_range.second);
          // Where right-to-left text is among the rows, each row is highlighted where its
          // selected characters are drawn (which may be several stretches); otherwise the rows
          // span their width and the highlight cuts them at the two ends.
          std::size_t start = r.to_display(selection.range->start.utf8_ix);
          std::size_t end = r.to_display(selection.range->end.utf8_ix);
          if (from < to) {
            // The unchecked dereference relies on from < to, since prepaint capped the visible
            // range at the row count.
            std::size_t first_line = r.layout().line_at_row(from)->index;
            // A first walk settles the flag before any rectangle is made, because one flag
            // describes the whole list. Returning false ends the walk, here at the first reordered
            // line.
            r.layout().for_each_line_from(first_line, [&](const TextLayout::LineRef& line) {
              if (line.first_row >= to) return false;
              cut = cut || dore::reorders(line.state());
              return !cut;
            });
            r.layout().for_each_line_from(first_line, [&](const TextLayout::LineRef& line) {
              if (line.first_row >= to) return false;
              Pixels top = line.top;
              const auto& segments = line.state().segments;
              bool exact = cut;
              for (std::size_t i = 0; i < segments.size(); ++i) {
                std::size_t row = line.first_row + i;
                // A wrapped line can begin above the visible rows or run past them; the skipped
                // rows still add their height to top.
                if (row >= from && row < to) {
                  Pixels x = origin.x + dore::alignment_offset(s.text_align, width, segments[i].width);
                  if (!exact) {
                    lines.push_back({{x, origin.y + top}, {segments[i].width, segments[i].height}});
                  } else {
                    dore::VisualLine visual(line.state(), i);
                    // Makes the ends relative to the line. The comparison keeps the unsigned
                    // subtraction from wrapping: for a line at 10, a start of 14 gives 4 and a
                    // start of 3 gives 0.
                    std::size_t within_start = start > line.utf8_ix ? start - line.utf8_ix : 0;
                    std::size_t within_end = end > line.utf8_ix ? end - line.utf8_ix : 0;
                    auto covered = visual.extents(within_start, within_end);
                    // A row the selection only touches shows where it does.
                    if (covered.empty()) {
                      // Uses the selection's start if it lies at or after this row's beginning,
                      // otherwise its end, and yields a rectangle of zero width there.
                      std::size_t touching = within_start >= segments[i].utf8_ix ? within_start : within_end;
                      Pixels at = visual.caret_x(touching);
                      covered.emplace_back(at, at);
                    }
                    for (auto [left, right] : covered) {
                      lines.push_back({{x + left, origin.y + top}, {right - left, segments[i].height}});
                    }
                  }
                }
                top += segments[i].height;
              }
              return true;
            });
          }
        }
      }
      r.selection().set_lines(std::move(lines), cut);
    });
    // Painted after its rectangles are set and before the glyphs, so the highlight lies beneath
    // the text.
    selection_.paint(window, app);

    app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>& cx) {
      const TextInput& s = r.settings();
      TextInputRenderer::Frame& f = r.frame;
      dore::Point<Pixels> scroll = r.scroll_handle.offset();
      dore::Point<Pixels> origin{bounds.origin.x + scroll.x, bounds.origin.y + scroll.y};

      // The visible rows, line by line.
      // Named copies, not a structured binding: the lambda below captures them.
      std::size_t from = f.visible_row_range.first;
      std::size_t to = f.visible_row_range.second;
      if (from < to) {
        dore::WindowTextPainter painter(window);
        r.layout().for_each_line_from(r.layout().line_at_row(from)->index, [&](const TextLayout::LineRef& line) {
          if (line.first_row >= to) return false;
          // Turns visible rows into segment numbers of this line: for a line on rows 4..9 with
          // 6..8 visible, segments 2..4 are painted.
          std::size_t first = std::max(from, line.first_row) - line.first_row;
          std::size_t end = std::min(to, line.first_row + line.row_count()) - line.first_row;
          XLOG_DEBUG(kTarget, "visible_range={}..{}, line_box_segment_ix={}, segment_range={}..{}", from, to,
                     line.index, first, end);
          auto painted = dore::paint_line_box(line.box(), {origin.x, origin.y + line.top}, s.text_align, std::nullopt,
                                              bounds.size.width, dore::VisualLineRange{first, end}, painter);
          // A line that fails is logged and the walk goes on, so the remaining rows still appear.
          if (!painted) XLOG_ERROR(kTarget, "{}", painted.error().chain());
          return true;
        });
      }

      text::TextCursorState& caret = r.cursor().state();
      caret.is_parent_focused = focused;
      caret.is_parent_disabled = s.is_disabled;
      // The caret's own position is measured from the text's corner, so it needs the scrolled
      // origin to become a window position.
      caret.parent_position = origin;
      // Compares with the last paint so that only gaining focus pauses the blinking, not every
      // paint while focused.
      if (focused && !f.focused_at_last_paint) {
        XLOG_DEBUG(kTarget, "is_focused");
        r.cursor().pause_blinking(cx.entity_id(), cx);
      }
      f.focused_at_last_paint = focused;
    });
    cursor_.paint(window, app);

    app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
      TextInputRenderer::Frame& f = r.frame;
      f.text_origin = bounds.origin;
      f.text_size = bounds.size;
      f.laid_out_this_frame = false;
      if (f.line_boxes_changed) {
        // Cleared before the extra frame is requested; left set, it would ask for another frame at
        // every paint.
        f.line_boxes_changed = false;
        window.request_animation_frame();
      }
      // The flag lives in the renderer, which outlasts this element, so the callbacks below run
      // once per renderer. They get an update of their own, after the frame record is complete and
      // the caret painted.
      if (!f.first_paint_done) {
        f.first_paint_done = true;
        first_paint = true;
      }
    });
    if (first_paint) {
      app.update(renderer_,
                 [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { r.run_input_callbacks(app); });
      window.request_animation_frame();
    }
    // Installed at each paint, focused or not, with a weak handle so that the handler does not
    // keep the renderer alive.
    install_drag_handler(window, renderer_.downgrade());
  });
}

}  // namespace headless::text_input
