#include "dore/span/span.h"

#include <cmath>

#include "dore/span/window_text_painter.h"
#include "dore/text/line_box_painter.h"
#include "dore/text/line_box_state.h"
#include "vara/panic/panic.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::components::span::span";

Pixels ceil_pixels(Pixels value) { return Pixels{std::ceil(value.value)}; }

// The baseline of the first visual line that shows text, from the top of the laid-out lines.
std::optional<Pixels> first_baseline(std::span<const LineBox> boxes) {
  Pixels top{};
  for (const LineBox& box : boxes) {
    for (const LineItem& item : box.state->line().items) {
      if (const auto* run = std::get_if<GlyphRun>(&item)) return top + run->baseline_offset();
    }
    top += box.height();
  }
  return std::nullopt;
}

}  // namespace

// ---- SharedSpanLayout ----

SharedSpanLayout::Borrow::Borrow(SharedSpanLayout& cell) : cell_(cell) {
  if (cell_.borrowed_) vara::panic("already borrowed: BorrowMutError");
  cell_.borrowed_ = true;
}

// ---- SpanLayout queries ----

std::optional<std::size_t> SpanLayout::index_for_position(Point<Pixels> point) const {
  if (!bounds_) return std::nullopt;
  Point<Pixels> local{point.x - bounds_->origin.x, point.y - bounds_->origin.y};
  return dore::index_for_position(line_boxes_, local, bounds_->size.width, text_align_);
}

std::optional<CaretPosition> SpanLayout::position_for_index(std::size_t utf8_ix, bool prefer_next_line) const {
  if (!bounds_) return std::nullopt;
  std::optional<CaretPosition> caret =
      dore::position_for_index(line_boxes_, utf8_ix, bounds_->size.width, text_align_, prefer_next_line);
  if (!caret) return std::nullopt;
  caret->x += bounds_->origin.x;
  caret->y += bounds_->origin.y;
  return caret;
}

// ---- Min-content width ----

namespace {

// The widest unbreakable piece of one laid-out hard line, `line` being its text.
Pixels box_unbreakable_width(const LineBox& box, std::string_view line, bool anywhere) {
  Pixels longest{};
  std::optional<Pixels> piece_start;
  Pixels piece_end{};
  std::optional<char32_t> prev;
  std::optional<std::size_t> prev_utf8_ix;
  auto close_piece = [&] {
    if (piece_start) longest = longest.max(piece_end - *piece_start);
  };
  for (const LineItem& item : box.state->line().items) {
    if (const auto* element = std::get_if<SpanElement>(&item)) {
      // An inline element belongs to the piece around it; after a space it starts one.
      if (prev && is_breaking_space(*prev)) {
        close_piece();
        piece_start = element->bounds.origin.x;
      }
      if (prev) prev = 0xFFFC;
      if (!piece_start) piece_start = element->bounds.origin.x;
      piece_end = piece_end.max(element->bounds.origin.x + element->bounds.size.width);
      continue;
    }
    const auto& run = std::get<GlyphRun>(item);
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
      const Glyph& glyph = run.glyphs[i];
      if (glyph.utf8_ix >= line.size()) continue;
      char32_t ch = vara::decode_utf8_at(line, glyph.utf8_ix).value;
      bool starts_cluster = prev_utf8_ix != glyph.utf8_ix;
      prev_utf8_ix = glyph.utf8_ix;
      bool opportunity = is_break_before(ch, prev, anywhere);
      prev = ch;
      if (opportunity && starts_cluster) {
        close_piece();
        piece_start = glyph.position.x;
        piece_end = glyph.position.x;
      }
      if (is_breaking_space(ch)) continue;
      if (!piece_start) piece_start = glyph.position.x;
      piece_end = piece_end.max(run.glyph_right(i));
    }
  }
  close_piece();
  return longest;
}

}  // namespace

