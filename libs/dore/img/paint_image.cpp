/*
 * Turns one frame of an image into a sprite in the window's next scene. It first finds or uploads
 * the frame's atlas tile, then converts the logical geometry to device pixels; a missing atlas or
 * a failed upload returns an error before anything is inserted.
 */
#include "dore/img/paint_image.h"

#include <cmath>

#include "dore/atlas/platform_atlas.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

vara::Result<void> paint_image(Window& window, const Bounds<Pixels>& bounds, const Corners<Pixels>& corner_radii,
                               float corner_superellipse, const RenderImage& image, std::size_t frame_index,
                               bool grayscale) {
  std::shared_ptr<PlatformAtlas> atlas = window.platform_window().sprite_atlas();
  if (!atlas) return vara::fail("the window has no sprite atlas");
  // The callback supplies size and pixels when the atlas has no tile for this key.
  auto tile = atlas->get_or_insert_with(ImageTileKey{image.id(), frame_index}, [&]() -> AtlasBuildResult {
    Size<std::uint32_t> size = image.size(frame_index);
    return AtlasUpload{{static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height)},
                       image.pixels(frame_index)};
  });
  if (!tile) return vara::fail(std::move(tile.error()));
  // The callback returns an upload on every path, so an empty tile breaks an invariant and is not
  // an ordinary error.
  if (!*tile) vara::panic("Callback above only returns Some");

  float c = window.scale_factor();
  // At scale 2, an origin of 10.3 becomes 20 and a width of 10.3 becomes 21.
  float x0 = std::floor(bounds.origin.x.value * c);
  float y0 = std::floor(bounds.origin.y.value * c);
  // Floor the origin, ceil the size: the sprite never loses a partly covered pixel.
  float width = std::ceil(bounds.size.width.value * c);
  float height = std::ceil(bounds.size.height.value * c);

  PolychromeSprite sprite;
  sprite.grayscale = grayscale ? 1 : 0;
  sprite.opacity = window.element_opacity();
  sprite.bounds = {{DeviceUnits{x0}, DeviceUnits{y0}}, {DeviceUnits{width}, DeviceUnits{height}}};
  sprite.content_mask = window.content_mask().scale(c);
  sprite.corner_radii = corner_radii.scale(c);
  sprite.tile = **tile;
  sprite.corner_superellipse = corner_superellipse;
  sprite.transformation = window.transformation();
  window.next_frame().scene.insert_primitive(sprite);
  return {};
}

}  // namespace dore
