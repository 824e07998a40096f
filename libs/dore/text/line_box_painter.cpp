/*
 * Paints one laid-out line box: it walks the visual lines from the top, passes over those out of
 * sight, and draws glyphs, decorations and an ellipsis where a line is cut. `paint_line_box` sets
 * up a clipping layer and runs a `LineBoxPainter` once. Lines that keep text order go through
 * `paint_segment`, whose style state carries on from one visual line to the next, so they must be
 * visited in order. Reordered lines go through `paint_reordered_segment`, which looks up the style
 * of each glyph instead. The first failed glyph or emoji ends the walk and is returned.
 */
#include "dore/text/line_box_painter.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dore/text/text_position.h"
#include "dore/text/visual_line.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::line::line_box::line_box";

// One style's decorations over one stretch of a visual line, painted once its right end is known.
// In text-order painting the width is measured from `start_x` and the place comes from `x`; the
// two differ on wrapped or aligned lines.
struct DecorationSpan {
  Hsla color{};
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;
  Pixels start_x{};  // within the unwrapped line
  Pixels x{};        // painted, relative to the box origin
  Pixels origin_x{};
  Pixels top{};
  Pixels underline_y{};
  Pixels strikethrough_y{};
};

// Heights on the target for one glyph run on one visual line, with the line's top already added.
struct VerticalMetrics {
  Pixels baseline_y, underline_y, strikethrough_y;
};

DecorationSpan decoration_of(const LineStyleRun& run) {
  DecorationSpan span;
  span.color = run.color;
  span.background_color = run.background_color;
  span.underline = run.underline;
  span.strikethrough = run.strikethrough;
  return span;
}

// Sets just the position; the style fields must already come from `decoration_of`.
void open_at(DecorationSpan& span, const Glyph& glyph, Pixels relative_x, Pixels origin_x, Pixels top,
             const VerticalMetrics& metrics) {
  span.start_x = glyph.position.x;
  span.x = relative_x;
  span.origin_x = origin_x;
  span.top = top;
  span.underline_y = metrics.underline_y;
  span.strikethrough_y = metrics.strikethrough_y;
}

// An underline or strikethrough without a colour of its own takes the text colour.
void paint_decoration(const DecorationSpan& span, Pixels width, Pixels line_height, TextPaintTarget& target) {
  Pixels left = span.x + span.origin_x;
  if (span.background_color) target.paint_quad({{left, span.top}, {width, line_height}}, *span.background_color);
  if (span.underline) {
    target.paint_underline({left, span.underline_y}, width, span.underline->thickness,
                           span.underline->color.value_or(span.color), span.underline->wavy);
  }
  if (span.strikethrough) {
    target.paint_underline({left, span.strikethrough_y}, width, span.strikethrough->thickness,
                           span.strikethrough->color.value_or(span.color), false);
  }
}

// A line with this many visual lines finds the first one that shows by a search.
constexpr std::size_t kSearchedSegments = 64;

// The tops of a long line's visual lines from its top, for the few long lines painted lately:
// the line's layout never changes, and a line that is gone is never taken for a new one.
const std::vector<Pixels>& segment_tops(const LineBox& box) {
  struct Known {
    std::weak_ptr<const LineBoxState> state;
    const LineBoxState* address = nullptr;
    std::vector<Pixels> tops;
  };
  constexpr std::size_t kKept = 8;
  // The cache belongs to the thread, and the returned reference points into it: use it before the
  // next call, which may move or replace entries.
  thread_local std::vector<Known> known;
  thread_local std::size_t next = 0;
  for (const Known& entry : known) {
    // The address is a quick first test. It isn't enough alone, as a new state may get the address
    // of one that is gone, so the weak pointer must also lock to this very state.
    if (entry.address == box.state.get() && entry.state.lock() == box.state) return entry.tops;
  }
  Known entry{box.state, box.state.get(), {}};
  entry.tops.reserve(box.state->segments.size());
  Pixels top{};
  for (const Segment& segment : box.state->segments) {
    // Each top is the sum of the heights before it: heights 20, 20 and 30 give tops 0, 20 and 40.
    entry.tops.push_back(top);
    top += segment.height;
  }
  if (known.size() < kKept) {
    known.push_back(std::move(entry));
    return known.back().tops;
  }
  // With eight entries kept, `next` goes round them and the oldest is replaced; a hit doesn't
  // renew an entry.
  Known& replaced = known[next];
  next = (next + 1) % kKept;
  replaced = std::move(entry);
  return replaced.tops;
}

