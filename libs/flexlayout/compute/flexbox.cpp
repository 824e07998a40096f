// The CSS flexbox algorithm, as its steps: generate the flex items, determine the available
// space, the flex base and hypothetical main sizes, collect the items into lines, find the
// container's main size, resolve the flexible lengths, determine the cross sizes of items and
// lines, then align on the main and cross axes, lay out every item and the absolute children.
#include <limits>

#include "flexlayout/compute/engine.h"

namespace flexlayout::detail {

namespace {

constexpr float kEpsilon = 1e-4f;

struct Distribution {
  float leading = 0;
  float between = 0;
};

// Free space shared out by a justify-content or align-content value (already reduced to the
// flex-relative start/end), for `n` boxes.
Distribution distribute(AlignContent a, float free, uint32_t n) {
  switch (a) {
    case AlignContent::FlexEnd: return {free, 0};
    case AlignContent::Center: return {free / 2, 0};
    case AlignContent::SpaceBetween:
      if (free > 0 && n > 1) return {0, free / static_cast<float>(n - 1)};
      return {0, 0};
    case AlignContent::SpaceAround:
      if (free > 0 && n > 0) {
        float b = free / static_cast<float>(n);
        return {b / 2, b};
      }
      return {free / 2, 0};
    case AlignContent::SpaceEvenly:
      if (free > 0) {
        float b = free / static_cast<float>(n + 1);
        return {b, b};
      }
      return {free / 2, 0};
    default: return {0, 0};
  }
}

// Start and End follow the physical axis; FlexStart and FlexEnd follow the flex direction.
AlignContent to_flex_relative(AlignContent a, bool axis_reversed) {
  if (a == AlignContent::Start) return axis_reversed ? AlignContent::FlexEnd : AlignContent::FlexStart;
  if (a == AlignContent::End) return axis_reversed ? AlignContent::FlexStart : AlignContent::FlexEnd;
  return a;
}
AlignItems to_flex_relative(AlignItems a, bool axis_reversed) {
  if (a == AlignItems::Start) return axis_reversed ? AlignItems::FlexEnd : AlignItems::FlexStart;
  if (a == AlignItems::End) return axis_reversed ? AlignItems::FlexStart : AlignItems::FlexEnd;
  return a;
}
float static_align(AlignItems a, bool axis_reversed) {
  a = to_flex_relative(a, axis_reversed);
  if (a == AlignItems::Center) return 0.5f;
  if (a == AlignItems::FlexEnd) return axis_reversed ? 0.0f : 1.0f;
  return axis_reversed ? 1.0f : 0.0f;
}

// The inner space a container offers its items on one axis.
AvailableSpace inner_available(std::optional<float> inner, AvailableSpace offered, float margin_sum, float pb_sum,
                               std::optional<float> min, std::optional<float> max) {
  if (inner) return AvailableSpace::definite(*inner);
  if (!offered.is_definite()) return offered;
  float v = clamp_opt(offered.value - margin_sum, min, max) - pb_sum;
  return AvailableSpace::definite(std::max(0.0f, v));
}

// One flexbox layout: the container, its axes, and the items and lines of the scratch stacks.
struct FlexContext {
  Engine& engine;
  uint32_t node;
  const LayoutInput& in;
  const Style& style;
  bool is_row, reverse, wrap, wrap_reverse;
  BoxSizes box;
  Edges<float> pb;
  OptSize inner;
  Size<AvailableSpace> avail;
  float main_gap = 0, cross_gap = 0;
  FlexItem* items = nullptr;
  uint32_t item_count = 0;
  FlexLine* lines = nullptr;
  uint32_t line_count = 0;
  float inner_main = 0, inner_cross = 0;
  Size<float> outer_size;
  float lines_total = 0;  // the lines' cross sizes and the gaps between them

