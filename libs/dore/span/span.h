// Span: the element that shows text, a string with optional style runs over stretches of it and
// optional inline child elements that flow with the text at given byte offsets. Plain strings
// used as elements become Spans.
//
// A Span is a measured leaf of the window's layout: the layout engine asks it for its size at the
// width it offers, the Span shapes and wraps its text at that width (reusing the window's line
// cache) and keeps the laid-out line boxes in its SpanLayout, which prepaint and paint then use.
// Measuring twice under the same conditions shapes once. Prepaint lays the lines out again when
// the width the Span was placed at is not the one they were last wrapped at. A min-content probe of wrapping text
// answers the width of the longest piece that cannot be broken and keeps the lines laid out at
// that width, so that text sized by a probe (tooltips, dragged views) is drawn.
//
// The SpanLayout can be kept (Span::layout) and asked after the frame where its text was laid out
// and which byte offset lies under a point. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "dore/element/drawable.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text/text_position.h"
#include "dore/text/text_runs.h"
#include "dore/text/text_shaper.h"

namespace dore {

// An inline element and the byte offset at which it stands in the text.
struct SpanMeasure;

struct SpanChild {
  AnyElement element;
  std::size_t utf8_ix = 0;
};

// What the last measurement laid out, and where the last prepaint placed it.
class SpanLayout {
 public:
  // The prepaint bounds; all zero before prepaint.
  Bounds<Pixels> bounds() const { return bounds_.value_or(Bounds<Pixels>{}); }
  bool is_prepainted() const { return bounds_.has_value(); }
  // Where the text was placed; none before prepaint.
  std::optional<Point<Pixels>> origin() const {
    return bounds_ ? std::optional<Point<Pixels>>(bounds_->origin) : std::nullopt;
  }
  std::size_t line_box_count() const { return line_boxes_.size(); }
  std::span<const LineBox> line_boxes() const { return line_boxes_; }
  std::optional<Size<Pixels>> size() const { return size_; }
  TextAlign text_align() const { return text_align_; }
  Pixels line_height() const { return line_height_; }

  // The byte offset under a window point; none before prepaint. A point left of left-aligned text
  // gives the start of its visual line, a point right of a visual line its end.
  std::optional<std::size_t> index_for_position(Point<Pixels> point) const;
  // Where the caret for `utf8_ix` goes, in window coordinates; none before prepaint or past the
  // text's end.
  std::optional<CaretPosition> position_for_index(std::size_t utf8_ix, bool prefer_next_line = false) const;

 private:
  friend class Span;
  friend struct SpanMeasure;

  std::optional<std::vector<SpanElementLayout>> element_layouts_;
  std::optional<SharedString> ellipsis_;
  bool wrap_ = false;
  Pixels wrap_width_{};
  bool min_content_ = false;
  std::vector<LineBox> line_boxes_;
  std::optional<Size<Pixels>> size_;
  std::optional<Bounds<Pixels>> bounds_;
  Pixels line_height_{};
  TextAlign text_align_ = TextAlign::Left;
  std::optional<TextOverflow::Kind> overflow_;
};

// The single-thread shared SpanLayout with its borrow flag: a second borrow while one is open is
// a fatal error.
class SharedSpanLayout {
 public:
  class Borrow {
   public:
    explicit Borrow(SharedSpanLayout& cell);
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    ~Borrow() { cell_.borrowed_ = false; }
    SpanLayout& operator*() const { return cell_.layout_; }
    SpanLayout* operator->() const { return &cell_.layout_; }

   private:
    SharedSpanLayout& cell_;
  };

  Borrow borrow() { return Borrow(*this); }

 private:
  SpanLayout layout_;
  bool borrowed_ = false;
};

class Span {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  explicit Span(SharedString text);
  // `children` in ascending offset order.
  Span(SharedString text, std::vector<SpanStyleRun> runs, std::vector<SpanChild> children);
  Span(Span&&) noexcept = default;
  Span& operator=(Span&&) noexcept = default;

  const SharedString& text() const { return text_; }
  const std::shared_ptr<SharedSpanLayout>& layout() const { return layout_; }
  // Lays the text out into `layout` instead of a layout of its own, so that an owner that kept it
  // (a code block of a rich text) can ask it about this frame's lines.
  Span bind_layout(std::shared_ptr<SharedSpanLayout> layout) && {
    layout_ = std::move(layout);
    return std::move(*this);
  }

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, PrepaintState&,
             Window& window, App& app);

 private:
  SharedString text_;
  std::optional<std::vector<SpanStyleRun>> span_style_runs_;
  std::optional<std::vector<SpanChild>> children_;
  std::shared_ptr<SharedSpanLayout> layout_;
  // Shared with the measure function of this frame's layout, so that prepaint can lay the lines
  // out at the width the Span was placed at.
  std::shared_ptr<SpanMeasure> measure_;
};

// The width of the widest piece of the laid-out lines that wrapping may not break: from one
// break opportunity to the last non-space glyph before the next (spaces hang at a break).
Pixels longest_unbreakable_width(std::span<const LineBox> boxes, std::string_view text,
                                 std::optional<OverflowWrap> overflow_wrap);

}  // namespace dore

template <>
struct fmt::formatter<dore::SpanLayout> : fmt::formatter<std::string_view> {
  auto format(const dore::SpanLayout& layout, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "SpanLayout {{ bounds: {}, line_box_count: {} }}", layout.bounds(),
                          layout.line_box_count());
  }
};
