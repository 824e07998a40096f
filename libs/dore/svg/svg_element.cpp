/*
 * Takes an SVG icon through layout, prepaint and paint, leaving styles and hit testing to the
 * element's interactivity. Painting picks the source, an asset path before an external file, and
 * combines the window's transformation with the icon's own. The window then gets a callback that
 * rasterises the mask at the size it asks for, and tints the result with the text colour. Failures
 * are logged and the icon is left out.
 */
#include "dore/svg/svg_element.h"

#include "dore/atlas/platform_atlas.h"
#include "dore/element/drawable.h"
#include "dore/image/use_asset.h"
#include "dore/svg/svg_asset.h"
#include "dore/svg/svg_renderer.h"
#include "dore/window/element_bounds_sink.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

// Rasterises the icon's mask for the atlas: `bytes` when given, else the asset at `path`.
vara::Result<void> paint_icon(Window& window, App& app, const Bounds<Pixels>& bounds, const SharedString& path,
                              std::optional<std::span<const std::uint8_t>> bytes, const PaintTransform& matrix,
                              Hsla color) {
  std::optional<SvgMask> mask;  // kept until the atlas has copied it
  auto render = [&](Size<std::int32_t> size) -> AtlasBuildResult {
    // Negative sides become 0 before the cast, since -1 would otherwise turn into 4294967295.
    // `render_mask` then reports a zero size as an error.
    RenderSvgParams params{
        path,
        {static_cast<std::uint32_t>(std::max(size.width, 0)), static_cast<std::uint32_t>(std::max(size.height, 0))}};
    auto rendered = app.svg_renderer().render_mask(params, bytes);
    if (!rendered) return vara::fail(std::move(rendered.error()));
    // A path unknown to the asset source is passed on as an empty result, not as an error.
    if (!*rendered) return std::optional<AtlasUpload>();
    mask = std::move(**rendered);
    return AtlasUpload{mask->size, mask->alpha};
  };
  return window.paint_svg(bounds, path, matrix, color, render);
}

}  // namespace

// The calls take effect on a point from the last to the first: centre to origin, scale, rotate,
// then back with the offset. With the centre at (10, 10), `c` 2 and a scale of 2, device point
// (24, 20) goes to (4, 0), (8, 0) and finally (28, 20), while the centre (20, 20) stays put.
PaintTransform svg_matrix(const std::optional<SvgTransform>& transformation, const Bounds<Pixels>& bounds, float c) {
  if (!transformation) return PaintTransform{};
  Point<Pixels> centre = bounds.center();
  float a = centre.x.value;
  float b = centre.y.value;
  return PaintTransform{}
      .translate(transformation->translate.x.value * c + a * c, transformation->translate.y.value * c + b * c)
      .rotate(Radians{transformation->rotate})
      .scale(transformation->scale.first, transformation->scale.second)
      .translate(-a * c, -b * c);
}

std::pair<LayoutNodeId, Svg::RequestLayoutState> Svg::request_layout(const std::optional<UniqueElementId>& id,
                                                                     Window& window, App& app) {
  LayoutNodeId node = interactivity.request_layout(
      id, window, app, [&](const Style& style) { return window.request_leaf_layout(style); },
      /*push_text_style=*/false);
  return {node, {}};
}

Svg::PrepaintState Svg::prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState&,
                                 Window& window, App& app) {
  if (ElementBoundsSink* sink = element_bounds_sink(window)) {
    // Uses the same precedence as painting, so the sink hears of the path that will be drawn, or
    // an empty string when neither is set.
    sink->icon_prepainted(path_ ? *path_ : external_path_ ? *external_path_ : SharedString(), bounds);
  }
  return {interactivity.prepaint(id, bounds, window, app,
                                 [](const Style&, Point<Pixels>, const std::optional<Hitbox>&) {})};
}

void Svg::paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState&,
                PrepaintState& prepaint, Window& window, App& app) {
  interactivity.paint(id, bounds, prepaint.hitbox, window, app, [&] { paint_content(bounds, window, app); });
}

void Svg::paint_content(Bounds<Pixels> bounds, Window& window, App& app) {
  Hsla color = window.text_style().color;
  PaintTransform matrix =
      PaintTransform::compose(window.transformation(), svg_matrix(transformation_, bounds, window.scale_factor()));
  if (path_) {
    auto painted = paint_icon(window, app, bounds, *path_, std::nullopt, matrix, color);
    if (!painted) XLOG_ERROR("dore::components::svg", "{}", painted.error().chain());
    // An asset path wins even when it failed to paint; the external file is not tried as a
    // fallback.
    return;
  }
  if (external_path_) {
    std::optional<SvgAsset::Output> loaded = use_asset<SvgAsset>(*external_path_, window, app);
    // No result is available yet, so this pass draws nothing.
    if (!loaded) return;
    if (!*loaded) {
      XLOG_ERROR("dore::components::svg", "{}", loaded->error().display());
      return;
    }
    // The three dereferences unwrap the optional, the expected and the shared pointer. The span
    // only borrows the bytes, which `loaded` keeps alive until painting returns.
    auto painted =
        paint_icon(window, app, bounds, *external_path_, std::span<const std::uint8_t>(***loaded), matrix, color);
    if (!painted) XLOG_ERROR("dore::components::svg", "{}", painted.error().chain());
  }
}

}  // namespace dore