// Good for one `paint` call, because the style position only moves forward and isn't reset. It
// holds references to the box, the ellipsis and the target, which must outlive it, and reads the
// content mask once, when constructed.
class LineBoxPainter {
 public:
  LineBoxPainter(const LineBox& box, Point<Pixels> origin, TextAlign align, const std::optional<SharedString>& ellipsis,
                 Pixels available_width, std::optional<VisualLineRange> visual_lines, TextPaintTarget& target)
      : box_(box),
        state_(*box.state),
        origin_(origin),
        align_(align),
        ellipsis_(ellipsis),
        available_width_(available_width),
        visual_lines_(visual_lines),
        target_(target),
        mask_(target.content_mask().bounds) {}

  vara::Result<void> paint() {
    // `paint_segment` takes `items.size() - 1` as the last index, which would wrap round for an
    // empty line.
    if (state_.line().items.empty()) return {};
    XLOG_DEBUG(kTarget, "line_style_runs=[{}]", fmt::join(box_.line_style_runs, ", "));
    Pixels top = origin_.y;
    // Visual lines wholly outside the mask are passed over without a look at their glyphs: a long
    // text wrapped into thousands of them paints only what shows.
    std::optional<Pixels> reach;
    std::size_t first = 0;
    if (!visual_lines_ && state_.segments.size() >= kSearchedSegments && origin_.y < mask_.top()) {
      // The visual lines passed over above the mask lead up to the first whose bottom, or its
      // glyphs' reach, is below the mask's top; the walk starts one line before it.
      const std::vector<Pixels>& tops = segment_tops(box_);
      reach = tallest_glyph_box();
      Pixels limit = mask_.top() - origin_.y;
      std::size_t low = 0, high = tops.size();
      while (low < high) {
        std::size_t mid = low + (high - low) / 2;
        if (tops[mid] + state_.segments[mid].height.max(*reach) <= limit) {
          low = mid + 1;
        } else {
          high = mid;
        }
      }
      first = low > 0 ? low - 1 : 0;
      top = origin_.y + tops[first];
    }
    for (std::size_t i = first; i < state_.segments.size(); ++i) {
      XLOG_DEBUG(kTarget, "segment_ix={}", i);
      const Segment& segment = state_.segments[i];
      if (top >= mask_.bottom()) {
        // A glyph may reach above its visual line's top; past that reach nothing below shows.
        if (!reach) reach = tallest_glyph_box();
        if (top - *reach >= mask_.bottom()) break;
      }
      // The range is half open: `end` is the first visual line not painted.
      bool skipped = visual_lines_ && (i < visual_lines_->start || i >= visual_lines_->end);
      if (!skipped && top + segment.height <= mask_.top()) {
        // Found at most once per paint and only when needed, since it goes through every item of
        // the line.
        if (!reach) reach = tallest_glyph_box();
        skipped = top + segment.height.max(*reach) <= mask_.top();
      }
      if (!skipped) {
        const Segment* next = i + 1 < state_.segments.size() ? &state_.segments[i + 1] : nullptr;
        auto result = reorders(state_) ? paint_reordered_segment(i, top) : paint_segment(segment, next, top);
        if (!result) return result;
      }
      // Skipped visual lines still take up their height, so the others keep their places.
      top += segment.height;
    }
    return {};
  }