  FlexContext(Engine& e, uint32_t ni, const LayoutInput& input)
      : engine(e),
        node(ni),
        in(input),
        style(e.node(ni).style),
        is_row(style.flex_direction == FlexDirection::Row || style.flex_direction == FlexDirection::RowReverse),
        reverse(style.flex_direction == FlexDirection::RowReverse ||
                style.flex_direction == FlexDirection::ColumnReverse),
        wrap(style.flex_wrap != FlexWrap::NoWrap),
        wrap_reverse(style.flex_wrap == FlexWrap::WrapReverse),
        box(box_sizes(e.node(ni), input)),
        pb(box.padding_border),
        inner(box.inner_size()) {}

  // The main and cross components of a size.
  template <typename S>
  auto& main(S& s) const {
    return is_row ? s.width : s.height;
  }
  template <typename S>
  auto& cross(S& s) const {
    return is_row ? s.height : s.width;
  }
  // Edges on the main-start, main-end, cross-start and cross-end sides.
  template <typename T>
  T main_start(const Edges<T>& e) const {
    return is_row ? (reverse ? e.right : e.left) : (reverse ? e.bottom : e.top);
  }
  template <typename T>
  T main_end(const Edges<T>& e) const {
    return is_row ? (reverse ? e.left : e.right) : (reverse ? e.top : e.bottom);
  }
  template <typename T>
  T cross_start(const Edges<T>& e) const {
    return is_row ? (wrap_reverse ? e.bottom : e.top) : (wrap_reverse ? e.right : e.left);
  }
  template <typename T>
  T cross_end(const Edges<T>& e) const {
    return is_row ? (wrap_reverse ? e.top : e.bottom) : (wrap_reverse ? e.left : e.right);
  }
  float main_sum(const Edges<float>& e) const { return is_row ? horizontal(e) : vertical(e); }
  float cross_sum(const Edges<float>& e) const { return is_row ? vertical(e) : horizontal(e); }
  bool has_auto_cross_margin(const FlexItem& it) const {
    return cross_start(it.margin_auto) || cross_end(it.margin_auto);
  }

  // A single-line container with a definite cross size stretches its items to it.
  std::optional<float> stretched_cross(const FlexItem& it) const {
    if (cross(it.size)) return cross(it.size);
    if (it.align == AlignItems::Stretch && !wrap && cross(inner) && !has_auto_cross_margin(it)) {
      float v = clamp_opt(std::max(0.0f, *cross(inner) - cross_sum(it.margin)), cross(it.min_size), cross(it.max_size));
      return std::max(v, cross_sum(it.pb));
    }
    return std::nullopt;
  }

  // The item's main size at its min- or max-content size.
  float measure_main(const FlexItem& it, AvailableSpace::Kind kind) const {
    OptSize known;
    cross(known) = stretched_cross(it);
    Size<AvailableSpace> space;
    main(space) =
        kind == AvailableSpace::Kind::MinContent ? AvailableSpace::min_content() : AvailableSpace::max_content();
    cross(space) = cross(avail);
    Size<float> r = engine.compute(it.node, LayoutInput{RunMode::ComputeSize, known, inner, space});
    return main(r);
  }

