// The conversions behind the window's paint operations: a request in logical pixels becomes a
// scene primitive in device space under the window's scale factor, content mask, element
// opacity (clamped to 0..1, folded into every colour's alpha) and transformation. Paths and
// underlines carry no transformation. The window reads its state stacks and inserts the result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dore/color/color.h"
#include "dore/geometry/content_mask.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/scene/primitives.h"
#include "dore/style/background.h"
#include "dore/style/style_types.h"

namespace dore {

// The window state every paint operation applies, read at the moment of the call.
struct PaintContext {
  float scale_factor = 1;
  ContentMask<Pixels> content_mask{};
  float opacity = 1;  // clamped to 0..1 when applied
  PaintTransform transformation{};

  float clamped_opacity() const { return opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity); }
  DeviceMask device_mask() const { return content_mask.scale(scale_factor); }
};

struct QuadRequest {
  BorderStyle border_style = BorderStyle::Solid;
  QuadBackground background{};
  Hsla border_color{};
  Edges<Pixels> border_widths{};
  Bounds<Pixels> bounds{};
  Corners<Pixels> corner_radii{};
  float corner_superellipse = 0;  // an exponent: never scaled
};

// A solid quad of `color` with no border and square corners.
QuadRequest paint_quad_at(const Bounds<Pixels>& bounds, const Hsla& color);

Quad quad_primitive(const QuadRequest& request, const PaintContext& context);

// The shadows of an element in paint order: the list walked from its last shadow to its first.
std::vector<Shadow> shadow_primitives(const Bounds<Pixels>& bounds, const Corners<Pixels>& corner_radii,
                                      std::span<const BoxShadow> shadows, float corner_superellipse,
                                      const PaintContext& context);

struct GlassRequest {
  GlassType glass_type = GlassType::Liquid;
  std::optional<LiquidGlassStyle> liquid_style;  // unset: the defaults
  Bounds<Pixels> bounds{};
  Corners<Pixels> corner_radii{};
  Hsla tint{};  // all zero when unset
  float corner_superellipse = 0;
  float background_zoom = 1;
};

Glass glass_primitive(const GlassRequest& request, const PaintContext& context);

// A path built in logical pixels, filled with `fill` (opacity applied) and scaled into device
// space with the current mask.
Path<DeviceUnits> path_primitive(Path<Pixels> path, const QuadBackground& fill, const PaintContext& context);

// An underline or strikethrough from `origin` across `width`.
Underline underline_primitive(const Point<Pixels>& origin, Pixels width, Pixels thickness, const Hsla& color, bool wavy,
                              const PaintContext& context);

// Where a glyph lands in device space: x on a quarter-pixel grid split into a whole-pixel base
// and a subpixel variant 0..3, y on a whole pixel.
struct GlyphPlacement {
  std::int32_t x_base = 0;
  std::uint8_t subpixel_variant = 0;
  float y = 0;
  friend constexpr bool operator==(const GlyphPlacement&, const GlyphPlacement&) = default;
};

GlyphPlacement glyph_placement(const Point<Pixels>& origin, float scale_factor);

// The sprite's device bounds: the placement moved by the glyph raster's origin, its size.
DeviceBounds glyph_sprite_bounds(const GlyphPlacement& placement, const Bounds<PhysicalPixels>& raster_bounds);

// Names one rasterisation of a glyph; floats compare exactly.
struct GlyphRasterKey {
  std::uint64_t font_id = 0;
  std::uint32_t glyph_id = 0;
  float font_size = 0;
  float scale_factor = 0;
  std::uint8_t subpixel_variant_x = 0;
  std::uint8_t subpixel_variant_y = 0;
  bool is_emoji = false;
  bool subpixel_rendering = false;
  friend bool operator==(const GlyphRasterKey& a, const GlyphRasterKey& b);
};

}  // namespace dore

template <>
struct std::hash<dore::GlyphRasterKey> {
  std::size_t operator()(const dore::GlyphRasterKey& key) const noexcept;
};