 private:
  // Paints a visual line whose glyphs stand in text order. It covers the items from this segment's
  // start up to and including the one where the next segment starts, because a wrap can fall
  // inside a glyph run.
  vara::Result<void> paint_segment(const Segment& segment, const Segment* next, Pixels top) {
    const auto& items = state_.line().items;
    std::size_t first_item = segment.segment_line_ix.line_item_ix;
    std::size_t last_item = next ? next->segment_line_ix.line_item_ix : items.size() - 1;
    XLOG_DEBUG(kTarget, "segment_line_item_ix={}, next_segment_line_item_ix={}", first_item, last_item);
    if (first_item > last_item || last_item >= items.size()) {
      VARA_PANIC("range end index {} out of range for slice of length {}", last_item + 1, items.size());
    }
    // Lines are aligned one by one, each by its own width.
    Pixels offset = alignment_offset(align_, available_width_, segment.width);
    for (std::size_t item_ix = first_item; item_ix <= last_item; ++item_ix) {
      const auto* run = std::get_if<GlyphRun>(&items[item_ix]);
      if (run == nullptr) continue;
      std::shared_ptr<const LineBoxState> ellipsis_state;
      if (ellipsis_) {
        LineLayoutRun ellipsis_run{ellipsis_->size(), run->font_id, run->font_size, run->line_height};
        ellipsis_state = target_.text_context().line_box_state_cache.compute_line_box_state(
            LineCacheKeyRef{ellipsis_->view(), std::span(&ellipsis_run, 1), std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, &*ellipsis_});
      }
      std::size_t start_glyph = item_ix == first_item ? segment.segment_line_ix.glyph_ix : 0;
      // The next segment's first glyph is the exclusive end here. If it starts at item 1, glyph 5,
      // this line paints item 1 up to glyph 4; if it starts at glyph 0, the range in that item is
      // empty.
      std::size_t end_glyph =
          next && item_ix == next->segment_line_ix.line_item_ix ? next->segment_line_ix.glyph_ix : run->glyphs.size();
      XLOG_DEBUG(kTarget, "start_glyph_ix={}, end_glyph_ix={}", start_glyph, end_glyph);
      Pixels baseline_offset = run->baseline_offset();
      Pixels baseline_y = top + baseline_offset;
      // With ascent 12, descent 4 and line height 20, the baseline is 14 below the top, the
      // underline about 16.5, and the strikethrough 10, halfway between the baseline offset and
      // half the ascent.
      VerticalMetrics metrics{baseline_y, baseline_y + run->descent * 0.618f,
                              top + (baseline_offset + run->ascent * 0.5f) * 0.5f};
      if (open_) {
        open_->top = top;
        open_->underline_y = metrics.underline_y;
        open_->strikethrough_y = metrics.strikethrough_y;
      }
      Bounds<Pixels> glyph_box =
          target_.text_context().text_system->font_metrics(run->font_id).scaled_bounding_box(run->font_size);

      for (std::size_t g = start_glyph; g < end_glyph; ++g) {
        const Glyph& glyph = run->glyphs[g];
        XLOG_DEBUG(kTarget, "glyph_ix={}, glyph={}", g, glyph);
        // Glyph positions run on through the unwrapped line, so the segment's start is taken off:
        // a glyph at 310 in a segment starting at 300, with an alignment offset of 20, is painted
        // at 30.
        Pixels relative_x = glyph.position.x - segment.position_x_in_line + offset;
        Pixels painted_x = relative_x + origin_.x;
        // Must come before the glyph is painted, as it sets `color_`, and before culling, so that
        // glyphs out of sight still move the style on and count towards decorations.
        follow_style_runs(glyph, g == start_glyph, *run, relative_x, top, metrics);

        bool culled = painted_x >= mask_.right() || painted_x + glyph_box.size.width <= mask_.left() ||
                      top >= mask_.bottom() || top + glyph_box.size.height <= mask_.top();
        if (!culled) {
          Point<Pixels> at{painted_x, baseline_y + glyph.position.y};
          if (glyph.is_emoji) {
            auto painted = target_.paint_emoji(at, run->font_id, glyph.id, run->font_size);
            if (!painted) return painted;
          } else {
            // Only a visual line too wide for the space is cut. With 100 available and an ellipsis
            // 12 wide, a glyph ending at 88 is still painted, while one ending at 90 gives way to
            // the ellipsis.
            if (ellipsis_state && segment.width > available_width_ &&
                run->glyph_right(g) - segment.position_x_in_line + ellipsis_state->size.width > available_width_) {
              // Truncated here: the ellipsis stands in for the rest of this visual line.
              open_.reset();
              return paint_ellipsis(*ellipsis_state, at);
            }
            auto painted = target_.paint_glyph(at, run->font_id, glyph.id, run->font_size, color_);
            if (!painted) return painted;
          }
        }
        // A span ends with each run's part of the visual line, because the next part may have
        // other metrics or lie on another line. `template_` keeps the style so that the span can
        // be opened again there.
        if (g + 1 == end_glyph && open_) {
          paint_decoration(*open_, run->glyph_right(g) - open_->start_x, run->line_height, target_);
          open_.reset();
        }
      }
    }
    return {};
  }