  // The automatic minimum main size: the content's min-content size, capped by the item's
  // own size and maximum.
  float automatic_min(const FlexItem& it) const {
    float content = measure_main(it, AvailableSpace::Kind::MinContent);
    if (main(it.size)) content = std::min(content, *main(it.size));
    if (it.max_main) content = std::min(content, *it.max_main);
    return std::max(content, main_sum(it.pb));
  }
  void settle_automatic_min(FlexItem& it) const {
    if (!it.min_pending) return;
    it.min_main = automatic_min(it);
    it.min_pending = false;
  }
  std::optional<float> known_min(const FlexItem& it) const {
    return it.min_pending ? std::nullopt : std::optional<float>(it.min_main);
  }
};

// Determines the available main and cross space for the items: the container's inner size
// where known, else the offered space less margins, padding and border, clamped.
void determine_available_space(FlexContext& cx) {
  const Edges<float> own_margin = resolve_margin(cx.style.margin, cx.in.parent_size.width);
  const BoxSizes& b = cx.box;
  cx.avail = {inner_available(cx.inner.width, cx.in.available.width, horizontal(own_margin), horizontal(cx.pb),
                              b.min_size.width, b.max_size.width),
              inner_available(cx.inner.height, cx.in.available.height, vertical(own_margin), vertical(cx.pb),
                              b.min_size.height, b.max_size.height)};
  cx.main_gap = (cx.is_row ? cx.style.gap.width : cx.style.gap.height).resolve(cx.main(cx.inner));
  cx.cross_gap = (cx.is_row ? cx.style.gap.height : cx.style.gap.width).resolve(cx.cross(cx.inner));
}

// The number of in-flow children.
uint32_t count_flex_items(Engine& engine, uint32_t ni) {
  uint32_t count = 0;
  engine.for_each_in_flow_child(ni, RunMode::ComputeSize, [&](uint32_t) { ++count; });
  return count;
}

// Generates a flex item for every in-flow child, resolving its sizes, margins, padding and
// alignment against the container; hidden children are laid out as hidden.
void generate_flex_items(FlexContext& cx) {
  uint32_t n = 0;
  cx.engine.for_each_in_flow_child(cx.node, cx.in.mode, [&](uint32_t c) {
    const Style& cs = cx.engine.node(c).style;
    FlexItem& it = cx.items[n++];
    it.node = c;
    it.size = apply_aspect_ratio(resolve_size(cs.size, cx.inner), cs.aspect_ratio);
    it.min_size = resolve_size(cs.min_size, cx.inner);
    it.max_size = resolve_size(cs.max_size, cx.inner);
    it.size.width = clamp_opt(it.size.width, it.min_size.width, it.max_size.width);
    it.size.height = clamp_opt(it.size.height, it.min_size.height, it.max_size.height);
    it.margin = resolve_margin(cs.margin, cx.inner.width);
    it.margin_auto = {cs.margin.left.is_auto(), cs.margin.right.is_auto(), cs.margin.top.is_auto(),
                      cs.margin.bottom.is_auto()};
    it.pb = add_edges(resolve_edges(cs.padding, cx.inner.width), resolve_edges(cs.border, cx.inner.width));
    AlignItems a = cs.align_self.value_or(cx.style.align_items.value_or(AlignItems::Stretch));
    if (a == AlignItems::Baseline && !cx.is_row) a = AlignItems::FlexStart;
    it.align = a;
    it.grow = cs.flex_grow;
    it.shrink = cs.flex_shrink;
  });
}

// Determines one item's flex base size, its minimum main size and its hypothetical main size,
// and what it asks of a container sized by its content.
void determine_flex_base_size(FlexContext& cx, FlexItem& it) {
  const Node& cn = cx.engine.node(it.node);
  const float pb_main = cx.main_sum(it.pb);
  const AvailableSpace main_avail = cx.main(cx.avail);
  std::optional<float> basis = cn.style.flex_basis.resolve(cx.main(cx.inner));
  if (!basis) basis = cx.main(it.size);
  bool measured_basis = false;
  if (!basis) {
    measured_basis = main_avail.kind != AvailableSpace::Kind::MinContent;
    basis = cx.measure_main(it, main_avail.kind == AvailableSpace::Kind::MinContent ? AvailableSpace::Kind::MinContent
                                                                                    : AvailableSpace::Kind::MaxContent);
  }
  it.flex_basis = std::max(*basis, pb_main);
  it.inner_flex_basis = it.flex_basis - pb_main;
  it.max_main = cx.main(it.max_size);
  std::optional<float> min_main = cx.main(it.min_size);
  if (!min_main) {
    // The automatic minimum: no smaller than the content, unless the item scrolls. A basis
    // measured from the max-content size already respects it, so the measurement waits
    // until the line shrinks.
    Overflow o = cx.is_row ? cn.style.overflow.x : cn.style.overflow.y;
    if (is_scroll_container(o)) min_main = 0.0f;
    else if (cn.child_count == 0 && !cn.measured) min_main = pb_main;
    else if (measured_basis) it.min_pending = true;
    else min_main = cx.automatic_min(it);
  }
  it.min_main = std::max(min_main.value_or(0.0f), pb_main);
  it.hypo_main = std::max(clamp_opt(it.flex_basis, cx.known_min(it), it.max_main), pb_main);
  // A container sized by its content makes room for what its items take at their
  // max-content size, whatever their bases, and for no less than their minimums.
  it.max_content_main = it.floor_main = it.hypo_main;
  if (!cx.main(cx.inner) && main_avail.kind != AvailableSpace::Kind::MinContent) {
    if (main_avail.is_definite()) cx.settle_automatic_min(it);
    float mc = cx.main(it.size) ? *cx.main(it.size)
               : measured_basis ? it.flex_basis
                                : cx.measure_main(it, AvailableSpace::Kind::MaxContent);
    mc = clamp_opt(mc, cx.known_min(it), it.max_main);
    it.max_content_main = std::max(mc, it.hypo_main);
    if (measured_basis) it.floor_main = it.min_main;
  }
}

// Collects the items into flex lines: one line, or as many as the main space needs.
void collect_flex_lines(FlexContext& cx) {
  const uint32_t n = cx.item_count;
  if (!cx.wrap || n == 0) {
    cx.lines[0] = FlexLine{0, n};
    cx.line_count = 1;
    return;
  }
  const AvailableSpace main_avail = cx.main(cx.avail);
  float limit = main_avail.is_definite()                              ? main_avail.value
                : main_avail.kind == AvailableSpace::Kind::MinContent ? 0.0f
                                                                      : std::numeric_limits<float>::infinity();
  uint32_t start = 0;
  float length = 0;
  for (uint32_t k = 0; k < n; ++k) {
    float outer = cx.items[k].hypo_main + cx.main_sum(cx.items[k].margin);
    if (k > start && length + cx.main_gap + outer > limit + kEpsilon) {
      cx.lines[cx.line_count++] = FlexLine{start, k};
      start = k;
      length = outer;
    } else {
      length += (k > start ? cx.main_gap : 0.0f) + outer;
    }
  }
  cx.lines[cx.line_count++] = FlexLine{start, n};
}

// Determines the container's inner main size: its own, or the longest line's (at the items'
// hypothetical sizes, max-content sizes or within the space, by what is offered).
void determine_main_size(FlexContext& cx) {
  if (cx.main(cx.inner)) {
    cx.inner_main = *cx.main(cx.inner);
    return;
  }
  float longest = 0, longest_content = 0, longest_floor = 0;
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    float len = 0, content = 0, floor = 0;
    for (uint32_t k = cx.lines[l].start; k < cx.lines[l].end; ++k) {
      const float m = cx.main_sum(cx.items[k].margin);
      len += cx.items[k].hypo_main + m;
      content += cx.items[k].max_content_main + m;
      floor += cx.items[k].floor_main + m;
    }
    if (cx.lines[l].end > cx.lines[l].start) {
      float gaps = cx.main_gap * static_cast<float>(cx.lines[l].end - cx.lines[l].start - 1);
      len += gaps;
      content += gaps;
      floor += gaps;
    }
    longest = std::max(longest, len);
    longest_content = std::max(longest_content, content);
    longest_floor = std::max(longest_floor, floor);
  }
  const AvailableSpace main_avail = cx.main(cx.avail);
  if (main_avail.kind == AvailableSpace::Kind::MaxContent) longest = longest_content;
  if (main_avail.is_definite()) {
    // fit-content: the max-content size within the space, but never below the minimums
    longest = std::max(longest_floor, std::min(longest_content, main_avail.value));
    if (cx.line_count > 1) longest = std::max(longest, main_avail.value);
  }
  const float pb_main = cx.main_sum(cx.pb);
  cx.inner_main =
      std::max(0.0f, clamp_opt(longest + pb_main, cx.main(cx.box.min_size), cx.main(cx.box.max_size)) - pb_main);
}

// Resolves the flexible lengths of one line: grows or shrinks the unfrozen items, freezing
// those whose limits bind, until the free space is shared out.
void resolve_flexible_lengths(FlexContext& cx, const FlexLine& line) {
  FlexItem* first = cx.items + line.start;
  const uint32_t len = line.end - line.start;
  if (len == 0) return;
  const float gaps = cx.main_gap * static_cast<float>(len - 1);
  float used = gaps;
  for (uint32_t k = 0; k < len; ++k) used += first[k].hypo_main + cx.main_sum(first[k].margin);
  const bool growing = used < cx.inner_main;
  // A line that fits exactly (a container sized by these items) freezes every item at its
  // hypothetical size, so only a line that really shrinks needs the automatic minimums.
  const bool fits = std::abs(used - cx.inner_main) < kEpsilon;
  if (!growing && !fits)
    for (uint32_t k = 0; k < len; ++k) cx.settle_automatic_min(first[k]);

  // Size inflexible items.
  for (uint32_t k = 0; k < len; ++k) {
    FlexItem& it = first[k];
    it.target_main = it.hypo_main;
    float factor = growing ? it.grow : it.shrink;
    it.frozen = factor == 0.0f || (growing && it.flex_basis > it.hypo_main) ||
                (!growing && it.flex_basis < it.hypo_main) || fits;
  }
  auto free_space = [&] {
    float f = cx.inner_main - gaps;
    for (uint32_t k = 0; k < len; ++k)
      f -= (first[k].frozen ? first[k].target_main : first[k].flex_basis) + cx.main_sum(first[k].margin);
    return f;
  };
  const float initial_free = free_space();

  for (uint32_t round = 0; round <= len; ++round) {
    float sum_factor = 0, sum_scaled = 0;
    bool any = false;
    for (uint32_t k = 0; k < len; ++k) {
      if (first[k].frozen) continue;
      any = true;
      sum_factor += growing ? first[k].grow : first[k].shrink;
      sum_scaled += first[k].shrink * first[k].inner_flex_basis;
    }
    if (!any) break;
    float remaining = free_space();
    if (sum_factor < 1.0f) {
      float candidate = initial_free * sum_factor;
      if (std::abs(candidate) < std::abs(remaining)) remaining = candidate;
    }
    // Distribute the free space in proportion to the flex factors, then clamp.
    float total_violation = 0;
    for (uint32_t k = 0; k < len; ++k) {
      FlexItem& it = first[k];
      if (it.frozen) continue;
      float target = it.flex_basis;
      if (growing) {
        if (sum_factor > 0) target += remaining * it.grow / sum_factor;
      } else if (sum_scaled > 0) {
        target -= std::abs(remaining) * (it.shrink * it.inner_flex_basis) / sum_scaled;
      }
      float clamped = std::max(clamp_opt(target, it.min_main, it.max_main), cx.main_sum(it.pb));
      it.violation = clamped - target;
      total_violation += it.violation;
      it.target_main = clamped;
    }
    // Freeze over-flexed items.
    for (uint32_t k = 0; k < len; ++k) {
      FlexItem& it = first[k];
      if (it.frozen) continue;
      if (std::abs(total_violation) < kEpsilon || (total_violation > 0 && it.violation > 0) ||
          (total_violation < 0 && it.violation < 0))
        it.frozen = true;
    }
  }
}

// Determines each item's hypothetical cross size at its used main size, and the baseline of
// items aligned by baseline.
void determine_hypothetical_cross_sizes(FlexContext& cx) {
  for (uint32_t k = 0; k < cx.item_count; ++k) {
    FlexItem& it = cx.items[k];
    std::optional<float> cross = cx.stretched_cross(it);
    if (!cross) {
      OptSize known;
      cx.main(known) = it.target_main;
      Size<AvailableSpace> space;
      cx.main(space) = AvailableSpace::definite(it.target_main);
      cx.cross(space) = cx.cross(cx.avail);
      Size<float> r = cx.engine.compute(it.node, LayoutInput{RunMode::ComputeSize, known, cx.inner, space});
      cross = cx.cross(r);
    }
    it.hypo_cross = std::max(clamp_opt(*cross, cx.cross(it.min_size), cx.cross(it.max_size)), cx.cross_sum(it.pb));
    if (it.align == AlignItems::Baseline) {
      OptSize known;
      cx.main(known) = it.target_main;
      cx.cross(known) = it.hypo_cross;
      Size<AvailableSpace> space{AvailableSpace::definite(*known.width), AvailableSpace::definite(*known.height)};
      cx.engine.compute(it.node, LayoutInput{RunMode::PerformLayout, known, cx.inner, space});
      it.baseline = it.margin.top + cx.engine.first_baseline(it.node, it.hypo_cross);
    }
  }
}

// Calculates the cross size of each line: the container's for a single definite line, else
// the largest outer hypothetical cross size, with baseline-aligned items lined up.
void calculate_line_cross_sizes(FlexContext& cx) {
  const float pb_cross = cx.cross_sum(cx.pb);
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    FlexLine& line = cx.lines[l];
    if (!cx.wrap && cx.cross(cx.inner)) {
      line.cross = *cx.cross(cx.inner);
    } else {
      float max_outer = 0, above = 0, below = 0;
      for (uint32_t k = line.start; k < line.end; ++k) {
        const FlexItem& it = cx.items[k];
        float outer = it.hypo_cross + cx.cross_sum(it.margin);
        if (it.align == AlignItems::Baseline) {
          above = std::max(above, it.baseline);
          below = std::max(below, outer - it.baseline);
        } else {
          max_outer = std::max(max_outer, outer);
        }
      }
      line.cross = std::max(max_outer, above + below);
      if (!cx.wrap)
        line.cross = std::max(
            0.0f, clamp_opt(line.cross + pb_cross, cx.cross(cx.box.min_size), cx.cross(cx.box.max_size)) - pb_cross);
    }
    line.max_baseline = 0;
    for (uint32_t k = line.start; k < line.end; ++k)
      if (cx.items[k].align == AlignItems::Baseline)
        line.max_baseline = std::max(line.max_baseline, cx.items[k].baseline);
  }
}

