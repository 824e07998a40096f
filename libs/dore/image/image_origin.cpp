/*
 * Turns an image origin into a result by trying each kind in turn; an image already decoded
 * answers at once and never reaches a cache.
 */
#include "dore/image/image_origin.h"

#include "dore/image/use_asset.h"

namespace dore {

std::optional<ImageLoadResult> ImageOrigin::resolve(ImageCache* cache, Window& window, App& app) const {
  if (const auto* resource = std::get_if<Resource>(&value)) {
    if (cache) return cache->load(*resource, window, app);
    return use_asset<ImageAssetLoader>(*resource, window, app);
  }
  if (const auto* rendered = std::get_if<std::shared_ptr<const RenderImage>>(&value)) return ImageLoadResult(*rendered);
  if (const auto* encoded = std::get_if<std::shared_ptr<const EncodedImage>>(&value)) {
    return use_asset<ImageDecoder>(*encoded, window, app);
  }
  // The other three kinds have returned by now, so the custom source is held.
  return (*std::get<std::shared_ptr<const CustomImageSource>>(value))(window, app);
}

}  // namespace dore
