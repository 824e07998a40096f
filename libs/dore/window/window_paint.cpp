/*
 * Turns paint requests in logical pixels into scene primitives in device pixels and adds them to
 * the scene of the next frame. Each request combines its own geometry with the scale factor,
 * content mask, opacity and transformation in force at the time of the call. Glyphs, emoji and
 * SVGs first need a tile in the platform window's sprite atlas, which calls back to rasterise when
 * the key has none yet. Their errors go back to the caller before anything is inserted, so a
 * failed call leaves the scene unchanged.
 */
#include <cmath>
#include <limits>

#include "dore/window/window.h"

namespace dore {
namespace {

// Rounds up, saturating at the 32-bit limits; NaN gives 0.
std::int32_t ceil_to_i32_saturating(float value) {
  // NaN fails both range comparisons below and would reach the cast, where converting it is
  // undefined.
  if (std::isnan(value)) return 0;
  float up = std::ceil(value);
  // As a float this literal is 2147483648, one above the largest int32, so every value that passes
  // the test fits the cast.
  if (up >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (up <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(up);
}

}  // namespace

// Taken afresh for each request, so a primitive keeps the mask, opacity and transformation of the
// scope it was painted in, even after that scope ends.
PaintContext Window::paint_context() const {
  return PaintContext{scale_factor_, content_mask(), element_opacity_, transformation()};
}

void Window::paint_quad(const QuadRequest& quad) {
  next_frame_.scene.insert_primitive(quad_primitive(quad, paint_context()));
}

void Window::paint_shadows(Bounds<Pixels> bounds, Corners<Pixels> corner_radii, std::span<const BoxShadow> shadows,
                           float corner_superellipse) {
  // Insertion order decides what lies on top, so the shadows are inserted just as the helper
  // returns them: the last one in the list comes first.
  for (Shadow& shadow : shadow_primitives(bounds, corner_radii, shadows, corner_superellipse, paint_context())) {
    next_frame_.scene.insert_primitive(shadow);
  }
}

void Window::paint_glass(const GlassRequest& glass) {
  next_frame_.scene.insert_primitive(glass_primitive(glass, paint_context()));
}

void Window::paint_path(Path<Pixels> path, const QuadBackground& color) {
  next_frame_.scene.insert_primitive(path_primitive(std::move(path), color, paint_context()));
}

void Window::paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color, bool wavy) {
  next_frame_.scene.insert_primitive(underline_primitive(origin, width, thickness, color, wavy, paint_context()));
}

void Window::paint_surface(Bounds<Pixels> bounds, const PlatformSurfaceTexture& texture, bool is_hd) {
  PaintContext context = paint_context();
  // Mask and bounds are both still in logical pixels here, so they can be compared directly. A
  // picture that only touches the mask's edge has an empty intersection and is dropped; one that
  // overlaps it in part is kept whole and clipped by its device mask.
  if (bounds.intersect(context.content_mask.bounds).size.is_empty()) return;
  Surface surface;
  surface.luma = texture.luma_view();
  surface.chroma = texture.chroma_view();
  surface.bounds = bounds.scale(scale_factor_);
  surface.content_mask = context.device_mask();
  surface.yuv_color_matrix_type = is_hd ? 1 : 0;
  next_frame_.scene.insert_primitive(std::move(surface));
}

void Window::paint_strikethrough(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color) {
  // Shares the underline primitive with waviness off; the caller's origin alone puts the line
  // through the text.
  next_frame_.scene.insert_primitive(underline_primitive(origin, width, thickness, color, false, paint_context()));
}

vara::Result<void> Window::paint_glyph(Point<Pixels> origin, std::uint64_t font_id, std::uint32_t glyph_id,
                                       Pixels font_size, Hsla color) {
  if (!glyph_raster_source_) return vara::fail("the window has no text system to rasterise glyphs with");
  GlyphRasterSource& text = *glyph_raster_source_;
  GlyphPlacement placement = glyph_placement(origin, scale_factor_);
  bool subpixel = false;
  // Subpixel sprites need both an opaque background and platform support. If either is lacking,
  // the glyph stays monochrome whatever mode was asked for, and the text system is not consulted.
  if (platform_window_->is_background_opaque() && platform_window_->is_subpixel_rendering_supported()) {
    TextRenderingMode mode =
        text_rendering_mode_ ? *text_rendering_mode_ : text.rendering_mode(font_id, font_size.value);
    subpixel = mode == TextRenderingMode::Subpixel;
  }
  // Everything that changes the pixels is in the key, and colour and opacity are not, so one tile
  // serves a glyph in any colour. The horizontal subpixel variant is included, so the same glyph
  // at x 10.25 and 10.5 takes two tiles.
  GlyphRasterKey key{font_id, glyph_id, font_size.value, scale_factor_, placement.subpixel_variant, 0, false, subpixel};
  Bounds<PhysicalPixels> raster = TRY(text.glyph_raster_bounds(key));
  // A glyph without ink, such as a space, succeeds without touching the atlas or the scene.
  if (raster.size.width.value == 0 || raster.size.height.value == 0) return {};

  std::optional<AtlasTile> tile = TRY(rasterize_into_atlas(key, raster));
  PaintContext context = paint_context();
  DeviceBounds bounds = glyph_sprite_bounds(placement, raster);
  Hsla faded = color.with_opacity(context.clamped_opacity());
  if (subpixel) {
    next_frame_.scene.insert_primitive(
        SubpixelSprite{0, 0, bounds, context.device_mask(), faded, *tile, context.transformation});
  } else {
    next_frame_.scene.insert_primitive(
        MonochromeSprite{0, 0, bounds, context.device_mask(), faded, *tile, context.transformation});
  }
  return {};
}

vara::Result<void> Window::paint_emoji(Point<Pixels> origin, std::uint64_t font_id, std::uint32_t glyph_id,
                                       Pixels font_size) {
  if (!glyph_raster_source_) return vara::fail("the window has no text system to rasterise glyphs with");
  // The subpixel variant is fixed at 0: an emoji has one tile per size and scale and is placed on
  // whole device pixels.
  GlyphRasterKey key{font_id, glyph_id, font_size.value, scale_factor_, 0, 0, true, false};
  Bounds<PhysicalPixels> raster = TRY(glyph_raster_source_->glyph_raster_bounds(key));
  if (raster.size.width.value == 0 || raster.size.height.value == 0) return {};

  std::optional<AtlasTile> tile = TRY(rasterize_into_atlas(key, raster));
  PaintContext context = paint_context();
  PolychromeSprite sprite;
  sprite.opacity = context.clamped_opacity();
  // The scaled origin is floored before the raster offset is added. At scale 1.5 an x of 10.5
  // becomes 15.75, then 15, and a raster origin of 1 gives 16.
  sprite.bounds = {{{std::floor(origin.x.value * scale_factor_) + static_cast<float>(raster.origin.x.value)},
                    {std::floor(origin.y.value * scale_factor_) + static_cast<float>(raster.origin.y.value)}},
                   {{static_cast<float>(raster.size.width.value)}, {static_cast<float>(raster.size.height.value)}}};
  sprite.content_mask = context.device_mask();
  sprite.tile = *tile;
  sprite.transformation = context.transformation;
  next_frame_.scene.insert_primitive(sprite);
  return {};
}

vara::Result<std::optional<AtlasTile>> Window::rasterize_into_atlas(const GlyphRasterKey& key,
                                                                    const Bounds<PhysicalPixels>& raster) {
  // Declared outside the callback so that the bytes handed over in the upload still exist once the
  // callback has returned.
  std::vector<std::uint8_t> pixels;
  auto build = [&]() -> AtlasBuildResult {
    GlyphRaster glyph = TRY(glyph_raster_source_->rasterize_glyph(key, raster));
    pixels = std::move(glyph.bytes);
    return AtlasUpload{glyph.size, pixels};
  };
  std::optional<AtlasTile> tile = TRY(platform_window_->sprite_atlas()->get_or_insert_with(key, build));
  // The callback either fails, which TRY has already passed on, or returns an upload, so an empty
  // result would break the atlas's contract. The glyph and emoji painters rely on this and
  // dereference the tile unchecked.
  if (!tile) vara::panic("Callback above only errors or returns Some");
  return tile;
}

vara::Result<void> Window::paint_svg(Bounds<Pixels> bounds, SharedString path, PaintTransform transformation,
                                     Hsla color, CallbackRef<AtlasBuildResult(Size<std::int32_t>)> render) {
  // With a 16 pixel square at scale 1.5, dw and dh are 24 and the requested raster is 48 x 48. The
  // size is part of the atlas key, so a change of scale or bounds that alters it rasterises the
  // image again.
  float c = scale_factor_;
  float dw = bounds.size.width.value * c;
  float dh = bounds.size.height.value * c;
  // Rasterised at twice the device resolution.
  Size<std::int32_t> size{ceil_to_i32_saturating(dw * 2), ceil_to_i32_saturating(dh * 2)};
  auto build = [&]() -> AtlasBuildResult { return render(size); };
  std::optional<AtlasTile> tile =
      TRY(platform_window_->sprite_atlas()->get_or_insert_with(SvgTileKey{std::move(path), size}, build));
  // Unlike a glyph, an SVG may have nothing to draw: the render callback can return no upload, and
  // that counts as success.
  if (!tile) return {};

  float tile_width = static_cast<float>(tile->bounds.size.width.value);
  float tile_height = static_cast<float>(tile->bounds.size.height.value);
  // Centres the sprite on the bounds at half the tile's pixels, hence a quarter of the tile on
  // each side of the centre. For x 10, scale 1.5 and a 48 pixel tile: 15 + 12 - 12 = 15, with a
  // width of 24. The tile's real size is used, so the image stays centred if that size differs
  // from the request.
  DeviceBounds sprite_bounds{{{std::round(bounds.origin.x.value * c + dw / 2 - tile_width / 4)},
                              {std::round(bounds.origin.y.value * c + dh / 2 - tile_height / 4)}},
                             {{std::ceil(tile_width / 2)}, {std::ceil(tile_height / 2)}}};
  PaintContext context = paint_context();
  // Uses the transformation passed by the caller, not the one in the paint context; a caller that
  // wants the current one has to pass it.
  next_frame_.scene.insert_primitive(MonochromeSprite{0, 0, sprite_bounds, context.device_mask(),
                                                      color.with_opacity(context.clamped_opacity()), *tile,
                                                      transformation});
  return {};
}

}  // namespace dore