// Determines the container's inner cross size (its own, or the lines' with their gaps) and
// its outer size.
void determine_container_cross_size(FlexContext& cx) {
  const float pb_cross = cx.cross_sum(cx.pb);
  cx.lines_total = cx.cross_gap * static_cast<float>(cx.line_count - 1);
  for (uint32_t l = 0; l < cx.line_count; ++l) cx.lines_total += cx.lines[l].cross;
  if (cx.cross(cx.inner)) {
    cx.inner_cross = *cx.cross(cx.inner);
  } else {
    cx.inner_cross = std::max(
        0.0f, clamp_opt(cx.lines_total + pb_cross, cx.cross(cx.box.min_size), cx.cross(cx.box.max_size)) - pb_cross);
  }
  cx.main(cx.outer_size) = cx.inner_main + cx.main_sum(cx.pb);
  cx.cross(cx.outer_size) = cx.inner_cross + pb_cross;
}

// Stretches the lines of a multi-line container (align-content: stretch), then determines the
// used cross size of each item: stretched items fill their line.
void determine_used_cross_sizes(FlexContext& cx, AlignContent align_content) {
  if (cx.wrap && align_content == AlignContent::Stretch && cx.inner_cross > cx.lines_total) {
    float extra = (cx.inner_cross - cx.lines_total) / static_cast<float>(cx.line_count);
    for (uint32_t l = 0; l < cx.line_count; ++l) cx.lines[l].cross += extra;
    cx.lines_total = cx.inner_cross;
  }
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    for (uint32_t k = cx.lines[l].start; k < cx.lines[l].end; ++k) {
      FlexItem& it = cx.items[k];
      if (it.align == AlignItems::Stretch && !cx.cross(it.size) && !cx.has_auto_cross_margin(it)) {
        float v = clamp_opt(cx.lines[l].cross - cx.cross_sum(it.margin), cx.cross(it.min_size), cx.cross(it.max_size));
        it.target_cross = std::max(v, cx.cross_sum(it.pb));
      } else {
        it.target_cross = it.hypo_cross;
      }
    }
  }
}

