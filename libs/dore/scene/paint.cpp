/*
 * Converts paint requests in logical pixels into scene primitives in device units. The builders
 * for quads, shadows, glass, paths and underlines draw on the same PaintContext: they multiply
 * lengths by its scale factor, take its device mask and fade colours by its clamped opacity. The
 * glyph functions split a position into a whole pixel and a quarter-pixel variant, place the
 * raster there, and compare and hash the key that identifies a raster.
 */
#include "dore/scene/paint.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dore {

QuadRequest paint_quad_at(const Bounds<Pixels>& bounds, const Hsla& color) {
  QuadRequest request;
  request.background = QuadBackground::solid(color);
  request.bounds = bounds;
  return request;
}

Quad quad_primitive(const QuadRequest& request, const PaintContext& context) {
  float scale = context.scale_factor;
  float opacity = context.clamped_opacity();
  Quad quad;
  quad.border_style = static_cast<std::uint32_t>(request.border_style);
  quad.bounds = request.bounds.scale(scale);
  quad.content_mask = context.device_mask();
  quad.fill = request.background.with_opacity(opacity);
  quad.border_color = request.border_color.with_opacity(opacity);
  quad.corner_radii = request.corner_radii.scale(scale);
  quad.border_widths = request.border_widths.scale(scale);
  quad.corner_superellipse = request.corner_superellipse;
  quad.transformation = context.transformation;
  return quad;
}

std::vector<Shadow> shadow_primitives(const Bounds<Pixels>& bounds, const Corners<Pixels>& corner_radii,
                                      std::span<const BoxShadow> shadows, float corner_superellipse,
                                      const PaintContext& context) {
  float scale = context.scale_factor;
  std::vector<Shadow> out;
  out.reserve(shadows.size());
  // Walks the list backwards, so the first shadow listed becomes the last record and lies on top
  // when the records are drawn in order.
  for (auto it = shadows.rbegin(); it != shadows.rend(); ++it) {
    const BoxShadow& shadow = *it;
    Bounds<Pixels> shadow_bounds{bounds.origin + shadow.offset, bounds.size};
    Corners<Pixels> shadow_radii = corner_radii;
    if (shadow.spread_radius != Pixels{0}) {
      // A positive spread enlarges an outer shadow and shrinks the box of an inset one. For a box
      // of 100 by 50 at (10, 10) without offset, spread 4 gives 108 by 58 at (6, 6), or 92 by 42
      // at (14, 14) when inset. The radii change by the same signed amount.
      Pixels spread = shadow.inset ? -shadow.spread_radius : shadow.spread_radius;
      shadow_bounds = {{shadow_bounds.origin.x - spread, shadow_bounds.origin.y - spread},
                       {shadow_bounds.size.width + spread * 2.0f, shadow_bounds.size.height + spread * 2.0f}};
      shadow_radii = shadow_radii.grow(spread);
    }
    Shadow record;
    record.inset = shadow.inset ? 1 : 0;
    record.blur_radius = shadow.blur_radius.value * scale;
    // The element's own box is recorded without offset or spread, next to the shadow's box
    // computed above.
    record.element_bounds = bounds.scale(scale);
    record.element_corner_radii = corner_radii.scale(scale);
    record.bounds = shadow_bounds.scale(scale);
    record.corner_radii = shadow_radii.scale(scale);
    record.content_mask = context.device_mask();
    record.color = shadow.color.with_opacity(context.clamped_opacity());
    record.corner_superellipse = corner_superellipse;
    record.transformation = context.transformation;
    out.push_back(record);
  }
  return out;
}

Glass glass_primitive(const GlassRequest& request, const PaintContext& context) {
  // A request without a style uses the default values of LiquidGlassStyle.
  LiquidGlassStyle style = request.liquid_style.value_or(LiquidGlassStyle{});
  float scale = context.scale_factor;
  Glass glass;
  glass.glass_type = static_cast<std::uint32_t>(request.glass_type);
  glass.bounds = request.bounds.scale(scale);
  glass.content_mask = context.device_mask();
  glass.corner_radii = request.corner_radii.scale(scale);
  glass.clip_bounds = glass.content_mask.bounds;
  // Like every colour a paint operation inserts, the tint fades with the element.
  glass.tint_color = request.tint.with_opacity(context.clamped_opacity());
  glass.blur_radius = scale * 5.0f * style.blur_multiplier;
  glass.saturation = 1.0f * style.saturation_multiplier;
  glass.brightness = 1.0f * style.bright_multiplier;
  glass.noise_amount = 0.0f;
  glass.light_angle = 2.3561945f;
  glass.tint_opacity = style.tint_opacity;
  glass.chromatic_aberration = style.chromatic_aberration;
  // The bounds are already scaled, so this is in device units, and so is the cap below. A shorter
  // side of 100 gives a thickness of 20; from 125 on it stays at 25. The multiplier applies after
  // the cap and can therefore exceed it.
  float shorter = std::min(glass.bounds.size.width.value, glass.bounds.size.height.value);
  glass.thickness_px = std::min(0.2f * shorter, 25.0f) * style.thickness_multiplier;
  glass.refractive_index = style.refractive_index;
  glass.light_intensity = style.light_intensity;
  glass.outline_intensity = style.outline_intensity;
  glass.ambient_strength = style.ambient_strength;
  glass.white_overlay = style.white_overlay;
  glass.corner_superellipse = request.corner_superellipse;
  glass.background_zoom = request.background_zoom;
  glass.transformation = context.transformation;
  return glass;
}

