// The grid subset: explicit templates of equal flexible tracks, repeat(n, minmax(0, 1fr)) or
// repeat(n, minmax(min-content, 1fr)), implicit auto tracks beyond them, line and span placement
// with sparse row-major auto placement, track alignment (justify-content and align-content on
// the grid; normal and stretch let auto tracks take the free space), and item alignment inside
// grid areas (stretch by default), within the items' minimum and maximum sizes.
#include <limits>
#include <vector>

#include "flexlayout/compute/engine.h"

namespace flexlayout::detail {

namespace {

struct Span {
  std::optional<int> start;  // 0-based track index, when placed
  int span = 1;
};

// Resolves a start/end pair against an explicit grid of `explicit_tracks` tracks.
Span resolve_lines(const GridLine& g, int explicit_tracks) {
  auto line_index = [&](int16_t v) -> std::optional<int> {
    if (v > 0) return v - 1;
    if (v < 0) return std::max(0, explicit_tracks + 1 + v);
    return std::nullopt;  // line 0 does not exist
  };
  std::optional<int> start, end;
  int span = 1;
  if (g.start.kind == GridPlacement::Kind::Line) start = line_index(g.start.value);
  if (g.end.kind == GridPlacement::Kind::Line) end = line_index(g.end.value);
  if (start && end) {
    if (*end < *start) std::swap(start, end);
    return {start, std::max(1, *end - *start)};
  }
  if (start) {
    if (g.end.kind == GridPlacement::Kind::Span) span = std::max<int>(1, g.end.value);
    return {start, span};
  }
  if (end) {
    if (g.start.kind == GridPlacement::Kind::Span) span = std::max<int>(1, g.start.value);
    return {std::max(0, *end - span), span};
  }
  if (g.start.kind == GridPlacement::Kind::Span) span = std::max<int>(1, g.start.value);
  else if (g.end.kind == GridPlacement::Kind::Span) span = std::max<int>(1, g.end.value);
  return {std::nullopt, span};
}

struct GridItem {
  uint32_t node = 0;
  Span col, row;
  Edges<float> margin;
  OptSize size, min_size, max_size;
  float min_w = 0, max_w = 0;  // min- and max-content contributions to column sizing

  float clamp_width(float w) const { return clamp_opt(w, min_size.width, max_size.width); }
  float clamp_height(float h) const { return clamp_opt(h, min_size.height, max_size.height); }
};

struct Track {
  enum class Kind : uint8_t { FlexZero, FlexMinContent, Auto };
  Kind kind = Kind::Auto;
  float base = 0;
  float limit = 0;  // growth limit of auto tracks
  float offset = 0;
};

class Occupancy {
 public:
  explicit Occupancy(int cols) : cols_(cols) {}
  bool free(int row, int col, int rows, int cols) const {
    if (col + cols > cols_) return false;
    for (int r = row; r < row + rows; ++r)
      for (int c = col; c < col + cols; ++c)
        if (r < rows_ && cells_[static_cast<std::size_t>(r * cols_ + c)]) return false;
    return true;
  }
  void mark(int row, int col, int rows, int cols) {
    if (row + rows > rows_) {
      rows_ = row + rows;
      cells_.resize(static_cast<std::size_t>(rows_ * cols_), 0);
    }
    for (int r = row; r < row + rows; ++r)
      for (int c = col; c < col + cols; ++c) cells_[static_cast<std::size_t>(r * cols_ + c)] = 1;
  }