// Main-axis alignment: auto margins take positive free space first, justify-content aligns
// what is left.
void align_main_axis(FlexContext& cx) {
  const AlignContent justify = to_flex_relative(cx.style.justify_content.value_or(AlignContent::FlexStart), cx.reverse);
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    const FlexLine& line = cx.lines[l];
    const uint32_t len = line.end - line.start;
    if (len == 0) continue;
    float used = cx.main_gap * static_cast<float>(len - 1);
    uint32_t auto_margins = 0;
    for (uint32_t k = line.start; k < line.end; ++k) {
      used += cx.items[k].target_main + cx.main_sum(cx.items[k].margin);
      auto_margins +=
          (cx.main_start(cx.items[k].margin_auto) ? 1u : 0u) + (cx.main_end(cx.items[k].margin_auto) ? 1u : 0u);
    }
    float free = cx.inner_main - used;
    float auto_share = 0;
    if (auto_margins > 0 && free > 0) {
      auto_share = free / static_cast<float>(auto_margins);
      free = 0;
    }
    Distribution d = distribute(justify, free, len);
    float cursor = d.leading;
    for (uint32_t k = line.start; k < line.end; ++k) {
      FlexItem& it = cx.items[k];
      float m_start = cx.main_start(it.margin_auto) ? auto_share : cx.main_start(it.margin);
      float m_end = cx.main_end(it.margin_auto) ? auto_share : cx.main_end(it.margin);
      it.offset_main = cursor + m_start;
      cursor = it.offset_main + it.target_main + m_end + cx.main_gap + d.between;
    }
  }
}

