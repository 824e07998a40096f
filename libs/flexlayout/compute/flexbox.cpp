// The CSS flexbox algorithm: items, flex base sizes, lines, flexible lengths, cross sizes,
// main- and cross-axis alignment, then the layout of each item and of absolute children.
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

}  // namespace

Size<float> Engine::flexbox(uint32_t ni, const LayoutInput& in) {
  const Style& s = node(ni).style;
  const bool is_row = s.flex_direction == FlexDirection::Row || s.flex_direction == FlexDirection::RowReverse;
  const bool reverse =
      s.flex_direction == FlexDirection::RowReverse || s.flex_direction == FlexDirection::ColumnReverse;
  const bool wrap = s.flex_wrap != FlexWrap::NoWrap;
  const bool wrap_reverse = s.flex_wrap == FlexWrap::WrapReverse;

  BoxSizes b = box_sizes(s, in);
  if (in.mode == RunMode::ComputeSize && b.node_size.width && b.node_size.height)
    return {*b.node_size.width, *b.node_size.height};

  auto M = [is_row](auto& sz) -> auto& { return is_row ? sz.width : sz.height; };
  auto C = [is_row](auto& sz) -> auto& { return is_row ? sz.height : sz.width; };
  // Edges on the main-start, main-end, cross-start and cross-end sides.
  auto ms = [=](const auto& e) { return is_row ? (reverse ? e.right : e.left) : (reverse ? e.bottom : e.top); };
  auto me = [=](const auto& e) { return is_row ? (reverse ? e.left : e.right) : (reverse ? e.top : e.bottom); };
  auto cs = [=](const auto& e) {
    return is_row ? (wrap_reverse ? e.bottom : e.top) : (wrap_reverse ? e.right : e.left);
  };
  auto ce = [=](const auto& e) {
    return is_row ? (wrap_reverse ? e.top : e.bottom) : (wrap_reverse ? e.left : e.right);
  };
  auto main_sum = [=](const Edges<float>& e) { return is_row ? horizontal(e) : vertical(e); };
  auto cross_sum = [=](const Edges<float>& e) { return is_row ? vertical(e) : horizontal(e); };

  const Edges<float> pb = b.padding_border;
  const Edges<float> own_margin = resolve_margin(s.margin, in.parent_size.width);
  const OptSize inner = b.inner_size();
  auto inner_avail = [&](std::optional<float> inner_v, AvailableSpace a, float margin_sum, float pb_sum,
                         std::optional<float> lo, std::optional<float> hi) {
    if (inner_v) return AvailableSpace::definite(*inner_v);
    if (!a.is_definite()) return a;
    float v = clamp_opt(a.value - margin_sum, lo, hi) - pb_sum;
    return AvailableSpace::definite(std::max(0.0f, v));
  };
  Size<AvailableSpace> avail{inner_avail(inner.width, in.available.width, horizontal(own_margin), horizontal(pb),
                                         b.min_size.width, b.max_size.width),
                             inner_avail(inner.height, in.available.height, vertical(own_margin), vertical(pb),
                                         b.min_size.height, b.max_size.height)};
  const float main_gap = (is_row ? s.gap.width : s.gap.height).resolve(M(inner));
  const float cross_gap = (is_row ? s.gap.height : s.gap.width).resolve(C(inner));

  // Items.
  auto item_mark = flex_items().mark();
  auto line_mark = flex_lines().mark();
  const uint32_t nchildren = child_count(ni);
  uint32_t count = 0;
  for (uint32_t k = 0; k < nchildren; ++k) {
    const Style& cst = node(child(ni, k)).style;
    if (cst.display != Display::None && cst.position != Position::Absolute) ++count;
  }
  FlexItem* items = flex_items().claim(count);
  uint32_t n = 0;
  for (uint32_t k = 0; k < nchildren; ++k) {
    uint32_t c = child(ni, k);
    const Style& cst = node(c).style;
    if (cst.display == Display::None) {
      if (in.mode == RunMode::PerformLayout) hide(c);
      continue;
    }
    if (cst.position == Position::Absolute) continue;
    FlexItem& it = items[n++];
    it.node = c;
    it.size = apply_aspect_ratio(resolve_size(cst.size, inner), cst.aspect_ratio);
    it.min_size = resolve_size(cst.min_size, inner);
    it.max_size = resolve_size(cst.max_size, inner);
    it.size.width = clamp_opt(it.size.width, it.min_size.width, it.max_size.width);
    it.size.height = clamp_opt(it.size.height, it.min_size.height, it.max_size.height);
    it.margin = resolve_margin(cst.margin, inner.width);
    it.margin_auto = {cst.margin.left.is_auto(), cst.margin.right.is_auto(), cst.margin.top.is_auto(),
                      cst.margin.bottom.is_auto()};
    it.pb = add_edges(resolve_edges(cst.padding, inner.width), resolve_edges(cst.border, inner.width));
    AlignItems a = cst.align_self.value_or(s.align_items.value_or(AlignItems::Stretch));
    if (a == AlignItems::Baseline && !is_row) a = AlignItems::FlexStart;
    it.align = a;
    it.grow = cst.flex_grow;
    it.shrink = cst.flex_shrink;
  }

  // A single-line container with a definite cross size stretches its items to it.
  auto stretched_cross = [&](const FlexItem& it) -> std::optional<float> {
    if (C(it.size)) return C(it.size);
    if (it.align == AlignItems::Stretch && !wrap && C(inner) && !cs(it.margin_auto) && !ce(it.margin_auto)) {
      float v = clamp_opt(std::max(0.0f, *C(inner) - cross_sum(it.margin)), C(it.min_size), C(it.max_size));
      return std::max(v, cross_sum(it.pb));
    }
    return std::nullopt;
  };

  // Flex base sizes, minimum sizes and hypothetical main sizes.
  auto measure_main = [&](const FlexItem& it, AvailableSpace::Kind kind) {
    OptSize known;
    C(known) = stretched_cross(it);
    Size<AvailableSpace> space;
    M(space) = kind == AvailableSpace::Kind::MinContent ? AvailableSpace::min_content() : AvailableSpace::max_content();
    C(space) = C(avail);
    LayoutInput ci{RunMode::ComputeSize, known, inner, space};
    Size<float> r = compute(it.node, ci);
    return M(r);
  };
  auto automatic_min = [&](const FlexItem& it) {
    float content = measure_main(it, AvailableSpace::Kind::MinContent);
    if (M(it.size)) content = std::min(content, *M(it.size));
    if (it.max_main) content = std::min(content, *it.max_main);
    return std::max(content, main_sum(it.pb));
  };
  for (uint32_t k = 0; k < n; ++k) {
    FlexItem& it = items[k];
    const Node& cn = node(it.node);
    const float pb_main = main_sum(it.pb);
    std::optional<float> basis = cn.style.flex_basis.resolve(M(inner));
    if (!basis) basis = M(it.size);
    bool measured_basis = false;
    if (!basis) {
      measured_basis = M(avail).kind != AvailableSpace::Kind::MinContent;
      basis = measure_main(it, M(avail).kind == AvailableSpace::Kind::MinContent ? AvailableSpace::Kind::MinContent
                                                                                 : AvailableSpace::Kind::MaxContent);
    }
    it.flex_basis = std::max(*basis, pb_main);
    it.inner_flex_basis = it.flex_basis - pb_main;
    it.max_main = M(it.max_size);
    std::optional<float> min_main = M(it.min_size);
    const bool content_basis = measured_basis;
    if (!min_main) {
      // The automatic minimum: no smaller than the content, unless the item scrolls. A basis
      // measured from the max-content size already respects it, so the measurement waits
      // until the line shrinks.
      Overflow o = is_row ? cn.style.overflow.x : cn.style.overflow.y;
      if (is_scroll_container(o)) min_main = 0.0f;
      else if (cn.child_count == 0 && !cn.measured) min_main = pb_main;
      else if (content_basis) it.min_pending = true;
      else min_main = automatic_min(it);
    }
    it.min_main = std::max(min_main.value_or(0.0f), pb_main);
    it.hypo_main = std::max(
        clamp_opt(it.flex_basis, it.min_pending ? std::nullopt : std::optional<float>(it.min_main), it.max_main),
        pb_main);
    // A container sized by its content makes room for what its items would take at their
    // max-content size, whatever their bases.
    // A container sized by its content makes room for what its items take at their
    // max-content size, whatever their bases, and for no less than their minimums.
    it.max_content_main = it.floor_main = it.hypo_main;
    if (!M(inner) && M(avail).kind != AvailableSpace::Kind::MinContent) {
      if (M(avail).is_definite() && it.min_pending) {
        it.min_main = automatic_min(it);
        it.min_pending = false;
      }
      float mc = M(it.size)       ? *M(it.size)
                 : measured_basis ? it.flex_basis
                                  : measure_main(it, AvailableSpace::Kind::MaxContent);
      mc = clamp_opt(mc, it.min_pending ? std::nullopt : std::optional<float>(it.min_main), it.max_main);
      it.max_content_main = std::max(mc, it.hypo_main);
      if (measured_basis) it.floor_main = it.min_main;
    }
  }

  // Lines.
  FlexLine* lines = flex_lines().claim(std::max<uint32_t>(n, 1));
  uint32_t line_count = 0;
  if (!wrap || n == 0) {
    lines[0] = FlexLine{0, n};
    line_count = 1;
  } else {
    float limit = M(avail).is_definite()                              ? M(avail).value
                  : M(avail).kind == AvailableSpace::Kind::MinContent ? 0.0f
                                                                      : std::numeric_limits<float>::infinity();
    uint32_t start = 0;
    float length = 0;
    for (uint32_t k = 0; k < n; ++k) {
      float outer = items[k].hypo_main + main_sum(items[k].margin);
      if (k > start && length + main_gap + outer > limit + kEpsilon) {
        lines[line_count++] = FlexLine{start, k};
        start = k;
        length = outer;
      } else {
        length += (k > start ? main_gap : 0.0f) + outer;
      }
    }
    lines[line_count++] = FlexLine{start, n};
  }

  // The container's inner main size.
  const float pb_main_c = main_sum(pb);
  const float pb_cross_c = cross_sum(pb);
  float inner_main;
  if (M(inner)) {
    inner_main = *M(inner);
  } else {
    // The longest line at the items' hypothetical sizes, and at their max-content sizes.
    float longest = 0, longest_content = 0, longest_floor = 0;
    for (uint32_t l = 0; l < line_count; ++l) {
      float len = 0, content = 0, floor = 0;
      for (uint32_t k = lines[l].start; k < lines[l].end; ++k) {
        const float m = main_sum(items[k].margin);
        len += items[k].hypo_main + m;
        content += items[k].max_content_main + m;
        floor += items[k].floor_main + m;
      }
      if (lines[l].end > lines[l].start) {
        float gaps = main_gap * static_cast<float>(lines[l].end - lines[l].start - 1);
        len += gaps;
        content += gaps;
        floor += gaps;
      }
      longest = std::max(longest, len);
      longest_content = std::max(longest_content, content);
      longest_floor = std::max(longest_floor, floor);
    }
    if (M(avail).kind == AvailableSpace::Kind::MaxContent) longest = longest_content;
    if (M(avail).is_definite()) {
      // fit-content: the max-content size within the space, but never below the minimums
      longest = std::max(longest_floor, std::min(longest_content, M(avail).value));
      if (line_count > 1) longest = std::max(longest, M(avail).value);
    }
    inner_main = std::max(0.0f, clamp_opt(longest + pb_main_c, M(b.min_size), M(b.max_size)) - pb_main_c);
  }

  // Flexible lengths, line by line.
  for (uint32_t l = 0; l < line_count; ++l) {
    FlexItem* first = items + lines[l].start;
    const uint32_t len = lines[l].end - lines[l].start;
    if (len == 0) continue;
    const float gaps = main_gap * static_cast<float>(len - 1);
    float used = gaps;
    for (uint32_t k = 0; k < len; ++k) used += first[k].hypo_main + main_sum(first[k].margin);
    const bool growing = used < inner_main;
    if (!growing) {
      for (uint32_t k = 0; k < len; ++k) {
        if (!first[k].min_pending) continue;
        first[k].min_main = automatic_min(first[k]);
        first[k].min_pending = false;
      }
    }
    for (uint32_t k = 0; k < len; ++k) {
      FlexItem& it = first[k];
      it.target_main = it.hypo_main;
      float factor = growing ? it.grow : it.shrink;
      it.frozen = factor == 0.0f || (growing && it.flex_basis > it.hypo_main) ||
                  (!growing && it.flex_basis < it.hypo_main) || std::abs(used - inner_main) < kEpsilon;
    }
    auto free_space = [&] {
      float f = inner_main - gaps;
      for (uint32_t k = 0; k < len; ++k)
        f -= (first[k].frozen ? first[k].target_main : first[k].flex_basis) + main_sum(first[k].margin);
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
        float clamped = std::max(clamp_opt(target, it.min_main, it.max_main), main_sum(it.pb));
        it.violation = clamped - target;
        total_violation += it.violation;
        it.target_main = clamped;
      }
      for (uint32_t k = 0; k < len; ++k) {
        FlexItem& it = first[k];
        if (it.frozen) continue;
        if (std::abs(total_violation) < kEpsilon || (total_violation > 0 && it.violation > 0) ||
            (total_violation < 0 && it.violation < 0))
          it.frozen = true;
      }
    }
  }

  // Hypothetical cross sizes and baselines.
  for (uint32_t k = 0; k < n; ++k) {
    FlexItem& it = items[k];
    std::optional<float> cross = stretched_cross(it);
    if (!cross) {
      OptSize known;
      M(known) = it.target_main;
      Size<AvailableSpace> space;
      M(space) = AvailableSpace::definite(it.target_main);
      C(space) = C(avail);
      Size<float> r = compute(it.node, LayoutInput{RunMode::ComputeSize, known, inner, space});
      cross = C(r);
    }
    it.hypo_cross = std::max(clamp_opt(*cross, C(it.min_size), C(it.max_size)), cross_sum(it.pb));
    if (it.align == AlignItems::Baseline) {
      OptSize known;
      M(known) = it.target_main;
      C(known) = it.hypo_cross;
      Size<AvailableSpace> space{AvailableSpace::definite(*known.width), AvailableSpace::definite(*known.height)};
      compute(it.node, LayoutInput{RunMode::PerformLayout, known, inner, space});
      it.baseline = it.margin.top + first_baseline(it.node, it.hypo_cross);
    }
  }

  // Line cross sizes and the container's inner cross size.
  for (uint32_t l = 0; l < line_count; ++l) {
    FlexLine& line = lines[l];
    if (!wrap && C(inner)) {
      line.cross = *C(inner);
    } else {
      float max_outer = 0, above = 0, below = 0;
      for (uint32_t k = line.start; k < line.end; ++k) {
        const FlexItem& it = items[k];
        float outer = it.hypo_cross + cross_sum(it.margin);
        if (it.align == AlignItems::Baseline) {
          above = std::max(above, it.baseline);
          below = std::max(below, outer - it.baseline);
        } else {
          max_outer = std::max(max_outer, outer);
        }
      }
      line.cross = std::max(max_outer, above + below);
      if (!wrap)
        line.cross = std::max(0.0f, clamp_opt(line.cross + pb_cross_c, C(b.min_size), C(b.max_size)) - pb_cross_c);
    }
    line.max_baseline = 0;
    for (uint32_t k = line.start; k < line.end; ++k)
      if (items[k].align == AlignItems::Baseline) line.max_baseline = std::max(line.max_baseline, items[k].baseline);
  }
  float inner_cross;
  if (C(inner)) {
    inner_cross = *C(inner);
  } else {
    float total = cross_gap * static_cast<float>(line_count - 1);
    for (uint32_t l = 0; l < line_count; ++l) total += lines[l].cross;
    inner_cross = std::max(0.0f, clamp_opt(total + pb_cross_c, C(b.min_size), C(b.max_size)) - pb_cross_c);
  }

  Size<float> outer_size;
  M(outer_size) = inner_main + pb_main_c;
  C(outer_size) = inner_cross + pb_cross_c;
  if (in.mode == RunMode::ComputeSize) {
    flex_lines().release(line_mark);
    flex_items().release(item_mark);
    return outer_size;
  }

  // Stretched lines, then the used cross size of each item.
  const AlignContent align_content = to_flex_relative(s.align_content.value_or(AlignContent::Stretch), wrap_reverse);
  float lines_total = cross_gap * static_cast<float>(line_count - 1);
  for (uint32_t l = 0; l < line_count; ++l) lines_total += lines[l].cross;
  if (wrap && align_content == AlignContent::Stretch && inner_cross > lines_total) {
    float extra = (inner_cross - lines_total) / static_cast<float>(line_count);
    for (uint32_t l = 0; l < line_count; ++l) lines[l].cross += extra;
    lines_total = inner_cross;
  }
  for (uint32_t l = 0; l < line_count; ++l) {
    for (uint32_t k = lines[l].start; k < lines[l].end; ++k) {
      FlexItem& it = items[k];
      if (it.align == AlignItems::Stretch && !C(it.size) && !cs(it.margin_auto) && !ce(it.margin_auto)) {
        float v = clamp_opt(lines[l].cross - cross_sum(it.margin), C(it.min_size), C(it.max_size));
        it.target_cross = std::max(v, cross_sum(it.pb));
      } else {
        it.target_cross = it.hypo_cross;
      }
    }
  }

  // Main-axis alignment.
  const AlignContent justify = to_flex_relative(s.justify_content.value_or(AlignContent::FlexStart), reverse);
  for (uint32_t l = 0; l < line_count; ++l) {
    const FlexLine& line = lines[l];
    const uint32_t len = line.end - line.start;
    if (len == 0) continue;
    float used = main_gap * static_cast<float>(len - 1);
    uint32_t auto_margins = 0;
    for (uint32_t k = line.start; k < line.end; ++k) {
      used += items[k].target_main + main_sum(items[k].margin);
      auto_margins += (ms(items[k].margin_auto) ? 1u : 0u) + (me(items[k].margin_auto) ? 1u : 0u);
    }
    float free = inner_main - used;
    // Auto margins take positive free space first; justify-content aligns what is left.
    float auto_share = 0;
    if (auto_margins > 0 && free > 0) {
      auto_share = free / static_cast<float>(auto_margins);
      free = 0;
    }
    Distribution d = distribute(justify, free, len);
    float cursor = d.leading;
    for (uint32_t k = line.start; k < line.end; ++k) {
      FlexItem& it = items[k];
      float m_start = ms(it.margin_auto) ? auto_share : ms(it.margin);
      float m_end = me(it.margin_auto) ? auto_share : me(it.margin);
      it.offset_main = cursor + m_start;
      cursor = it.offset_main + it.target_main + m_end + main_gap + d.between;
    }
  }

  // Cross-axis alignment inside each line, and the lines inside the container.
  for (uint32_t l = 0; l < line_count; ++l) {
    const FlexLine& line = lines[l];
    for (uint32_t k = line.start; k < line.end; ++k) {
      FlexItem& it = items[k];
      float free = line.cross - it.target_cross - cross_sum(it.margin);
      bool a_start = cs(it.margin_auto), a_end = ce(it.margin_auto);
      float offset = 0;
      if (a_start || a_end) {
        float f = std::max(0.0f, free);
        offset = a_start && a_end ? f / 2 : a_start ? f : 0.0f;
      } else {
        switch (to_flex_relative(it.align, wrap_reverse)) {
          case AlignItems::FlexEnd: offset = free; break;
          case AlignItems::Center: offset = free / 2; break;
          case AlignItems::Baseline: offset = line.max_baseline - it.baseline; break;
          default: break;
        }
      }
      it.offset_cross = offset + cs(it.margin);
    }
  }
  if (wrap) {
    Distribution d = distribute(align_content, inner_cross - lines_total, line_count);
    float cursor = d.leading;
    for (uint32_t l = 0; l < line_count; ++l) {
      lines[l].offset = cursor;
      cursor += lines[l].cross + cross_gap + d.between;
    }
  } else {
    lines[0].offset = 0;
  }

  // Lay out and place every item.
  const OptSize inner_final{outer_size.width - horizontal(pb), outer_size.height - vertical(pb)};
  for (uint32_t l = 0; l < line_count; ++l) {
    for (uint32_t k = lines[l].start; k < lines[l].end; ++k) {
      FlexItem& it = items[k];
      Size<float> sz;
      M(sz) = it.target_main;
      C(sz) = it.target_cross;
      float main_pos = reverse ? M(outer_size) - ms(pb) - it.offset_main - M(sz) : ms(pb) + it.offset_main;
      float cross_l = lines[l].offset + it.offset_cross;
      float cross_pos = wrap_reverse ? C(outer_size) - cs(pb) - cross_l - C(sz) : cs(pb) + cross_l;
      Point<float> pos = is_row ? Point<float>{main_pos, cross_pos} : Point<float>{cross_pos, main_pos};
      Point<float> rel = relative_offset(node(it.node).style, inner_final);
      pos.x += rel.x;
      pos.y += rel.y;
      LayoutInput ci{RunMode::PerformLayout, OptSize{sz.width, sz.height}, inner_final,
                     Size<AvailableSpace>{AvailableSpace::definite(sz.width), AvailableSpace::definite(sz.height)}};
      compute(it.node, ci);
      set_layout(it.node, pos, sz);
    }
  }
  flex_lines().release(line_mark);
  flex_items().release(item_mark);

  // Absolute children.
  const Edges<float> border = resolve_edges(s.border, in.parent_size.width);
  for (uint32_t k = 0; k < nchildren; ++k) {
    uint32_t c = child(ni, k);
    const Style& cst = node(c).style;
    if (cst.position != Position::Absolute || cst.display == Display::None) continue;
    AlignItems self = cst.align_self.value_or(s.align_items.value_or(AlignItems::Stretch));
    AlignContent jc = s.justify_content.value_or(AlignContent::FlexStart);
    AlignItems main_align =
        jc == AlignContent::Center || jc == AlignContent::SpaceAround || jc == AlignContent::SpaceEvenly
            ? AlignItems::Center
        : jc == AlignContent::FlexEnd ? AlignItems::FlexEnd
        : jc == AlignContent::End     ? AlignItems::End
        : jc == AlignContent::Start   ? AlignItems::Start
                                      : AlignItems::FlexStart;
    float a_main = static_align(main_align, reverse);
    float a_cross = static_align(self, wrap_reverse);
    StaticPosition sp;
    sp.origin = {pb.left, pb.top};
    sp.area = {outer_size.width - horizontal(pb), outer_size.height - vertical(pb)};
    sp.align = is_row ? Point<float>{a_main, a_cross} : Point<float>{a_cross, a_main};
    layout_absolute(c, outer_size, border, sp);
  }
  return outer_size;
}

}  // namespace flexlayout::detail