 private:
  int cols_;
  int rows_ = 0;
  std::vector<uint8_t> cells_;
};

// The size of `span` tracks from `start` while sizing the tracks: their bases and the gaps.
float span_size(const std::vector<Track>& t, int start, int span, float gap) {
  float v = gap * static_cast<float>(span - 1);
  for (int i = start; i < start + span; ++i) v += t[static_cast<std::size_t>(i)].base;
  return v;
}

// Sizes one axis: intrinsic bases from the contributions, auto tracks grown, then the
// flexible tracks expanded into the free space (or to their content when there is none).
// Once sized and aligned, the tracks' offsets hold the distributed space as well.
float area_size(const std::vector<Track>& t, int start, int span) {
  const Track& last = t[static_cast<std::size_t>(start + span - 1)];
  return last.offset + last.base - t[static_cast<std::size_t>(start)].offset;
}

// Whether the content-distribution value lets auto tracks take the free space.
bool stretches_auto_tracks(std::optional<AlignContent> a) { return !a || *a == AlignContent::Stretch; }

void size_tracks(std::vector<Track>& tracks, std::optional<float> space, AvailableSpace avail, float gap,
                 const std::vector<std::pair<Span, Size<float>>>& contributions, bool stretch_auto) {
  // contributions: the item's placement on this axis and its min- (width) and max- (height)
  // content contributions.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [sp, c] : contributions) {
      bool single = sp.span == 1;
      if ((pass == 0) != single) continue;
      int intrinsic = 0;
      for (int i = *sp.start; i < *sp.start + sp.span; ++i)
        if (tracks[static_cast<std::size_t>(i)].kind != Track::Kind::FlexZero) ++intrinsic;
      if (intrinsic == 0) continue;
      float have = span_size(tracks, *sp.start, sp.span, gap);
      float extra = c.width - have;
      float have_limit = gap * static_cast<float>(sp.span - 1);
      for (int i = *sp.start; i < *sp.start + sp.span; ++i) {
        const Track& t = tracks[static_cast<std::size_t>(i)];
        have_limit += t.kind == Track::Kind::Auto ? std::max(t.limit, t.base) : t.base;
      }
      float extra_limit = c.height - have_limit;
      for (int i = *sp.start; i < *sp.start + sp.span; ++i) {
        Track& t = tracks[static_cast<std::size_t>(i)];
        if (t.kind == Track::Kind::FlexZero) continue;
        if (t.kind == Track::Kind::Auto && extra_limit > 0)
          t.limit = std::max(t.limit, t.base) + extra_limit / static_cast<float>(intrinsic);
        if (extra > 0) t.base += extra / static_cast<float>(intrinsic);
      }
    }
  }
  for (Track& t : tracks) t.limit = std::max(t.limit, t.base);
  const float gaps = tracks.empty() ? 0.0f : gap * static_cast<float>(tracks.size() - 1);

  // Auto tracks up to their growth limits.
  if (space) {
    float used = gaps;
    for (const Track& t : tracks) used += t.base;
    float free = *space - used;
    while (free > 1e-4f) {
      int growable = 0;
      for (const Track& t : tracks) growable += t.kind == Track::Kind::Auto && t.limit > t.base;
      if (growable == 0) break;
      float share = free / static_cast<float>(growable);
      for (Track& t : tracks) {
        if (t.kind != Track::Kind::Auto || t.limit <= t.base) continue;
        float add = std::min(share, t.limit - t.base);
        t.base += add;
        free -= add;
      }
    }
  } else if (avail.kind == AvailableSpace::Kind::MaxContent) {
    for (Track& t : tracks)
      if (t.kind == Track::Kind::Auto) t.base = t.limit;
  }