// Cross-axis alignment of each item inside its line: auto margins first, then align-self.
void align_cross_axis(FlexContext& cx) {
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    const FlexLine& line = cx.lines[l];
    for (uint32_t k = line.start; k < line.end; ++k) {
      FlexItem& it = cx.items[k];
      float free = line.cross - it.target_cross - cx.cross_sum(it.margin);
      bool a_start = cx.cross_start(it.margin_auto), a_end = cx.cross_end(it.margin_auto);
      float offset = 0;
      if (a_start || a_end) {
        float f = std::max(0.0f, free);
        offset = a_start && a_end ? f / 2 : a_start ? f : 0.0f;
      } else {
        switch (to_flex_relative(it.align, cx.wrap_reverse)) {
          case AlignItems::FlexEnd: offset = free; break;
          case AlignItems::Center: offset = free / 2; break;
          case AlignItems::Baseline: offset = line.max_baseline - it.baseline; break;
          default: break;
        }
      }
      it.offset_cross = offset + cx.cross_start(it.margin);
    }
  }
}

// Aligns the lines inside a multi-line container (align-content).
void align_lines(FlexContext& cx, AlignContent align_content) {
  if (!cx.wrap) {
    cx.lines[0].offset = 0;
    return;
  }
  Distribution d = distribute(align_content, cx.inner_cross - cx.lines_total, cx.line_count);
  float cursor = d.leading;
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    cx.lines[l].offset = cursor;
    cursor += cx.lines[l].cross + cx.cross_gap + d.between;
  }
}