Path<DeviceUnits> path_primitive(Path<Pixels> path, const QuadBackground& fill, const PaintContext& context) {
  // Path::scale in one pass, with the context's mask for the path and every vertex, scaled once
  // rather than once a vertex (a glyph outline has hundreds).
  const float factor = context.scale_factor;
  const DeviceMask mask = context.device_mask();
  Path<DeviceUnits> out;
  out.id = path.id;
  out.vertices.reserve(path.vertices.size());
  // Only xy_position is a length to scale; st_position passes through unchanged.
  for (const auto& vertex : path.vertices)
    out.vertices.push_back({vertex.xy_position.scale(factor), vertex.st_position, mask});
  out.bounds = path.bounds.scale(factor);
  out.start = path.start.scale(factor);
  out.current = path.current.scale(factor);
  out.contour_count = path.contour_count;
  out.color = fill.with_opacity(context.clamped_opacity());
  out.order = path.order;
  out.content_mask = mask;
  return out;
}

Underline underline_primitive(const Point<Pixels>& origin, Pixels width, Pixels thickness, const Hsla& color, bool wavy,
                              const PaintContext& context) {
  float scale = context.scale_factor;
  Underline underline;
  // A wavy line gets a box three times as high, while the stroke keeps its thickness. Thickness 2
  // at scale 2 gives a box 12 high with a stroke of 4; a straight line gets a box of 4.
  Pixels height = wavy ? thickness * 3.0f : thickness;
  underline.bounds = Bounds<Pixels>{origin, {width, height}}.scale(scale);
  underline.content_mask = context.device_mask();
  underline.color = color.with_opacity(context.clamped_opacity());
  underline.thickness = thickness.value * scale;
  underline.wavy = wavy ? 1 : 0;
  return underline;
}

GlyphPlacement glyph_placement(const Point<Pixels>& origin, float scale_factor) {
  // Rounds to the nearest quarter of a device pixel. For x = 10.3 at scale 1.5, 61.8 becomes 62,
  // so base 15 and variant 2. Rounding can carry over: x = 10.9 at scale 1 gives 44, base 11 and
  // variant 0.
  float quarters = std::round(origin.x.value * scale_factor * 4.0f);
  // Floor, not truncation: at negative x truncation would leave a negative remainder and a
  // variant outside 0..3.
  float base = std::floor(quarters / 4.0f);
  // With x = -0.3 at scale 1, quarters is -1 and base -1, so the variant is -1 + 4 = 3.
  auto variant = static_cast<std::uint8_t>(quarters - base * 4.0f);
  // Vertically the glyph snaps to whole device pixels, so no variant is needed for y.
  return {static_cast<std::int32_t>(base), variant, std::round(origin.y.value * scale_factor)};
}

// The raster is already in device pixels: its origin is added as an offset and its size is not
// scaled. Base 15 with a raster origin of -1 puts the left edge at 14.
DeviceBounds glyph_sprite_bounds(const GlyphPlacement& placement, const Bounds<PhysicalPixels>& raster) {
  return {{{static_cast<float>(placement.x_base + raster.origin.x.value)}, {placement.y + raster.origin.y.value}},
          {{static_cast<float>(raster.size.width.value)}, {static_cast<float>(raster.size.height.value)}}};
}

// Floats are compared by their bits to agree with the hash, which mixes the same bits. With plain
// ==, 0.0f and -0.0f would be equal keys with different hashes, and a NaN key would not equal
// itself.
bool operator==(const GlyphRasterKey& a, const GlyphRasterKey& b) {
  return a.font_id == b.font_id && a.glyph_id == b.glyph_id &&
         std::bit_cast<std::uint32_t>(a.font_size) == std::bit_cast<std::uint32_t>(b.font_size) &&
         std::bit_cast<std::uint32_t>(a.scale_factor) == std::bit_cast<std::uint32_t>(b.scale_factor) &&
         a.subpixel_variant_x == b.subpixel_variant_x && a.subpixel_variant_y == b.subpixel_variant_y &&
         a.is_emoji == b.is_emoji && a.subpixel_rendering == b.subpixel_rendering;
}

}  // namespace dore

std::size_t std::hash<dore::GlyphRasterKey>::operator()(const dore::GlyphRasterKey& key) const noexcept {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Multiplying after each xor makes the result depend on the order of the fields; unsigned
  // overflow simply wraps.
  auto mix = [&h](std::uint64_t value) { h = (h ^ value) * 0x100000001b3ull; };
  mix(key.font_id);
  mix(key.glyph_id);
  mix(std::bit_cast<std::uint32_t>(key.font_size));
  mix(std::bit_cast<std::uint32_t>(key.scale_factor));
  // Packs four small fields into one value. They stay apart as long as each variant fits in 8 bits
  // and the flags are 0 or 1: variant 3 with the emoji flag gives 3 + 65536 = 65539. A field added
  // to the key's equality can be left out here, but one mixed in here must also be compared there.
  mix(key.subpixel_variant_x | (key.subpixel_variant_y << 8) | (key.is_emoji << 16) | (key.subpixel_rendering << 17));
  return static_cast<std::size_t>(h);
}