  // Flexible tracks.
  int flexible = 0;
  for (const Track& t : tracks) flexible += t.kind != Track::Kind::Auto;
  if (flexible > 0) {
    float fr = 0;
    if (space) {
      // Tracks whose base exceeds the fraction keep their base and leave the rest to the others.
      std::vector<bool> inflexible(tracks.size(), false);
      for (std::size_t round = 0; round <= tracks.size(); ++round) {
        float leftover = *space - gaps;
        int count = 0;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
          if (tracks[i].kind == Track::Kind::Auto || inflexible[i]) leftover -= tracks[i].base;
          else ++count;
        }
        fr = count > 0 ? std::max(0.0f, leftover / static_cast<float>(count)) : 0.0f;
        bool changed = false;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
          if (tracks[i].kind != Track::Kind::Auto && !inflexible[i] && tracks[i].base > fr) {
            inflexible[i] = true;
            changed = true;
          }
        }
        if (!changed) break;
      }
    } else if (avail.kind == AvailableSpace::Kind::MaxContent) {
      for (const Track& t : tracks)
        if (t.kind != Track::Kind::Auto) fr = std::max(fr, t.base);
      for (const auto& [sp, c] : contributions) {
        int flex_count = 0;
        float fixed = gap * static_cast<float>(sp.span - 1);
        for (int i = *sp.start; i < *sp.start + sp.span; ++i) {
          const Track& t = tracks[static_cast<std::size_t>(i)];
          if (t.kind == Track::Kind::Auto) fixed += t.base;
          else ++flex_count;
        }
        if (flex_count > 0) fr = std::max(fr, (c.height - fixed) / static_cast<float>(flex_count));
      }
    }
    for (Track& t : tracks)
      if (t.kind != Track::Kind::Auto) t.base = std::max(t.base, fr);
  }  // Auto tracks share what is still free.
  if (space && stretch_auto) {
    float used = gaps;
    int autos = 0;
    for (const Track& t : tracks) {
      used += t.base;
      autos += t.kind == Track::Kind::Auto;
    }
    if (autos > 0 && *space > used)
      for (Track& t : tracks)
        if (t.kind == Track::Kind::Auto) t.base += (*space - used) / static_cast<float>(autos);
  }
  float offset = 0;
  for (Track& t : tracks) {
    t.offset = offset;
    offset += t.base + gap;
  }
}

float track_total(const std::vector<Track>& t, float gap) {
  if (t.empty()) return 0;
  return span_size(t, 0, static_cast<int>(t.size()), gap);
}

// Moves the tracks by the content-distribution value over the free space of their axis. The
// distributed values fall back to start when nothing is free; normal and stretch move nothing
// (auto tracks have taken the space already).
void align_tracks(std::vector<Track>& tracks, float free, std::optional<AlignContent> align) {
  if (tracks.empty() || !align) return;
  const auto n = static_cast<float>(tracks.size());
  float leading = 0, between = 0;
  switch (*align) {
    case AlignContent::End:
    case AlignContent::FlexEnd: leading = free; break;
    case AlignContent::Center: leading = free / 2; break;
    case AlignContent::SpaceBetween:
      if (free > 0 && tracks.size() > 1) between = free / (n - 1);
      break;
    case AlignContent::SpaceAround:
      if (free > 0) {
        between = free / n;
        leading = between / 2;
      }
      break;
    case AlignContent::SpaceEvenly:
      if (free > 0) leading = between = free / (n + 1);
      break;
    default: return;
  }
  for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i].offset += leading + between * static_cast<float>(i);
}

// One grid layout: the container, its items and its tracks.
struct GridContext {
  Engine& engine;
  uint32_t node;
  const LayoutInput& in;
  const Style& style;
  BoxSizes box;
  Edges<float> pb;
  std::optional<float> width;  // the border-box width, when known before the tracks
  std::optional<float> inner_w, inner_h;
  float col_gap = 0, row_gap = 0;
  int explicit_cols = 0, explicit_rows = 0;
  int cols = 1, rows = 0;
  std::vector<GridItem> items;
  std::vector<Track> col_tracks, row_tracks;

  GridContext(Engine& e, uint32_t ni, const LayoutInput& input)
      : engine(e),
        node(ni),
        in(input),
        style(e.node(ni).style),
        box(box_sizes(e.node(ni), input)),
        pb(box.padding_border) {}

  AlignItems justify(const Style& item) const {
    return item.justify_self.value_or(style.justify_items.value_or(AlignItems::Stretch));
  }
  AlignItems align(const Style& item) const {
    return item.align_self.value_or(style.align_items.value_or(AlignItems::Stretch));
  }