// Lays out every item at its used size and places it in the container's border box.
void layout_items(FlexContext& cx) {
  const Size<float> outer = cx.outer_size;
  const OptSize inner_final{outer.width - horizontal(cx.pb), outer.height - vertical(cx.pb)};
  for (uint32_t l = 0; l < cx.line_count; ++l) {
    for (uint32_t k = cx.lines[l].start; k < cx.lines[l].end; ++k) {
      FlexItem& it = cx.items[k];
      Size<float> sz;
      cx.main(sz) = it.target_main;
      cx.cross(sz) = it.target_cross;
      float main_pos = cx.reverse ? cx.main(outer) - cx.main_start(cx.pb) - it.offset_main - cx.main(sz)
                                  : cx.main_start(cx.pb) + it.offset_main;
      float cross_l = cx.lines[l].offset + it.offset_cross;
      float cross_pos = cx.wrap_reverse ? cx.cross(outer) - cx.cross_start(cx.pb) - cross_l - cx.cross(sz)
                                        : cx.cross_start(cx.pb) + cross_l;
      Point<float> pos = cx.is_row ? Point<float>{main_pos, cross_pos} : Point<float>{cross_pos, main_pos};
      Point<float> rel = relative_offset(cx.engine.node(it.node).style, inner_final);
      pos.x += rel.x;
      pos.y += rel.y;
      LayoutInput ci{RunMode::PerformLayout, OptSize{sz.width, sz.height}, inner_final,
                     Size<AvailableSpace>{AvailableSpace::definite(sz.width), AvailableSpace::definite(sz.height)}};
      cx.engine.compute(it.node, ci);
      cx.engine.set_layout(it.node, pos, sz);
    }
  }
}

