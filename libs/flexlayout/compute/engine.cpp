/*
 * Finds the border-box size of a node and, in a full layout, settles the boxes below it.
 * Engine::compute first asks the node's cache, then hands over to the leaf, block, flexbox or grid
 * algorithm and stores the answer under the input that produced it. Style lengths become numbers
 * through box_sizes, which the leaf and absolute paths here both start from. Results live in the
 * node records, so order matters: first_baseline reads positions and content boxes that a full
 * layout must have written before.
 */
#include "flexlayout/compute/engine.h"

namespace flexlayout::detail {

// Padding and border resolve against the parent's width on all four sides, as in CSS: a 10% top
// padding in a 300 by 100 parent is 30, not 10. Sizes resolve axis by axis.
ResolvedLengths resolve_lengths(const Style& s, const OptSize& parent_size) {
  ResolvedLengths r;
  r.padding_border = add_edges(resolve_edges(s.padding, parent_size.width), resolve_edges(s.border, parent_size.width));
  // A scrolling axis keeps room for its scrollbar inside the border: a vertical one at the
  // right, a horizontal one at the bottom.
  if (s.overflow.y == Overflow::Scroll) r.padding_border.right += s.scrollbar_width;
  if (s.overflow.x == Overflow::Scroll) r.padding_border.bottom += s.scrollbar_width;
  r.size = resolve_size(s.size, parent_size);
  r.min_size = resolve_size(s.min_size, parent_size);
  r.max_size = resolve_size(s.max_size, parent_size);
  return r;
}

namespace {

BoxSizes box_sizes_from(const ResolvedLengths& r, const Style& s, const LayoutInput& in) {
  BoxSizes b;
  b.padding_border = r.padding_border;
  const OptSize& style_size = r.size;
  b.min_size = r.min_size;
  b.max_size = r.max_size;
  OptSize n;
  // A known dimension is taken as it is, neither clamped here nor floored below, because the
  // caller has already decided it.
  n.width = in.known.width ? in.known.width : clamp_opt(style_size.width, b.min_size.width, b.max_size.width);
  n.height = in.known.height ? in.known.height : clamp_opt(style_size.height, b.min_size.height, b.max_size.height);
  // The ratio fills in a missing axis and never overrides a given one. A width of 100 at ratio 2
  // gives a height of 50, or 40 under a max height of 40; the width then stays 100.
  if (s.aspect_ratio && *s.aspect_ratio > 0.0f) {
    if (n.width && !n.height) n.height = clamp_opt(*n.width / *s.aspect_ratio, b.min_size.height, b.max_size.height);
    else if (n.height && !n.width) n.width = clamp_opt(*n.height * *s.aspect_ratio, b.min_size.width, b.max_size.width);
  }
  // A box can't be smaller than its own padding and border: a width of 10 with 8 + 8 of padding
  // becomes 16.
  if (n.width && !in.known.width) n.width = std::max(*n.width, horizontal(b.padding_border));
  if (n.height && !in.known.height) n.height = std::max(*n.height, vertical(b.padding_border));
  b.node_size = n;
  return b;
}

}  // namespace

BoxSizes box_sizes(const Style& s, const LayoutInput& in) {
  return box_sizes_from(resolve_lengths(s, in.parent_size), s, in);
}

BoxSizes box_sizes(const Node& node, const LayoutInput& in) {
  // Only the style's lengths are reused here; the known dimensions in the input are still applied
  // on each call.
  if (node.fixed_lengths) return box_sizes_from(*node.fixed_lengths, node.style, in);
  return box_sizes(node.style, in);
}

// CacheEntry::matches ignores a changed parent size for a node flagged as free of percentages, so
// a length overlooked here could let an outdated size be reused.
bool uses_percentages(const Style& s) {
  auto d = [](const Dimension& v) { return v.kind == Dimension::Kind::Percent; };
  auto l = [](const LengthPercentage& v) { return v.kind == LengthPercentage::Kind::Percent; };
  auto de = [&](const Edges<Dimension>& e) { return d(e.left) || d(e.right) || d(e.top) || d(e.bottom); };
  auto le = [&](const Edges<LengthPercentage>& e) { return l(e.left) || l(e.right) || l(e.top) || l(e.bottom); };
  return d(s.size.width) || d(s.size.height) || d(s.min_size.width) || d(s.min_size.height) || d(s.max_size.width) ||
         d(s.max_size.height) || d(s.flex_basis) || de(s.margin) || de(s.inset) || le(s.padding) || le(s.border);
}

Size<float> Engine::compute(uint32_t i, const LayoutInput& in) {
  LayoutCache& c = node(i).cache;
  const bool percent = node(i).uses_percentages;
  // A full layout answers a size query as well, but not the reverse: a sizing entry says nothing
  // about where the children went, so it is searched in ComputeSize mode only.
  if (c.has_final && c.final_layout().matches(in, percent)) return c.final_layout().result;
  if (in.mode == RunMode::ComputeSize) {
    for (int k = 0; k < c.size_count; ++k)
      if (c.size(k).matches(in, percent)) return c.size(k).result;
  }

  const Node& n = node(i);
  Size<float> result;
  if (n.style.display == Display::None) {
    if (in.mode == RunMode::PerformLayout) hide(i);
  } else if (n.measured || n.child_count == 0) {
    // A measured node is a leaf even if it has children, and a childless flex or grid container is
    // sized here too.
    result = leaf(i, in);
  } else {
    switch (n.style.display) {
      case Display::Flex: result = flexbox(i, in); break;
      case Display::Grid: result = grid(i, in); break;
      default: result = block(i, in); break;
    }
  }

  LayoutCache& cache = node(i).cache;
  CacheEntry entry{in.known, in.parent_size, in.available, result};
  if (in.mode == RunMode::PerformLayout) {
    // The full layout has a slot of its own, so sizing answers, which overwrite the oldest once
    // eight are held, can't push it out.
    cache.put_final(entry);
  } else {
    cache.put_size(entry);
  }
  return result;
}

Size<float> Engine::leaf(uint32_t i, const LayoutInput& in) {
  const Style& s = node(i).style;
  BoxSizes b = box_sizes(node(i), in);
  float pbw = horizontal(b.padding_border);
  float pbh = vertical(b.padding_border);
  // With both axes settled the content can't change the size, so the measure callback is not
  // called. The content box is still recorded for first_baseline.
  if (b.node_size.width && b.node_size.height) {
    if (in.mode == RunMode::PerformLayout && node(i).measured) {
      node(i).content_top = b.padding_border.top;
      node(i).content_size = {std::max(0.0f, *b.node_size.width - pbw), std::max(0.0f, *b.node_size.height - pbh)};
    }
    return {*b.node_size.width, *b.node_size.height};
  }
  Size<float> content;
  if (node(i).measured && measure_) {
    Edges<float> margin = resolve_margin(s.margin, in.parent_size.width);
    OptSize known = b.inner_size();
    // The offer covers the margin box, so margins, padding and border come off before the content
    // sees it: 300 with margins of 10 + 10 and padding of 5 + 5 leaves 270.
    Size<AvailableSpace> avail{known.width ? AvailableSpace::definite(*known.width)
                                           : space_minus(in.available.width, horizontal(margin) + pbw),
                               known.height ? AvailableSpace::definite(*known.height)
                                            : space_minus(in.available.height, vertical(margin) + pbh)};
    // The maximum has to limit the offer before measuring. Text measured at 270 and then clamped
    // to 190 would report the height of too few lines.
    if (!known.width && avail.width.is_definite() && b.max_size.width)
      avail.width.value = std::min(avail.width.value, std::max(0.0f, *b.max_size.width - pbw));
    content = measure_(NodeId{i, tree_.version_}, known, avail).size;
  }
  float w = b.node_size.width ? *b.node_size.width : b.clamp_width(content.width + pbw);
  float h = b.node_size.height ? *b.node_size.height : b.clamp_height(content.height + pbh);
  // The final box counts, not the measured content: 30 of content in a box held at 100 by its
  // minimum, with 10 of padding, records 90.
  if (in.mode == RunMode::PerformLayout && node(i).measured) {
    node(i).content_top = b.padding_border.top;
    node(i).content_size = {std::max(0.0f, w - pbw), std::max(0.0f, h - pbh)};
  }
  return {w, h};
}

void Engine::hide(uint32_t i) {
  node(i).unrounded = Layout{};
  // Descendants are reset whatever their own display, or they would keep boxes from an earlier
  // layout.
  for (uint32_t k = 0; k < child_count(i); ++k) hide(child(i, k));
}

// The size is settled in stages, each filling only what is still missing: style, opposite insets,
// aspect ratio, shrink-to-fit, then measurement. The child is laid out once with both dimensions
// fixed, and placed last because end insets and alignment need its size.
void Engine::layout_absolute(uint32_t c, Size<float> container, const Edges<float>& border, const StaticPosition& sp) {
  const Style& s = node(c).style;
  float cb_w = std::max(0.0f, container.width - horizontal(border));
  float cb_h = std::max(0.0f, container.height - vertical(border));
  OptSize cb{cb_w, cb_h};
  LayoutInput in;
  in.parent_size = cb;
  in.available = {AvailableSpace::definite(cb_w), AvailableSpace::definite(cb_h)};
  BoxSizes b = box_sizes(node(c), in);
  Edges<float> margin = resolve_margin(s.margin, cb_w);
  std::optional<float> left = s.inset.left.resolve(cb_w);
  std::optional<float> right = s.inset.right.resolve(cb_w);
  std::optional<float> top = s.inset.top.resolve(cb_h);
  std::optional<float> bottom = s.inset.bottom.resolve(cb_h);

  OptSize size = b.node_size;
  if (!size.width && left && right) size.width = b.clamp_width(cb_w - *left - *right - horizontal(margin));
  if (!size.height && top && bottom) size.height = b.clamp_height(cb_h - *top - *bottom - vertical(margin));
  // A second pass, since an axis stretched between insets may now supply the other one.
  size = apply_aspect_ratio(size, s.aspect_ratio);

  in.available = {AvailableSpace::definite(std::max(0.0f, cb_w - left.value_or(0) - right.value_or(0))),
                  AvailableSpace::definite(std::max(0.0f, cb_h - top.value_or(0) - bottom.value_or(0)))};
  // Flex containers and measured leaves already fit their content into the space offered.
  if (!size.width && !node(c).measured && (s.display == Display::Block || s.display == Display::Grid)) {
    LayoutInput probe = in;
    probe.known = size;
    // The offer in `in` includes the child's margins, while the shrunk width is a border-box
    // width, so the margins come off here.
    size.width = shrink_to_fit_width(c, probe, std::max(0.0f, in.available.width.value - horizontal(margin)));
    size = apply_aspect_ratio(size, s.aspect_ratio);
  }
  Size<float> final_size;
  if (size.width && size.height) {
    final_size = {*size.width, *size.height};
  } else {
    in.known = size;
    in.mode = RunMode::ComputeSize;
    Size<float> measured = compute(c, in);
    final_size = {size.width.value_or(measured.width), size.height.value_or(measured.height)};
  }
  in.known = {final_size.width, final_size.height};
  in.mode = RunMode::PerformLayout;
  compute(c, in);

  // Auto margins share what is left between two set insets.
  auto place = [](std::optional<float> start, std::optional<float> end, bool auto_start, bool auto_end, float m_start,
                  float m_end, float cb_size, float size, float border_start, float origin, float area, float align) {
    if (start && end && (auto_start || auto_end)) {
      // Auto margins count as 0 in this sum. With 192 of room, zero insets and a size of 100, 92
      // is free and two auto margins put the box 46 in.
      float free = cb_size - *start - *end - size - m_start - m_end;
      if (auto_start && auto_end) return border_start + *start + free / 2.0f;
      if (auto_start) return border_start + *start + free;
      return border_start + *start + m_start;
    }
    // With both insets set and no auto margin, the start inset wins and the end one no longer
    // affects the position.
    if (start) return border_start + *start + m_start;
    if (end) return border_start + cb_size - *end - m_end - size;
    // Margins take part in the alignment: a size of 40 with a start margin of 10, centred in 100,
    // lands at 0.5 * 50 + 10 = 35 from the origin.
    return origin + align * (area - size - m_start - m_end) + m_start;
  };
  float x = place(left, right, s.margin.left.is_auto(), s.margin.right.is_auto(), margin.left, margin.right, cb_w,
                  final_size.width, border.left, sp.origin.x, sp.area.width, sp.align.x);
  float y = place(top, bottom, s.margin.top.is_auto(), s.margin.bottom.is_auto(), margin.top, margin.bottom, cb_h,
                  final_size.height, border.top, sp.origin.y, sp.area.height, sp.align.y);
  set_layout(c, {x, y}, final_size);
}

// The known width in `in` must be empty, or both probes would just return it. With a max-content
// width of 300 and a min-content width of 80, a space of 200 gives 200 and a space of 50 gives 80.
float Engine::shrink_to_fit_width(uint32_t c, LayoutInput in, float space) {
  in.mode = RunMode::ComputeSize;
  in.available.width = AvailableSpace::max_content();
  const float widest = compute(c, in).width;
  if (widest <= space) return widest;
  in.available.width = AvailableSpace::min_content();
  return std::max(compute(c, in).width, space);
}

float Engine::first_baseline(uint32_t i, float height) {
  if (node(i).measured) {
    if (!measure_) return height;
    // Needs an earlier full layout of this leaf, which is what records content_size and
    // content_top.
    const Size<float> content = node(i).content_size;
    Measurement m = measure_(NodeId{i, tree_.version_}, {content.width, content.height},
                             {AvailableSpace::definite(content.width), AvailableSpace::definite(content.height)});
    return m.first_baseline ? node(i).content_top + *m.first_baseline : height;
  }
  for (uint32_t k = 0; k < child_count(i); ++k) {
    uint32_t c = child(i, k);
    const Style& s = node(c).style;
    if (s.position == Position::Absolute || s.display == Display::None) continue;
    const Layout& l = node(c).unrounded;
    // The first in-flow child decides alone, even without a baseline of its own: an empty box 20
    // high at y = 8 puts it at 28.
    return l.location.y + first_baseline(c, l.size.height);
  }
  return height;
}

}  // namespace flexlayout::detail