  // The width an item takes in its column area: its own, the area's when stretched, else its
  // max-content width within the area.  // Always within its minimum and maximum.
  float item_width(const GridItem& it) const {
    if (it.size.width) return it.clamp_width(*it.size.width);
    float stretched = std::max(0.0f, area_size(col_tracks, *it.col.start, it.col.span) - horizontal(it.margin));
    if (justify(engine.node(it.node).style) == AlignItems::Stretch) return it.clamp_width(stretched);
    return it.clamp_width(std::min(it.max_w - horizontal(it.margin), stretched));
  }
};

// Resolves the container's own box: its width where known, its content box and its gaps.
void resolve_grid_box(GridContext& cx) {
  const Edges<float> own_margin = resolve_margin(cx.style.margin, cx.in.parent_size.width);
  cx.width = cx.box.node_size.width;
  if (!cx.width && cx.in.available.width.is_definite())
    cx.width = cx.box.clamp_width(cx.in.available.width.value - horizontal(own_margin));
  cx.inner_w = opt_sub(cx.width, horizontal(cx.pb));
  cx.inner_h = opt_sub(cx.box.node_size.height, vertical(cx.pb));
  if (cx.inner_w) cx.inner_w = std::max(0.0f, *cx.inner_w);
  if (cx.inner_h) cx.inner_h = std::max(0.0f, *cx.inner_h);
  cx.col_gap = cx.style.gap.width.resolve(cx.inner_w);
  cx.row_gap = cx.style.gap.height.resolve(cx.inner_h);
  cx.explicit_cols = cx.style.grid_template_columns.count;
  cx.explicit_rows = cx.style.grid_template_rows.count;
}

// Collects the in-flow children with their resolved lines, and widens the grid to every
// column an item names; hidden children are laid out as hidden.
void collect_grid_items(GridContext& cx) {
  cx.cols = std::max(1, cx.explicit_cols);
  cx.engine.for_each_in_flow_child(cx.node, cx.in.mode, [&](uint32_t c) {
    const Style& cs = cx.engine.node(c).style;
    GridItem it;
    it.node = c;
    it.col = resolve_lines(cs.grid_column, cx.explicit_cols);
    it.row = resolve_lines(cs.grid_row, cx.explicit_rows);
    cx.cols = std::max(cx.cols, it.col.start ? *it.col.start + it.col.span : it.col.span);
    cx.items.push_back(it);
  });
}

// Places the items: fully placed ones first, then those locked to a row, then the rest by
// sparse row-major auto placement.
void place_grid_items(GridContext& cx) {
  Occupancy occupied(cx.cols);
  for (GridItem& it : cx.items)
    if (it.col.start && it.row.start) occupied.mark(*it.row.start, *it.col.start, it.row.span, it.col.span);
  for (GridItem& it : cx.items) {
    if (it.col.start || !it.row.start) continue;
    // A row with no room left takes the item at its first column, over what is there.
    int c = 0;
    while (c + it.col.span <= cx.cols && !occupied.free(*it.row.start, c, it.row.span, it.col.span)) ++c;
    if (c + it.col.span > cx.cols) c = 0;
    it.col.start = c;
    occupied.mark(*it.row.start, c, it.row.span, it.col.span);
  }
  int cursor_r = 0, cursor_c = 0;
  for (GridItem& it : cx.items) {
    if (it.row.start) continue;
    if (it.col.start) {
      if (*it.col.start < cursor_c) ++cursor_r;
      cursor_c = *it.col.start;
      while (!occupied.free(cursor_r, cursor_c, it.row.span, it.col.span)) ++cursor_r;
    } else {
      while (!occupied.free(cursor_r, cursor_c, it.row.span, it.col.span)) {
        if (++cursor_c + it.col.span > cx.cols) {
          cursor_c = 0;
          ++cursor_r;
        }
      }
      it.col.start = cursor_c;
    }
    it.row.start = cursor_r;
    occupied.mark(cursor_r, cursor_c, it.row.span, it.col.span);
    cursor_c += it.col.span;
  }
  cx.rows = std::max(0, cx.explicit_rows);
  for (const GridItem& it : cx.items) cx.rows = std::max(cx.rows, *it.row.start + it.row.span);
}