Pixels longest_unbreakable_width(std::span<const LineBox> boxes, std::string_view text,
                                 std::optional<OverflowWrap> overflow_wrap) {
  bool anywhere = overflow_wrap == OverflowWrap::WrapAnywhere;
  Pixels longest{};
  for (const LineBox& box : boxes) {
    // A box's state is laid out from the box's own text, so what it answered once holds.
    std::optional<Pixels>& known = box.state->unbreakable_width[anywhere ? 1 : 0];
    if (!known) known = box_unbreakable_width(box, text.substr(box.utf8_ix, box.len()), anywhere);
    longest = longest.max(*known);
  }
  return longest;
}

// ---- Measuring ----

// What the measure function keeps of the request-layout phase.
struct SpanMeasure {
  std::optional<std::uint32_t> line_clamp;
  SharedString text;
  std::optional<TextOverflow> text_overflow;
  std::vector<LineRun> runs;
  std::optional<std::vector<SpanElementLayout>> element_layouts;
  std::shared_ptr<SharedSpanLayout> layout;
  Pixels line_height{};
  WhiteSpace white_space = WhiteSpace::Normal;
  TextAlign text_align = TextAlign::Left;
  std::optional<OverflowWrap> overflow_wrap;

  // What this frame's measurements under each set of conditions gave. The layout engine asks a
  // leaf again and again under a few alternating conditions (min-content, max-content, a width)
  // while it sizes the flex items around it; each is laid out once.
  struct Measurement {
    bool wrap = false;
    Pixels wrap_width{};
    std::optional<SharedString> ellipsis;
    std::optional<TextOverflow::Kind> overflow;
    bool min_content = false;
    Pixels laid_out_width{};
    std::vector<LineBox> boxes;
    std::vector<SpanElementLayout> element_layouts;
    Size<Pixels> size;
  };
  static constexpr std::size_t kMeasurementsKept = 8;
  std::vector<Measurement> measurements;

  std::vector<LineBox> shape(Window& window, std::optional<Pixels> wrap_width) const {
    std::optional<std::span<const SpanElementLayout>> elements;
    if (element_layouts) elements = std::span<const SpanElementLayout>(*element_layouts);
    std::optional<std::size_t> clamp;
    if (line_clamp) clamp = *line_clamp;
    return shape_text(window.text_context(), text, runs, elements, line_height, wrap_width, clamp, overflow_wrap);
  }

