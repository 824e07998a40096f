// A top-to-bottom sweep over the path's edges. The edges that cross the sweep line, ordered by
// x, bound regions whose winding number decides whether they are inside. A region lives from
// the row where its two edges became neighbours (with its winding) to the row where that
// changes: only the regions next to a vertex or a crossing change there, so the output grows
// with the number of vertices and crossings, not with the area. Each region that closes is one
// trapezoid, two triangles. Crossings between neighbours are found as they become neighbours
// and split both edges there, so that the order of the active edges holds between rows.
//
// The sweep runs along the axis in which the outlines turn back fewer times (left to right over
// transposed coordinates when that is x): the edges crossing the sweep line are at most about
// that many, so an area chart, which turns back in y at every wave but in x only at its two
// ends, keeps two or three edges active instead of hundreds.
#include "tessellator/fill/fill.h"

#include "tessellator/fill/monotone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>

namespace tessellator {

namespace {

struct Edge {
  Edge(Point a, Point b, int w) : top(a), bottom(b), winding(w), dxdy((b.x - a.x) / (b.y - a.y)) {}

  Point top;     // smaller y
  Point bottom;  // larger y
  int winding;   // +1 when the contour runs downwards
  float dxdy;    // of the line through top, which a split does not move
  bool done = false;

  // Exact at both ends, so that edges meeting at a vertex or a crossing meet there exactly.
  float x_at(float y) const {
    if (y <= top.y) return top.x;
    if (y >= bottom.y) return bottom.x;
    return top.x + (y - top.y) * dxdy;
  }
};

// An edge crossing the sweep line, with the region to its right.
struct ActiveEdge {
  uint32_t edge;
  int winding_after;  // of the region to its right
  float region_top;   // where that region began
};

// A region between two neighbouring active edges as it stood before a row changed it.
struct OldRegion {
  uint32_t left, right;
  int winding;
  float top;
  bool kept = false;
};

struct RowEvent {
  float y;
  uint32_t edge;
  friend bool operator>(const RowEvent& a, const RowEvent& b) { return a.y > b.y; }
};
using EventQueue = std::priority_queue<RowEvent, std::vector<RowEvent>, std::greater<>>;

// The edges' indices by the y of their tops (ties in index order): a radix sort over keys that
// order as the floats do, three passes of 11 bits, linear in the edges.
std::vector<uint32_t> sorted_by_top(const std::vector<Edge>& edges) {
  std::vector<uint64_t> keys(edges.size()), scratch(edges.size());
  for (uint32_t i = 0; i < edges.size(); ++i) {
    uint32_t bits;
    std::memcpy(&bits, &edges[i].top.y, 4);
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    keys[i] = (uint64_t{bits} << 32) | i;
  }
  for (int shift = 32; shift < 64; shift += 11) {
    std::array<uint32_t, 2049> counts{};
    for (uint64_t key : keys) ++counts[((key >> shift) & 0x7FF) + 1];
    for (std::size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
    for (uint64_t key : keys) scratch[counts[(key >> shift) & 0x7FF]++] = key;
    keys.swap(scratch);
  }
  std::vector<uint32_t> order(edges.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<uint32_t>(keys[i]);
  return order;
}

class Sweep {
 public:
  // `transposed`: the edges' x and y are swapped, and so are the output's.
  Sweep(std::vector<Edge> edges, FillRule rule, bool transposed, detail::GeometryBuilder& out)
      : edges_(std::move(edges)), rule_(rule), transposed_(transposed), out_(out) {
    by_top_ = sorted_by_top(edges_);
  }

  void run() {
    while (true) {
      float y = next_row();
      if (y == kNoRow) break;
      row(y);
    }
  }

 private:
  static constexpr float kNoRow = std::numeric_limits<float>::infinity();

  bool inside(int winding) const { return rule_ == FillRule::NonZero ? winding != 0 : (winding & 1) != 0; }

  float next_row() {
    while (!ends_.empty() && (edges_[ends_.top().edge].done || edges_[ends_.top().edge].bottom.y != ends_.top().y))
      ends_.pop();  // left behind by a split
    float y = kNoRow;
    if (next_top_ < by_top_.size()) y = edges_[by_top_[next_top_]].top.y;
    if (!split_starts_.empty()) y = std::min(y, split_starts_.top().y);
    if (!ends_.empty()) y = std::min(y, ends_.top().y);
    return y;
  }

  // Orders edges along the sweep line at `y`; edges through one point by where they go below it.
  bool before(uint32_t a, uint32_t b, float y) const {
    float xa = edges_[a].x_at(y), xb = edges_[b].x_at(y);
    if (xa != xb) return xa < xb;
    return edges_[a].dxdy < edges_[b].dxdy;
  }

  // The position of an active edge that ends at `y`: near where its bottom sorts.
  std::size_t position_of(uint32_t edge, float y) const {
    float x = edges_[edge].bottom.x;
    auto at = std::lower_bound(active_.begin(), active_.end(), x,
                               [&](const ActiveEdge& a, float v) { return edges_[a.edge].x_at(y) < v; });
    const std::size_t p = static_cast<std::size_t>(at - active_.begin());
    for (std::size_t d = 0; d < active_.size(); ++d) {
      if (p + d < active_.size() && active_[p + d].edge == edge) return p + d;
      if (d > 0 && d <= p && active_[p - d].edge == edge) return p - d;
    }
    return active_.size();
  }

  void row(float y) {
    // The edges that end and begin here, and the stretch of the active list they touch.
    std::size_t lo = active_.size(), hi = 0;
    ending_.clear();
    while (!ends_.empty() && ends_.top().y == y) {
      uint32_t e = ends_.top().edge;
      ends_.pop();
      if (edges_[e].done || edges_[e].bottom.y != y) continue;
      edges_[e].done = true;
      std::size_t p = position_of(e, y);
      if (p == active_.size()) continue;
      ending_.push_back(e);
      lo = std::min(lo, p);
      hi = std::max(hi, p + 1);
    }
    starting_.clear();
    while (next_top_ < by_top_.size() && edges_[by_top_[next_top_]].top.y == y)
      starting_.push_back(by_top_[next_top_++]);
    while (!split_starts_.empty() && split_starts_.top().y == y) {
      starting_.push_back(split_starts_.top().edge);
      split_starts_.pop();
    }
    // A starting edge goes among the edges that pass its top; where among them is for the
    // sort by direction to say, once the ending edges are out.
    for (uint32_t e : starting_) {
      const float x = edges_[e].top.x, near = 1e-4f * std::max(1.0f, std::abs(x));
      auto x_of = [&](const ActiveEdge& a) { return edges_[a.edge].x_at(y); };
      auto first = std::lower_bound(active_.begin(), active_.end(), x - near,
                                    [&](const ActiveEdge& a, float v) { return x_of(a) < v; });
      auto last =
          std::upper_bound(first, active_.end(), x + near, [&](float v, const ActiveEdge& a) { return v < x_of(a); });
      lo = std::min(lo, static_cast<std::size_t>(first - active_.begin()));
      hi = std::max(hi, static_cast<std::size_t>(last - active_.begin()));
    }
    if (ending_.empty() && starting_.empty()) return;
    hi = std::max(hi, lo);
    // Edges that pass through the same points as the stretch's ends take their order anew too:
    // an edge that ends there may have kept two of them apart that cross there.
    auto x_of = [&](std::size_t i) { return edges_[active_[i].edge].x_at(y); };
    auto same_point = [&](float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(a)); };
    while (lo > 0 && lo < active_.size() && same_point(x_of(lo - 1), x_of(lo))) --lo;
    while (hi > lo && hi < active_.size() && same_point(x_of(hi), x_of(hi - 1))) ++hi;
    remember_regions(lo, hi);
    const std::size_t count = replace_stretch(lo, hi, y);
    update_regions(lo, lo + count, y);
    close_unkept_regions(y);
    for (std::size_t i = lo == 0 ? 0 : lo - 1; i < lo + count && i + 1 < active_.size(); ++i) check_crossing(i, y);
  }

  // The regions around the stretch [lo, hi): those right of the edges lo - 1 to hi - 1.
  void remember_regions(std::size_t lo, std::size_t hi) {
    old_regions_.clear();
    for (std::size_t i = lo == 0 ? 0 : lo - 1; i < std::max(hi, lo) && i + 1 < active_.size(); ++i) {
      const ActiveEdge& a = active_[i];
      old_regions_.push_back({a.edge, active_[i + 1].edge, a.winding_after, a.region_top});
    }
  }

  // Puts the kept edges of the stretch and the starting ones, in order along the sweep line and
  // below it, in place of the stretch; returns how many there are.
  std::size_t replace_stretch(std::size_t lo, std::size_t hi, float y) {
    kept_.clear();
    for (std::size_t i = lo; i < hi; ++i)
      if (!edges_[active_[i].edge].done) kept_.push_back(active_[i].edge);
    merged_ = kept_;
    merged_.insert(merged_.end(), starting_.begin(), starting_.end());
    auto order = [&](uint32_t a, uint32_t b) { return before(a, b, y); };
    if (merged_.size() <= 16) {
      // A few edges, mostly in order already: an insertion sort, stable and without a buffer.
      for (std::size_t i = 1; i < merged_.size(); ++i) {
        uint32_t e = merged_[i];
        std::size_t j = i;
        for (; j > 0 && order(e, merged_[j - 1]); --j) merged_[j] = merged_[j - 1];
        merged_[j] = e;
      }
    } else {
      std::stable_sort(merged_.begin(), merged_.end(), order);
    }
    // Overwritten in place; only a change of length moves the edges after the stretch.
    const std::size_t old_length = hi - lo, length = merged_.size();
    auto at = [&](std::size_t i) { return active_.begin() + static_cast<std::ptrdiff_t>(i); };
    if (length < old_length) active_.erase(at(lo + length), at(hi));
    if (length > old_length) active_.insert(at(hi), length - old_length, ActiveEdge{});
    for (std::size_t k = 0; k < length; ++k) active_[lo + k] = {merged_[k], 0, y};
    for (uint32_t e : starting_) ends_.push({edges_[e].bottom.y, e});
    return merged_.size();
  }

  // Windings of the new stretch [lo, end), counted on from the unchanged edge left of it; a
  // region whose edges and winding did not change keeps running.
  void update_regions(std::size_t lo, std::size_t end, float y) {
    int winding = lo == 0 ? 0 : active_[lo - 1].winding_after;
    for (std::size_t i = lo; i < end; ++i) {
      winding += edges_[active_[i].edge].winding;
      active_[i].winding_after = winding;
    }
    // Kept edges keep their order but for edges through one point, so the old regions are met
    // in order (one missed is closed and begun again); edges that begin on this row had none.
    std::size_t next_old = 0;
    for (std::size_t i = lo == 0 ? 0 : lo - 1; i < end && i + 1 < active_.size(); ++i) {
      ActiveEdge& a = active_[i];
      a.region_top = y;
      if (edges_[a.edge].top.y == y) continue;
      while (next_old < old_regions_.size() && old_regions_[next_old].left != a.edge) ++next_old;
      if (next_old == old_regions_.size()) continue;
      OldRegion& r = old_regions_[next_old];
      if (r.right == active_[i + 1].edge && r.winding == a.winding_after) {
        r.kept = true;
        a.region_top = r.top;
      }
    }
  }

  void close_unkept_regions(float y) {
    for (const OldRegion& r : old_regions_) {
      if (r.kept || !inside(r.winding) || !(y > r.top)) continue;
      const Edge& l = edges_[r.left];
      const Edge& rr = edges_[r.right];
      Point tl{l.x_at(r.top), r.top}, tr{rr.x_at(r.top), r.top};
      Point br{rr.x_at(y), y}, bl{l.x_at(y), y};
      if (transposed_) {
        for (Point* p : {&tl, &tr, &br, &bl}) std::swap(p->x, p->y);
      }
      out_.quad(tl, tr, br, bl);
    }
  }

  // Splits the neighbours at i and i + 1 where they cross below the sweep line, so that each
  // ends at the crossing and continues from it in the other order. Neighbours that rounding left
  // out of order on the sweep line meet right below it. Other edges that pass the crossing
  // within rounding distance (overlapping edges, several edges through one point) are split
  // there too, so that they all take their order anew from one exact point.
  void check_crossing(std::size_t i, float y) {
    const uint32_t a = active_[i].edge, b = active_[i + 1].edge;
    const float y_end = std::min(edges_[a].bottom.y, edges_[b].bottom.y);
    const float d0 = edges_[b].x_at(y) - edges_[a].x_at(y);
    const float d1 = edges_[b].x_at(y_end) - edges_[a].x_at(y_end);
    float cy;
    if (d0 < 0 || (d0 == 0 && edges_[a].dxdy > edges_[b].dxdy)) cy = y;
    else if (d0 > 0 && d1 < 0) cy = y + (y_end - y) * (d0 / (d0 - d1));
    else return;  // neighbours that meet on the sweep line cannot cross again below it
    cy = std::min(std::max(cy, std::nextafter(y, kNoRow)), y_end);
    Point at{(edges_[a].x_at(cy) + edges_[b].x_at(cy)) / 2, cy};
    // Where the crossing is one edge's end, the other edge meets that end exactly.
    if (cy >= edges_[a].bottom.y) at = edges_[a].bottom;
    else if (cy >= edges_[b].bottom.y) at = edges_[b].bottom;
    split(a, at);
    split(b, at);
    const float near = 1e-4f * std::max(1.0f, std::abs(at.x));
    auto passes = [&](std::size_t k) { return std::abs(edges_[active_[k].edge].x_at(at.y) - at.x) <= near; };
    for (std::size_t k = i; k-- > 0 && passes(k);) split(active_[k].edge, at);
    for (std::size_t k = i + 2; k < active_.size() && passes(k); ++k) split(active_[k].edge, at);
  }

  void split(uint32_t e, Point at) {
    if (!(at.y > edges_[e].top.y && at.y < edges_[e].bottom.y)) return;
    Edge rest{at, edges_[e].bottom, edges_[e].winding};
    edges_[e].bottom = at;
    ends_.push({at.y, e});
    edges_.push_back(rest);
    split_starts_.push({at.y, static_cast<uint32_t>(edges_.size() - 1)});
  }

  std::vector<Edge> edges_;
  FillRule rule_;
  bool transposed_;
  detail::GeometryBuilder& out_;
  std::vector<uint32_t> by_top_;  // the path's edges by their tops
  std::size_t next_top_ = 0;
  EventQueue split_starts_, ends_;
  std::vector<ActiveEdge> active_;
  std::vector<uint32_t> ending_, starting_, kept_, merged_;
  std::vector<OldRegion> old_regions_;
};

// How often the closed outlines turn back along x and along y.
std::pair<std::size_t, std::size_t> turns(const std::vector<Polyline>& lines) {
  std::size_t x_turns = 0, y_turns = 0;
  for (const Polyline& line : lines) {
    const std::size_t n = line.points.size();
    if (n < 3) continue;
    float last_dx = 0, last_dy = 0;
    for (std::size_t i = 0; i <= n; ++i) {
      Point a = line.points[i % n], b = line.points[(i + 1) % n];
      float dx = b.x - a.x, dy = b.y - a.y;
      if (dx != 0) {
        x_turns += last_dx * dx < 0;
        last_dx = dx;
      }
      if (dy != 0) {
        y_turns += last_dy * dy < 0;
        last_dy = dy;
      }
    }
  }
  return {x_turns, y_turns};
}

}  // namespace

vara::Result<Geometry> fill(const Path& path, const FillOptions& options) {
  TRY(detail::check_tolerance(options.tolerance));
  TRY(detail::check_points(path));
  std::vector<Polyline> lines = flatten(path, options.tolerance);
  auto [x_turns, y_turns] = turns(lines);
  const bool transposed = x_turns < y_turns;
  std::size_t outlines = 0;
  const Polyline* outline = nullptr;
  for (const Polyline& line : lines) {
    if (line.points.size() < 3) continue;
    ++outlines;
    outline = &line;
  }
  if (outlines == 1 && std::min(x_turns, y_turns) <= 2) {
    Geometry geometry;
    detail::fill_monotone(outline->points, /*along_y=*/!transposed, geometry);
    return geometry;
  }
  std::vector<Edge> edges;
  std::size_t points = 0;
  for (const Polyline& line : lines) points += line.points.size();
  edges.reserve(points);
  for (const Polyline& line : lines) {
    const std::size_t n = line.points.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      Point a = line.points[i], b = line.points[(i + 1) % n];
      if (transposed) {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
      }
      if (a.y == b.y) continue;  // edges along the sweep line bound no region of the sweep
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  detail::GeometryBuilder out;
  // A trapezoid, two triangles with two new corners each, for about every edge.
  out.reserve(2 * edges.size(), 2 * edges.size() + 2);
  Sweep(std::move(edges), options.fill_rule, transposed, out).run();
  return std::move(out).finish();
}

}  // namespace tessellator
