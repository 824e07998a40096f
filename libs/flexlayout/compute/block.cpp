// Block layout: in-flow children stacked top to bottom, each as wide as the container unless it
// sets its own width (auto side margins then centre or push it), with adjoining vertical margins
// of siblings collapsed. Margins do not collapse through the container's own edges.
#include "flexlayout/compute/engine.h"

namespace flexlayout::detail {

namespace {

// Equal signs keep the margin furthest from zero, mixed signs add up: (10, 20) gives 20, (-10,
// -20) gives -20, (20, -5) gives 15.
float collapse(float a, float b) {
  if (a >= 0 && b >= 0) return std::max(a, b);
  if (a < 0 && b < 0) return std::min(a, b);
  return a + b;
}

}  // namespace

// Settles the width first, since the children's sizes and margins resolve against it, then stacks
// the children and takes the height from where the stack ends. Absolute children wait for the last
// loop, which needs the outer size. A ComputeSize run measures children but places none.
Size<float> Engine::block(uint32_t ni, const LayoutInput& in) {
  const Style& s = node(ni).style;
  BoxSizes b = box_sizes(node(ni), in);
  if (in.mode == RunMode::ComputeSize && b.node_size.width && b.node_size.height)
    return {*b.node_size.width, *b.node_size.height};
  const Edges<float> pb = b.padding_border;
  const float pbw = horizontal(pb), pbh = vertical(pb);
  const Edges<float> own_margin = resolve_margin(s.margin, in.parent_size.width);

  // A block fills the definite width it is offered; otherwise it shrinks to its content.
  std::optional<float> width = b.node_size.width;
  if (!width && in.available.width.is_definite())
    width = b.clamp_width(in.available.width.value - horizontal(own_margin));
  const uint32_t nchildren = child_count(ni);
  if (!width) {
    float widest = 0;
    for (uint32_t k = 0; k < nchildren; ++k) {
      uint32_t c = child(ni, k);
      const Style& cs = node(c).style;
      if (cs.display == Display::None || cs.position == Position::Absolute) continue;
      // The container's width is still being worked out here, so there is no base to resolve the
      // margins against.
      Edges<float> m = resolve_margin(cs.margin, std::nullopt);
      LayoutInput ci{RunMode::ComputeSize, {}, {}, {in.available.width, AvailableSpace::max_content()}};
      widest = std::max(widest, compute(c, ci).width + horizontal(m));
    }
    width = b.clamp_width(widest + pbw);
  }
  const float inner_w = std::max(0.0f, *width - pbw);
  const std::optional<float> inner_h = opt_sub(b.node_size.height, pbh);
  const OptSize inner{inner_w, inner_h};

  // Written and read for absolute children only; the other entries are not used.
  ScratchSpan<float> static_y(floats(), nchildren);
  // y is the bottom of the last in-flow child, measured from the content top. pending is that
  // child's bottom margin, held back until the next top margin is known.
  float y = 0, pending = 0;
  bool first = true;
  for (uint32_t k = 0; k < nchildren; ++k) {
    uint32_t c = child(ni, k);
    const Style& cs = node(c).style;
    if (cs.display == Display::None) {
      if (in.mode == RunMode::PerformLayout) hide(c);
      continue;
    }
    if (cs.position == Position::Absolute) {
      // Leaves y and pending alone, so the siblings on either side collapse their margins as if
      // this child were absent.
      static_y[k] = pb.top + y + pending;
      continue;
    }
    Edges<float> m = resolve_margin(cs.margin, inner_w);
    Edges<float> cpb = add_edges(resolve_edges(cs.padding, inner_w), resolve_edges(cs.border, inner_w));
    OptSize size = apply_aspect_ratio(resolve_size(cs.size, inner), cs.aspect_ratio);
    OptSize min = resolve_size(cs.min_size, inner), max = resolve_size(cs.max_size, inner);
    float x_offset = m.left;
    float w;
    if (size.width) {
      w = std::max(clamp_opt(*size.width, min.width, max.width), horizontal(cpb));
      float free = inner_w - w - horizontal(m);
      bool auto_l = cs.margin.left.is_auto(), auto_r = cs.margin.right.is_auto();
      // Free space of 200 becomes an offset of 100 with both sides auto, or 200 with only the
      // left. A child too wide makes free negative, and the floor keeps it at offset 0.
      if (auto_l && auto_r) x_offset = std::max(0.0f, free) / 2;
      else if (auto_l) x_offset = std::max(0.0f, free);
    } else {
      w = std::max(clamp_opt(inner_w - horizontal(m), min.width, max.width), horizontal(cpb));
    }
    LayoutInput ci{
        RunMode::ComputeSize,
        OptSize{w, size.height},
        inner,
        {AvailableSpace::definite(inner_w), inner_h ? AvailableSpace::definite(*inner_h) : in.available.height}};
    float h =
        size.height ? std::max(clamp_opt(*size.height, min.height, max.height), vertical(cpb)) : compute(c, ci).height;
    // After a child ending at 20 with a bottom margin of 10, a top margin of 15 puts the next one
    // at 20 + 15 = 35, not 45.
    y += first ? m.top : collapse(pending, m.top);
    first = false;
    if (in.mode == RunMode::PerformLayout) {
      ci.mode = RunMode::PerformLayout;
      ci.known = {w, h};
      compute(c, ci);
      // Shifts only the placed box; y does not include it, so later siblings stay put.
      Point<float> rel = relative_offset(cs, inner);
      set_layout(c, {pb.left + x_offset + rel.x, pb.top + y + rel.y}, {w, h});
    }
    y += h;
    pending = m.bottom;
  }
  // The last bottom margin has no sibling to collapse with and counts in full.
  const float content_h = y + pending;
  const float height = b.node_size.height ? *b.node_size.height : b.clamp_height(content_h + pbh);
  const Size<float> outer{*width, height};
  if (in.mode == RunMode::PerformLayout) {
    const Edges<float> border = resolve_edges(s.border, in.parent_size.width);
    for (uint32_t k = 0; k < nchildren; ++k) {
      uint32_t c = child(ni, k);
      const Style& cs = node(c).style;
      if (cs.position != Position::Absolute || cs.display == Display::None) continue;
      layout_absolute(c, outer, border, StaticPosition{{pb.left, static_y[k]}, {0, 0}, {0, 0}});
    }
  }
  return outer;
}

}  // namespace flexlayout::detail