  // A visual line with right-to-left text, piece by piece from the left; each piece's glyphs in
  // text order, drawn where the visual line puts them, decorations per style run and piece.
  vara::Result<void> paint_reordered_segment(std::size_t segment_ix, Pixels top) {
    const Segment& segment = state_.segments[segment_ix];
    VisualLine visual(state_, segment_ix);
    Pixels offset = alignment_offset(align_, available_width_, segment.width);
    std::shared_ptr<const LineBoxState> ellipsis_state;
    // A truncated line keeps every glyph left of the ellipsis, whichever piece and direction it
    // belongs to; the ellipsis follows the rightmost glyph kept, in the colour of the first cut.
    Pixels kept_right{};
    // Also the sign that something was cut: it stays empty while every glyph fits.
    std::optional<Pixels> cut_baseline;
    Pixels cut_left{};
    Hsla cut_color{};
    for (const VisualPiece& piece : visual.pieces()) {
      const auto* run = std::get_if<GlyphRun>(&state_.line().items[piece.item_ix]);
      if (run == nullptr) continue;
      // Laid out once, in the font of the leftmost glyph run, so that all pieces are cut against
      // the same ellipsis width.
      if (ellipsis_ && !ellipsis_state) ellipsis_state = ellipsis_line(*run);
      const bool truncating = ellipsis_state && segment.width > available_width_;
      Pixels baseline_offset = run->baseline_offset();
      Pixels baseline_y = top + baseline_offset;
      VerticalMetrics metrics{baseline_y, baseline_y + run->descent * 0.618f,
                              top + (baseline_offset + run->ascent * 0.5f) * 0.5f};
      Bounds<Pixels> glyph_box =
          target_.text_context().text_system->font_metrics(run->font_id).scaled_bounding_box(run->font_size);
      std::optional<std::size_t> style_ix;
      std::optional<DecorationSpan> span;
      // The glyphs of one style run on one piece cover one stretch of the visual line.
      Pixels span_left{}, span_right{};
      bool opened = false;
      auto close = [&] {
        if (span) {
          span->x = span_left;
          paint_decoration(*span, span_right - span_left, run->line_height, target_);
        }
        span.reset();
      };
      for (std::size_t g = piece.first_glyph; g < piece.end_glyph; ++g) {
        const Glyph& glyph = run->glyphs[g];
        // The first glyph of a run starts at the run's own edge, because its position also
        // includes the shaper's offset.
        Pixels left = piece.place(g == 0 ? run->x : glyph.position.x) + offset;
        Pixels right = piece.place(run->glyph_right(g)) + offset;
        // In a mirrored piece the text-order start lands on the right, so the edges are put back
        // in order before they are compared.
        if (right < left) std::swap(left, right);
        std::optional<std::size_t> current = style_run_at(glyph.utf8_ix);
        if (truncating && right + ellipsis_state->size.width > available_width_) {
          // The leftmost cut glyph gives the ellipsis its colour and baseline.
          if (!cut_baseline || left < cut_left) {
            cut_left = left;
            cut_baseline = baseline_y + glyph.position.y;
            cut_color = current ? box_.line_style_runs[*current].color : Hsla::black();
          }
          // Goes on instead of stopping: a right-to-left piece yields its glyphs from the right,
          // so later ones may still fit.
          continue;
        }
        kept_right = kept_right.max(right);
        if (!opened || current != style_ix) {
          opened = true;
          close();
          style_ix = current;
          span_left = left;
          span_right = right;
          if (current) {
            span = decoration_of(box_.line_style_runs[*current]);
            span->origin_x = origin_.x;
            span->top = top;
            span->underline_y = metrics.underline_y;
            span->strikethrough_y = metrics.strikethrough_y;
          }
        }
        // The span grows both ways, as right-to-left glyphs extend it to the left.
        span_left = span_left.min(left);
        span_right = span_right.max(right);
        Hsla color = current ? box_.line_style_runs[*current].color : Hsla::black();
        Pixels painted_x = VisualLine::glyph_x(piece, glyph) + offset + origin_.x;
        bool culled = painted_x >= mask_.right() || painted_x + glyph_box.size.width <= mask_.left() ||
                      top >= mask_.bottom() || top + glyph_box.size.height <= mask_.top();
        // Culled only after the span has grown, so a decoration keeps its full width when some of
        // its glyphs are out of sight.
        if (culled) continue;
        Point<Pixels> at{painted_x, baseline_y + glyph.position.y};
        if (glyph.is_emoji) {
          TRY(target_.paint_emoji(at, run->font_id, glyph.id, run->font_size));
          continue;
        }
        TRY(target_.paint_glyph(at, run->font_id, glyph.id, run->font_size, color));
      }
      // Pieces have their own metrics and place, so no span carries over to the next.
      close();
    }
    if (!cut_baseline) return {};
    // `paint_ellipsis` draws in `color_`. If no glyph was kept, `kept_right` is still 0 and the
    // ellipsis starts at the box's left edge.
    color_ = cut_color;
    return paint_ellipsis(*ellipsis_state, {origin_.x + kept_right, *cut_baseline});
  }