// Lays out the absolutely positioned children; those with no inset on an axis sit where
// justify-content and align-self would put a lone item.
void layout_absolute_children(Engine& engine, uint32_t ni, const LayoutInput& in, const FlexContext& cx) {
  const Style& s = cx.style;
  const Edges<float> border = resolve_edges(s.border, in.parent_size.width);
  for (uint32_t k = 0; k < engine.child_count(ni); ++k) {
    uint32_t c = engine.child(ni, k);
    const Style& cs = engine.node(c).style;
    if (cs.position != Position::Absolute || cs.display == Display::None) continue;
    AlignItems self = cs.align_self.value_or(s.align_items.value_or(AlignItems::Stretch));
    AlignContent jc = s.justify_content.value_or(AlignContent::FlexStart);
    AlignItems main_align =
        jc == AlignContent::Center || jc == AlignContent::SpaceAround || jc == AlignContent::SpaceEvenly
            ? AlignItems::Center
        : jc == AlignContent::FlexEnd ? AlignItems::FlexEnd
        : jc == AlignContent::End     ? AlignItems::End
        : jc == AlignContent::Start   ? AlignItems::Start
                                      : AlignItems::FlexStart;
    float a_main = static_align(main_align, cx.reverse);
    float a_cross = static_align(self, cx.wrap_reverse);
    Engine::StaticPosition sp;
    sp.origin = {cx.pb.left, cx.pb.top};
    sp.area = {cx.outer_size.width - horizontal(cx.pb), cx.outer_size.height - vertical(cx.pb)};
    sp.align = cx.is_row ? Point<float>{a_main, a_cross} : Point<float>{a_cross, a_main};
    engine.layout_absolute(c, cx.outer_size, border, sp);
  }
}

}  // namespace

Size<float> Engine::flexbox(uint32_t ni, const LayoutInput& in) {
  FlexContext cx(*this, ni, in);
  if (in.mode == RunMode::ComputeSize && cx.box.node_size.width && cx.box.node_size.height)
    return {*cx.box.node_size.width, *cx.box.node_size.height};
  determine_available_space(cx);
  {
    ScratchSpan<FlexItem> items(flex_items(), count_flex_items(*this, ni));
    cx.items = items.data();
    cx.item_count = static_cast<uint32_t>(items.size());
    generate_flex_items(cx);
    for (FlexItem& it : items) determine_flex_base_size(cx, it);

    ScratchSpan<FlexLine> lines(flex_lines(), std::max<uint32_t>(cx.item_count, 1));
    cx.lines = lines.data();
    collect_flex_lines(cx);
    determine_main_size(cx);
    for (uint32_t l = 0; l < cx.line_count; ++l) resolve_flexible_lengths(cx, cx.lines[l]);
    determine_hypothetical_cross_sizes(cx);
    calculate_line_cross_sizes(cx);
    determine_container_cross_size(cx);
    if (in.mode == RunMode::ComputeSize) return cx.outer_size;

    const AlignContent align_content =
        to_flex_relative(cx.style.align_content.value_or(AlignContent::Stretch), cx.wrap_reverse);
    determine_used_cross_sizes(cx, align_content);
    align_main_axis(cx);
    align_cross_axis(cx);
    align_lines(cx, align_content);
    layout_items(cx);
  }
  layout_absolute_children(*this, ni, in, cx);
  return cx.outer_size;
}

}  // namespace flexlayout::detail