  LayoutMeasurement operator()(Size<std::optional<Pixels>> known, Size<LayoutSpace> available, Window& window, App&) {
    bool can_wrap = line_clamp.has_value() || white_space == WhiteSpace::Normal;
    bool wrap = false;
    Pixels wrap_width{};
    if (can_wrap) {
      if (known.width) {
        wrap_width = *known.width;
      } else if (available.width.is_exact()) {
        wrap_width = available.width.value;
      }
      wrap = available.width.kind != LayoutSpace::Kind::MaxContent;
    }
    std::optional<SharedString> ellipsis;
    std::optional<TextOverflow::Kind> overflow;
    if (text_overflow) {
      ellipsis = text_overflow->ellipsis;
      overflow = text_overflow->kind;
    }
    bool min_content = (wrap || ellipsis) && available.width.kind == LayoutSpace::Kind::MinContent && !known.width;

    SharedSpanLayout::Borrow state = layout->borrow();
    if (state->size_ && state->wrap_ == wrap && (!wrap || state->wrap_width_.value == wrap_width.value) &&
        state->ellipsis_ == ellipsis && state->overflow_ == overflow && state->min_content_ == min_content) {
      return {*state->size_, first_baseline(state->line_boxes_)};
    }
    for (const Measurement& earlier : measurements) {
      if (earlier.wrap == wrap && (!wrap || earlier.wrap_width.value == wrap_width.value) &&
          earlier.ellipsis == ellipsis && earlier.overflow == overflow && earlier.min_content == min_content) {
        state->element_layouts_ = earlier.element_layouts;
        state->ellipsis_ = earlier.ellipsis;
        state->wrap_ = wrap;
        state->wrap_width_ = earlier.laid_out_width;
        state->min_content_ = min_content;
        state->line_boxes_ = earlier.boxes;
        state->size_ = earlier.size;
        state->line_height_ = line_height;
        state->text_align_ = text_align;
        state->overflow_ = overflow;
        state->bounds_.reset();
        return {earlier.size, first_baseline(state->line_boxes_)};
      }
    }
    const Pixels asked_wrap_width = wrap_width;

    std::vector<LineBox> boxes;
    Size<Pixels> size;
    if (min_content) {
      // Laid out unwrapped first: the widest piece that cannot break is the narrowest the text
      // gets. Wrapping text is then laid out at that width; truncating text may shrink to nothing
      // and keeps its whole lines for the ellipsis to cut.
      boxes = shape(window, std::nullopt);
      if (wrap) {
        wrap_width = ceil_pixels(longest_unbreakable_width(boxes, text.view(), overflow_wrap));
        boxes = shape(window, wrap_width);
      }
      size = measured_size(boxes);
      if (!wrap) size.width = Pixels{};
    } else {
      boxes = shape(window, wrap ? std::optional<Pixels>(wrap_width) : std::nullopt);
      size = measured_size(boxes);
    }

    std::vector<SpanElementLayout> gathered;
    for (const LineBox& box : boxes) {
      if (box.state->span_element_layouts) {
        gathered.insert(gathered.end(), box.state->span_element_layouts->begin(),
                        box.state->span_element_layouts->end());
        continue;
      }
      // An unwrapped line records no element layouts, but its elements have their places in it.
      for (const LineItem& item : box.state->line().items) {
        if (const auto* element = std::get_if<SpanElement>(&item)) {
          gathered.push_back(SpanElementLayout{element->bounds, element->utf8_ix});
        }
      }
    }
    if (measurements.size() == kMeasurementsKept) measurements.erase(measurements.begin());
    measurements.push_back(
        Measurement{wrap, asked_wrap_width, ellipsis, overflow, min_content, wrap_width, boxes, gathered, size});
    state->element_layouts_ = std::move(gathered);
    state->ellipsis_ = std::move(ellipsis);
    state->wrap_ = wrap;
    state->wrap_width_ = wrap_width;
    state->min_content_ = min_content;
    state->line_boxes_ = std::move(boxes);
    state->size_ = size;
    state->line_height_ = line_height;
    state->text_align_ = text_align;
    state->overflow_ = overflow;
    state->bounds_.reset();
    return {size, first_baseline(state->line_boxes_)};
  }

  // Lays the lines out again at the width the Span was placed at, unless the last measurement's
  // lines are what that width gives: the engine's last question need not have been about the
  // final width (a cached answer, a later min-content probe). Lines wrapped at a width W' (or
  // not at all) whose widest fits W <= W' break where wrapping at W would break them. Widths
  // within a device pixel count as equal, as rounding the layout moves edges by less.
  void fit_to_width(Pixels width, Window& window, App& app) {
    if (!line_clamp && white_space != WhiteSpace::Normal) return;
    {
      SharedSpanLayout::Borrow state = layout->borrow();
      float scale = window.scale_factor();
      auto at_most = [scale](Pixels a, Pixels b) { return (a.value - b.value) * scale < 1.0f; };
      if (state->size_ && at_most(state->size_->width, width) && (!state->wrap_ || at_most(width, state->wrap_width_)))
        return;
    }
    (*this)({width, std::nullopt}, {LayoutSpace::exact(width), LayoutSpace::max_content()}, window, app);
  }

  static Size<Pixels> measured_size(std::span<const LineBox> boxes) {
    Pixels width{};
    Pixels height{};
    for (const LineBox& box : boxes) {
      width = width.max(box.width());
      height += box.height();
    }
    return {ceil_pixels(width), height};
  }
};

// ---- Span ----