  // The height of the tallest glyph box of the line's fonts, which a glyph may fill below its
  // visual line's top.
  Pixels tallest_glyph_box() const {
    Pixels tallest{};
    for (const LineItem& item : state_.line().items) {
      const auto* run = std::get_if<GlyphRun>(&item);
      if (run == nullptr) continue;
      Bounds<Pixels> glyph_box =
          target_.text_context().text_system->font_metrics(run->font_id).scaled_bounding_box(run->font_size);
      tallest = tallest.max(glyph_box.size.height);
    }
    return tallest;
  }

  std::shared_ptr<const LineBoxState> ellipsis_line(const GlyphRun& run) {
    LineLayoutRun ellipsis_run{ellipsis_->size(), run.font_id, run.font_size, run.line_height};
    return target_.text_context().line_box_state_cache.compute_line_box_state(
        LineCacheKeyRef{ellipsis_->view(), std::span(&ellipsis_run, 1), std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, &*ellipsis_});
  }

  // The style run that covers `utf8_ix`; none past the last.
  std::optional<std::size_t> style_run_at(std::size_t utf8_ix) {
    // Built on first use as running sums. Run lengths 3, 0 and 4 give ends 3, 3 and 7: byte 3
    // belongs to run 2, the empty run is never chosen, and byte 7 has no style.
    if (style_ends_.empty() && !box_.line_style_runs.empty()) {
      std::size_t end = 0;
      for (const LineStyleRun& run : box_.line_style_runs) style_ends_.push_back(end += run.len);
    }
    auto found = std::upper_bound(style_ends_.begin(), style_ends_.end(), utf8_ix);
    if (found == style_ends_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - style_ends_.begin());
  }