// The explicit tracks of a template, then implicit auto tracks up to `count`.
std::vector<Track> make_tracks(int count, int explicit_count, GridTemplate::Min min) {
  std::vector<Track> t(static_cast<std::size_t>(count));
  for (int i = 0; i < count && i < explicit_count; ++i)
    t[static_cast<std::size_t>(i)].kind =
        min == GridTemplate::Min::MinContent ? Track::Kind::FlexMinContent : Track::Kind::FlexZero;
  return t;
}

// Sizes the columns from the items' min- and max-content widths.
void size_columns(GridContext& cx) {
  cx.col_tracks = make_tracks(cx.cols, cx.explicit_cols, cx.style.grid_template_columns.min);
  std::vector<std::pair<Span, Size<float>>> contributions;
  contributions.reserve(cx.items.size());
  for (GridItem& it : cx.items) {
    const Style& cs = cx.engine.node(it.node).style;
    it.margin = resolve_margin(cs.margin, cx.inner_w);
    it.size = apply_aspect_ratio(resolve_size(cs.size, OptSize{cx.inner_w, cx.inner_h}), cs.aspect_ratio);
    it.min_size = resolve_size(cs.min_size, OptSize{cx.inner_w, cx.inner_h});
    it.max_size = resolve_size(cs.max_size, OptSize{cx.inner_w, cx.inner_h});
    float mw = horizontal(it.margin);
    if (it.size.width) {
      it.min_w = it.max_w = it.clamp_width(*it.size.width) + mw;
    } else {
      LayoutInput ci{RunMode::ComputeSize,
                     OptSize{std::nullopt, it.size.height},
                     OptSize{cx.inner_w, cx.inner_h},
                     {AvailableSpace::min_content(), AvailableSpace::max_content()}};
      it.min_w = cx.engine.compute(it.node, ci).width + mw;
      ci.available.width = AvailableSpace::max_content();
      it.max_w = cx.engine.compute(it.node, ci).width + mw;
    }
    contributions.push_back({it.col, {it.min_w, it.max_w}});
  }
  size_tracks(cx.col_tracks, cx.inner_w, cx.in.available.width, cx.col_gap, contributions,
              stretches_auto_tracks(cx.style.justify_content));
}

// Sizes the rows from the items' heights at their column widths.
void size_rows(GridContext& cx) {
  cx.row_tracks = make_tracks(cx.rows, cx.explicit_rows, cx.style.grid_template_rows.min);
  std::vector<std::pair<Span, Size<float>>> contributions;
  contributions.reserve(cx.items.size());
  for (const GridItem& it : cx.items) {
    float h;
    if (it.size.height) {
      h = it.clamp_height(*it.size.height);
    } else {
      float w = cx.item_width(it);
      LayoutInput ci{RunMode::ComputeSize,
                     OptSize{w, std::nullopt},
                     OptSize{cx.inner_w, cx.inner_h},
                     {AvailableSpace::definite(w), AvailableSpace::max_content()}};
      h = cx.engine.compute(it.node, ci).height;
    }
    h += vertical(it.margin);
    contributions.push_back({it.row, {h, h}});
  }
  size_tracks(cx.row_tracks, cx.inner_h, cx.inner_h ? AvailableSpace::definite(*cx.inner_h) : cx.in.available.height,
              cx.row_gap, contributions, stretches_auto_tracks(cx.style.align_content));
}

float self_offset(AlignItems a, float free) {
  switch (a) {
    case AlignItems::End:
    case AlignItems::FlexEnd: return free;
    case AlignItems::Center: return free / 2;
    default: return 0.0f;
  }
}

