/*
 * Shapes a text one hard line at a time while a single cursor moves through the line runs in step
 * with the text. Each piece consumes its own bytes and then one more for the line feed, so pieces
 * have to be passed in text order. Pieces with text get their layout from the window's line cache,
 * and empty ones are built here without it. The running count of visual lines decides how much of
 * the clamp is left for the next piece.
 */
#include "dore/text/text_shaper.h"

#include <fmt/ranges.h>

#include <limits>
#include <string_view>

#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::text_system::text_shaper";

// Between calls the cursor is either past the last run or on a run with at least one byte left.
// The runs, elements and context are borrowed and must outlive the shaper.
class TextShaper {
 public:
  TextShaper(WindowTextContext& context, std::span<const LineRun> runs,
             std::optional<std::span<const SpanElementLayout>> elements, Pixels empty_line_height,
             std::optional<Pixels> wrap_width, std::optional<std::size_t> line_clamp,
             std::optional<OverflowWrap> overflow_wrap)
      : context_(context),
        runs_(runs),
        elements_(elements),
        empty_line_height_(empty_line_height),
        wrap_width_(wrap_width),
        clamped_(line_clamp.has_value()),
        line_limit_(line_clamp.value_or(std::numeric_limits<std::size_t>::max())),
        overflow_wrap_(overflow_wrap) {
    // An empty run at the front would add zero-length shaping and style runs, or swallow the byte
    // meant for a line feed.
    skip_empty_runs();
    if (next_run_ < runs_.size()) run_left_ = runs_[next_run_].len;
  }

  // Once the clamp is used up the cursor stops moving too. This does no harm, since the line count
  // never falls and later pieces return here as well.
  void shape_line(std::string_view piece, const SharedString* shared, std::size_t offset) {
    if (line_count_ >= line_limit_) return;
    std::vector<LineLayoutRun> layout_runs;
    std::vector<LineStyleRun> style_runs;
    std::size_t consumed = 0;
    // With runs of 4 and 1 bytes over "ab\ncd", the first piece takes 2 and the feed 1; "cd" then
    // takes the last byte of the first run and the one of the second. If the runs end early, the
    // rest of the piece has no run.
    while (consumed < piece.size() && next_run_ < runs_.size()) {
      const LineRun& run = runs_[next_run_];
      std::size_t share = std::min(run_left_, piece.size() - consumed);
      LineLayoutRun layout{share, run.font_id, run.font_size, run.line_height};
      // Shaping and painting merge separately, so a change of colour alone splits the style runs
      // but not the layout runs. Only the layout runs enter the cache key, which lets recoloured
      // text reuse its layout.
      if (!layout_runs.empty() && layout_runs.back().shapes_like(layout)) {
        layout_runs.back().len += share;
      } else {
        layout_runs.push_back(layout);
      }
      LineStyleRun style{share, run.color, run.background_color, run.underline, run.strikethrough};
      if (!style_runs.empty() && style_runs.back().paints_like(style)) {
        style_runs.back().len += share;
      } else {
        style_runs.push_back(std::move(style));
      }
      consumed += share;
      take(share);
    }

    std::shared_ptr<const LineBoxState> state;
    if (piece.empty()) {
      state = std::make_shared<const LineBoxState>(empty_line_state());
    } else {
      // Without a clamp the key holds none, so that equal lines share one layout wherever they are.
      std::optional<std::size_t> left;
      // At least 1, because of the return at the top. With a clamp of 2 and one visual line used,
      // this piece may fill one more.
      if (clamped_) left = line_limit_ - line_count_;
      LineCacheKeyRef key{piece, layout_runs, elements_, wrap_width_, left, overflow_wrap_, shared};
      state = context_.line_box_state_cache.compute_line_box_state(key);
    }
    XLOG_DEBUG(kTarget, "line_style_runs=[{}]", fmt::join(style_runs, ", "));
    XLOG_DEBUG(kTarget, "line_box_state={}", *state);
    // This has to be read before `state` is moved into the box below.
    line_count_ += state->segments.size();
    line_boxes_.push_back(LineBox{std::move(state), offset, std::move(style_runs)});
    // The line feed after this piece belongs to the run that covers it.
    if (next_run_ < runs_.size()) take(1);
  }

  std::vector<LineBox> finish() && { return std::move(line_boxes_); }

 private:
  // Moves on by one run at most and does not carry an excess over. Callers therefore pass no more
  // than `run_left_`.
  void take(std::size_t bytes) {
    if (bytes < run_left_) {
      run_left_ -= bytes;
      return;
    }
    ++next_run_;
    skip_empty_runs();
    run_left_ = next_run_ < runs_.size() ? runs_[next_run_].len : 0;
  }
  void skip_empty_runs() {
    while (next_run_ < runs_.size() && runs_[next_run_].len == 0) ++next_run_;
  }

  LineBoxState empty_line_state() const {
    LineBoxState state;
    Pixels height = empty_line_height_;
    if (elements_ && !elements_->empty()) {
      std::vector<SpanElementLayout> placed(elements_->begin(), elements_->end());
      Pixels x{};
      // Places the elements side by side: widths of 30 and 20 with origins at 0 end up at x 0 and
      // 30. The tallest one can raise the line above the given empty height.
      for (auto& element : placed) {
        height = height.max(element.bounds.size.height);
        element.bounds.origin.x += x;
        x += element.bounds.size.width;
      }
      state.span_element_layouts = std::move(placed);
    }
    state.segments.push_back(Segment{{0, 0}, 0, 0, {}, height, {}});
    state.size = {Pixels{}, height};
    return state;
  }

  WindowTextContext& context_;
  std::span<const LineRun> runs_;
  std::optional<std::span<const SpanElementLayout>> elements_;
  Pixels empty_line_height_;
  std::optional<Pixels> wrap_width_;
  bool clamped_;
  std::size_t line_limit_;
  std::optional<OverflowWrap> overflow_wrap_;
  // Visual lines in the boxes so far, not hard lines; the clamp is measured against this.
  std::size_t line_count_ = 0;
  std::size_t next_run_ = 0;
  std::size_t run_left_ = 0;
  std::vector<LineBox> line_boxes_;
};

}  // namespace

std::vector<LineBox> shape_text(WindowTextContext& context, const SharedString& text, std::span<const LineRun> runs,
                                std::optional<std::span<const SpanElementLayout>> span_element_layouts,
                                Pixels empty_line_height, std::optional<Pixels> wrap_width,
                                std::optional<std::size_t> line_clamp, std::optional<OverflowWrap> overflow_wrap) {
  TextShaper shaper(context, runs, span_element_layouts, empty_line_height, wrap_width, line_clamp, overflow_wrap);
  std::string_view whole = text.view();
  if (!context.line_box_state_cache.has_line_feed(text)) {
    shaper.shape_line(whole, &text, 0);
    return std::move(shaper).finish();
  }
  std::size_t offset = 0;
  // A feed at the very end still yields a last, empty piece: for "a\n" the offset becomes 2, the
  // text's size, where `substr` is still valid and returns nothing.
  while (true) {
    std::size_t end = whole.find('\n', offset);
    std::string_view piece =
        whole.substr(offset, end == std::string_view::npos ? std::string_view::npos : end - offset);
    // The view and the pointer passed on both refer to this copy, which lives only until the end
    // of the iteration.
    SharedString owned(piece);
    shaper.shape_line(owned.view(), &owned, offset);
    if (end == std::string_view::npos) break;
    offset = end + 1;
  }
  return std::move(shaper).finish();
}

}  // namespace dore