  // Moves the style on to this glyph's byte, so glyphs must come in text order. With style runs of
  // 3 and 4 bytes, the glyph at byte 3 closes the first span at its own x and opens the second,
  // which lasts to byte 7.
  void follow_style_runs(const Glyph& glyph, bool first_of_range, const GlyphRun& run, Pixels relative_x, Pixels top,
                         const VerticalMetrics& metrics) {
    if (glyph.utf8_ix < running_end_) {
      // Same style run, but its span was closed at the end of a glyph run or visual line: it opens
      // again here.
      if (!open_ && template_) {
        open_ = template_;
        open_at(*open_, glyph, relative_x, origin_.x, top, metrics);
      } else if (open_ && first_of_range) {
        open_at(*open_, glyph, relative_x, origin_.x, top, metrics);
      }
      return;
    }
    if (open_) {
      paint_decoration(*open_, glyph.position.x - open_->start_x, run.line_height, target_);
      open_.reset();
    }
    const LineStyleRun* current = nullptr;
    // May pass several style runs at once: empty ones, ones with no glyph starting in them, and
    // those of visual lines that were skipped.
    while (running_end_ <= glyph.utf8_ix && next_run_ < box_.line_style_runs.size()) {
      current = &box_.line_style_runs[next_run_++];
      running_end_ += current->len;
    }
    if (current != nullptr && glyph.utf8_ix < running_end_) {
      color_ = current->color;
      template_ = decoration_of(*current);
      open_ = template_;
      open_at(*open_, glyph, relative_x, origin_.x, top, metrics);
    } else {
      // Text past the last style run is painted black and undecorated.
      color_ = Hsla::black();
      template_.reset();
      open_.reset();
    }
  }

  // `at` is the pen position on the baseline, to which each ellipsis glyph's own position is
  // added. Emoji in the ellipsis are left out, and the rest is drawn without culling.
  vara::Result<void> paint_ellipsis(const LineBoxState& ellipsis, Point<Pixels> at) {
    for (const auto& item : ellipsis.line().items) {
      const auto* run = std::get_if<GlyphRun>(&item);
      if (run == nullptr) continue;
      for (const auto& glyph : run->glyphs) {
        if (glyph.is_emoji) continue;
        auto painted = target_.paint_glyph({at.x + glyph.position.x, at.y + glyph.position.y}, run->font_id, glyph.id,
                                           run->font_size, color_);
        if (!painted) return painted;
      }
    }
    return {};
  }

  const LineBox& box_;
  const LineBoxState& state_;
  Point<Pixels> origin_;
  TextAlign align_;
  const std::optional<SharedString>& ellipsis_;
  Pixels available_width_;
  std::optional<VisualLineRange> visual_lines_;
  TextPaintTarget& target_;
  Bounds<Pixels> mask_;

  Hsla color_ = Hsla::black();
  // Used by text-order painting: the next style run to take up and the byte where the current one
  // ends. Both only grow.
  std::size_t next_run_ = 0;
  std::size_t running_end_ = 0;
  // The current run's style with no position yet; `open_` is a copy of it placed on the line.
  std::optional<DecorationSpan> template_;
  std::optional<DecorationSpan> open_;
  std::vector<std::size_t> style_ends_;  // where each style run ends, for reordered lines
};

}  // namespace

vara::Result<void> paint_line_box(const LineBox& box, Point<Pixels> origin, TextAlign align,
                                  const std::optional<SharedString>& ellipsis, Pixels available_width,
                                  std::optional<VisualLineRange> visual_lines, TextPaintTarget& target) {
  Bounds<Pixels> bounds{origin, box.state->size};
  Bounds<Pixels> clipped = bounds.intersect(target.content_mask().bounds);
  // With nothing of the box in view no layer is pushed, but the painter still runs and culls by
  // itself, since glyphs can reach beyond the box.
  bool layer = !clipped.is_empty();
  if (layer) target.push_layer(clipped);
  auto result = LineBoxPainter(box, origin, align, ellipsis, available_width, visual_lines, target).paint();
  // The result is held until the layer is popped, so pushes and pops stay paired when painting
  // fails.
  if (layer) target.pop_layer();
  return result;
}

}  // namespace dore