// Lays out every item in its grid area, aligned by justify-self and align-self.
void layout_grid_items(GridContext& cx, Size<float> outer) {
  const OptSize inner_final{outer.width - horizontal(cx.pb), outer.height - vertical(cx.pb)};
  for (const GridItem& it : cx.items) {
    const Style& cs = cx.engine.node(it.node).style;
    float area_x = cx.col_tracks[static_cast<std::size_t>(*it.col.start)].offset;
    float area_y = cx.row_tracks[static_cast<std::size_t>(*it.row.start)].offset;
    float area_w = area_size(cx.col_tracks, *it.col.start, it.col.span);
    float area_h = area_size(cx.row_tracks, *it.row.start, it.row.span);
    float w = cx.item_width(it);
    AlignItems a = cx.align(cs);
    float h;
    if (it.size.height) {
      h = it.clamp_height(*it.size.height);
    } else if (a == AlignItems::Stretch) {
      h = it.clamp_height(std::max(0.0f, area_h - vertical(it.margin)));
    } else {
      LayoutInput ci{RunMode::ComputeSize,
                     OptSize{w, std::nullopt},
                     inner_final,
                     {AvailableSpace::definite(w), AvailableSpace::definite(area_h)}};
      h = it.clamp_height(cx.engine.compute(it.node, ci).height);
    }
    float x = area_x + it.margin.left + self_offset(cx.justify(cs), area_w - w - horizontal(it.margin));
    float y = area_y + it.margin.top + self_offset(a, area_h - h - vertical(it.margin));
    LayoutInput ci{
        RunMode::PerformLayout, OptSize{w, h}, inner_final, {AvailableSpace::definite(w), AvailableSpace::definite(h)}};
    cx.engine.compute(it.node, ci);
    Point<float> rel = relative_offset(cs, inner_final);
    cx.engine.set_layout(it.node, {cx.pb.left + x + rel.x, cx.pb.top + y + rel.y}, {w, h});
  }
}

void layout_absolute_children(GridContext& cx, Size<float> outer) {
  const Edges<float> border = resolve_edges(cx.style.border, cx.in.parent_size.width);
  for (uint32_t k = 0; k < cx.engine.child_count(cx.node); ++k) {
    uint32_t c = cx.engine.child(cx.node, k);
    const Style& cs = cx.engine.node(c).style;
    if (cs.position != Position::Absolute || cs.display == Display::None) continue;
    cx.engine.layout_absolute(c, outer, border, Engine::StaticPosition{{cx.pb.left, cx.pb.top}, {0, 0}, {0, 0}});
  }
}

}  // namespace

Size<float> Engine::grid(uint32_t ni, const LayoutInput& in) {
  GridContext cx(*this, ni, in);
  if (in.mode == RunMode::ComputeSize && cx.box.node_size.width && cx.box.node_size.height)
    return {*cx.box.node_size.width, *cx.box.node_size.height};
  resolve_grid_box(cx);
  collect_grid_items(cx);
  place_grid_items(cx);
  size_columns(cx);
  const float content_w = track_total(cx.col_tracks, cx.col_gap);
  const float outer_w = cx.width ? *cx.width : cx.box.clamp_width(content_w + horizontal(cx.pb));
  align_tracks(cx.col_tracks, outer_w - horizontal(cx.pb) - content_w, cx.style.justify_content);
  size_rows(cx);
  const float content_h = track_total(cx.row_tracks, cx.row_gap);
  const float outer_h =
      cx.box.node_size.height ? *cx.box.node_size.height : cx.box.clamp_height(content_h + vertical(cx.pb));
  align_tracks(cx.row_tracks, outer_h - vertical(cx.pb) - content_h, cx.style.align_content);
  const Size<float> outer{outer_w, outer_h};
  if (in.mode == RunMode::ComputeSize) return outer;
  layout_grid_items(cx, outer);
  layout_absolute_children(cx, outer);
  return outer;
}

}  // namespace flexlayout::detail