Span::Span(SharedString text) : text_(std::move(text)), layout_(std::make_shared<SharedSpanLayout>()) {
  XLOG_DEBUG(kTarget, "text={:?}", text_.view());
}

Span::Span(SharedString text, std::vector<SpanStyleRun> runs, std::vector<SpanChild> children) : Span(std::move(text)) {
  span_style_runs_ = std::move(runs);
  children_ = std::move(children);
}

std::pair<LayoutNodeId, Span::RequestLayoutState> Span::request_layout(const std::optional<UniqueElementId>&,
                                                                       Window& window, App& app) {
  std::vector<SpanStyleRun> runs;
  if (span_style_runs_) runs = std::move(*span_style_runs_);
  span_style_runs_.reset();

  std::optional<std::vector<SpanElementLayout>> element_layouts;
  if (children_ && !children_->empty()) {
    element_layouts.emplace();
    for (SpanChild& child : *children_) {
      Size<Pixels> size = child.element.measure({LayoutSpace::min_content(), LayoutSpace::min_content()}, window, app);
      element_layouts->push_back(SpanElementLayout{{{}, size}, child.utf8_ix});
    }
  }

  TextStyle style = window.text_style();
  Pixels rem_size = window.rem_size();
  Pixels line_height = style.line_height_in_pixels(rem_size);
  std::vector<LineRun> line_runs =
      to_line_runs(*window.text_context().text_system, runs, style, text_.size(), rem_size);
  XLOG_DEBUG(kTarget, "text_style={}, span_style_runs={}, line_runs=[{}]", style.font_family.view(), runs.size(),
             fmt::join(line_runs, ", "));

  // A layout kept from an earlier frame holds that frame's lines, which this text and these runs
  // need not match.
  layout_->borrow()->size_.reset();
  measure_ = std::make_shared<SpanMeasure>(SpanMeasure{style.line_clamp,
                                                       text_,
                                                       style.text_overflow,
                                                       std::move(line_runs),
                                                       std::move(element_layouts),
                                                       layout_,
                                                       line_height,
                                                       style.white_space,
                                                       style.text_align,
                                                       style.overflow_wrap,
                                                       {}});
  Style leaf;
  return {window.request_measured_layout(
              leaf, [measure = measure_](Size<std::optional<Pixels>> known, Size<LayoutSpace> available, Window& window,
                                         App& app) { return (*measure)(known, available, window, app); }),
          {}};
}

Span::PrepaintState Span::prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&,
                                   Window& window, App& app) {
  if (measure_) measure_->fit_to_width(bounds.size.width, window, app);
  std::vector<SpanElementLayout> element_layouts;
  {
    SharedSpanLayout::Borrow state = layout_->borrow();
    state->bounds_ = bounds;
    if (state->element_layouts_) element_layouts = *state->element_layouts_;
  }
  if (!children_) return {};
  for (std::size_t i = 0; i < element_layouts.size() && i < children_->size(); ++i) {
    Point<Pixels> offset = bounds.origin + element_layouts[i].bounds.origin;
    window.with_element_offset(offset, [&] { (*children_)[i].element.prepaint(window, app); });
  }
  return {};
}

void Span::paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, PrepaintState&,
                 Window& window, App& app) {
  SharedSpanLayout::Borrow state = layout_->borrow();
  if (!state->bounds_) vara::panic("prepaint should be completed for span layout");
  if (children_ && state->element_layouts_) {
    for (std::size_t i = 0; i < state->element_layouts_->size() && i < children_->size(); ++i) {
      (*children_)[i].element.paint(window, app);
    }
  }
  WindowTextPainter painter(window);
  Pixels y = bounds.origin.y;
  for (const LineBox& box : state->line_boxes_) {
    XLOG_DEBUG(kTarget, "line_box={}", box);
    (void)xlog::log_err(paint_line_box(box, {bounds.origin.x, y}, state->text_align_, state->ellipsis_,
                                       bounds.size.width, std::nullopt, painter));
    y += box.height();
  }
}

}  // namespace dore
