// Slab decomposition: the plane is cut into horizontal slabs at every vertex and every edge
// crossing, so that inside one slab no two edges cross; the edges spanning a slab, ordered by
// x, bound trapezoids that are inside or outside by their winding number.
#include "tessellator/fill/fill.h"

#include <algorithm>
#include <cmath>

namespace tessellator {

namespace {

struct Edge {
  Point top;     // smaller y
  Point bottom;  // larger y
  int winding;   // +1 when the contour runs downwards
  float x_at(float y) const {
    if (bottom.y == top.y) return top.x;
    float t = (y - top.y) / (bottom.y - top.y);
    return top.x + (bottom.x - top.x) * t;
  }
};

struct Span {
  float x_top, x_bottom, x_mid;
  int winding;
};

}  // namespace

vara::Result<Geometry> fill(const Path& path, const FillOptions& options) {
  TRY(detail::check_tolerance(options.tolerance));
  TRY(detail::check_points(path));
  std::vector<Edge> edges;
  std::vector<float> ys;
  for (const Polyline& line : flatten(path, options.tolerance)) {
    const std::size_t n = line.points.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      Point a = line.points[i], b = line.points[(i + 1) % n];
      ys.push_back(a.y);
      if (a.y == b.y) continue;  // horizontal edges bound no slab
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  detail::GeometryBuilder out;
  if (edges.empty()) return std::move(out).finish();

  // Crossings split slabs too. Sorting by the top lets each edge meet only the edges that
  // start above its bottom.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top.y < b.top.y; });
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    for (std::size_t j = i + 1; j < edges.size() && edges[j].top.y < e.bottom.y; ++j) {
      const Edge& f = edges[j];
      float y0 = std::max(e.top.y, f.top.y), y1 = std::min(e.bottom.y, f.bottom.y);
      if (y0 >= y1) continue;
      float d0 = e.x_at(y0) - f.x_at(y0), d1 = e.x_at(y1) - f.x_at(y1);
      if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) ys.push_back(y0 + (y1 - y0) * (d0 / (d0 - d1)));
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<Span> spans;
  std::vector<const Edge*> active;  // edges that reach into the current slab
  std::size_t next = 0;
  for (std::size_t s = 0; s + 1 < ys.size(); ++s) {
    const float y0 = ys[s], y1 = ys[s + 1], ym = (y0 + y1) / 2;
    while (next < edges.size() && edges[next].top.y <= y0) active.push_back(&edges[next++]);
    std::erase_if(active, [y0](const Edge* e) { return e->bottom.y <= y0; });
    spans.clear();
    for (const Edge* e : active) spans.push_back({e->x_at(y0), e->x_at(y1), e->x_at(ym), e->winding});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x_mid < b.x_mid; });
    int winding = 0;
    for (std::size_t k = 0; k + 1 < spans.size(); ++k) {
      winding += spans[k].winding;
      bool inside = options.fill_rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      const Span& l = spans[k];
      const Span& r = spans[k + 1];
      Point tl{l.x_top, y0}, tr{r.x_top, y0}, br{r.x_bottom, y1}, bl{l.x_bottom, y1};
      out.triangle(tl, tr, br);
      out.triangle(tl, br, bl);
    }
  }
  return std::move(out).finish();
}

}  // namespace tessellator
