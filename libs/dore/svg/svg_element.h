// Svg: an element that draws a single-colour SVG icon, tinted with the current text colour: from
// an asset path of the application's asset source, or from a file read through the asset cache.
// An optional transformation scales, rotates and moves the icon about the centre of its bounds.
// With neither path set it draws nothing.
#pragma once

#include <optional>
#include <utility>

#include "dore/element/element_id.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/interactivity/interactivity.h"
#include "dore/layout/layout_engine.h"
#include "dore/shared_string/shared_string.h"
#include "dore/style/style.h"

namespace dore {

class App;
class Window;

struct SvgTransform {
  std::pair<float, float> scale{1, 1};
  Point<Pixels> translate{};
  float rotate = 0;  // radians
};

class Svg {
 public:
  using RequestLayoutState = std::monostate;
  struct PrepaintState {
    std::optional<Hitbox> hitbox;
  };

  Svg() = default;

  Svg path(SharedString path) && {
    path_ = std::move(path);
    return std::move(*this);
  }
  Svg external_path(SharedString path) && {
    external_path_ = std::move(path);
    return std::move(*this);
  }
  Svg with_transformation(SvgTransform transformation) && {
    transformation_ = transformation;
    return std::move(*this);
  }
  Svg style(StyleRefinement refinement) && {
    interactivity.styles.base_style.refine(refinement);
    return std::move(*this);
  }
  StyleRefinement& style() { return interactivity.styles.base_style; }
  Svg id(ElementId id) && {
    interactivity.element_id = std::move(id);
    return std::move(*this);
  }

  std::optional<ElementId> id() const { return interactivity.element_id; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>& id, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& state,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& state,
             PrepaintState& prepaint, Window& window, App& app);

  Interactivity interactivity;

 private:
  void paint_content(Bounds<Pixels> bounds, Window& window, App& app);

  std::optional<SharedString> path_;
  std::optional<SharedString> external_path_;
  std::optional<SvgTransform> transformation_;
};

inline Svg svg() { return Svg(); }

// The icon's matrix in device pixels for `bounds` at scale factor `c`.
PaintTransform svg_matrix(const std::optional<SvgTransform>& transformation, const Bounds<Pixels>& bounds, float c);

}  // namespace dore
