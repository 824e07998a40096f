// ImageOrigin: what an Img shows: a Resource to load, an image already decoded, encoded bytes to
// decode, or a callback asked on every use. `resolve` answers the finished result, or nothing
// while it is still loading; loads go through the image cache when one is given, else through
// the application's asset cache (one load per source, shared by every user).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "dore/image/image_loader.h"
#include "dore/image/resource.h"

namespace dore {

class App;
class Window;

// A cache of images for the elements beneath it; its storage and eviction are its own.
class ImageCache {
 public:
  virtual ~ImageCache() = default;
  // The finished load of `resource`, or nothing while it is loading.
  virtual std::optional<ImageLoadResult> load(const Resource& resource, Window& window, App& app) = 0;
};

using CustomImageSource = std::function<std::optional<ImageLoadResult>(Window&, App&)>;

struct ImageOrigin {
  std::variant<Resource, std::shared_ptr<const RenderImage>, std::shared_ptr<const EncodedImage>,
               std::shared_ptr<const CustomImageSource>>
      value;

  static ImageOrigin resource(Resource resource) { return {std::move(resource)}; }
  static ImageOrigin rendered(std::shared_ptr<const RenderImage> image) { return {std::move(image)}; }
  static ImageOrigin encoded(std::shared_ptr<const EncodedImage> image) { return {std::move(image)}; }
  static ImageOrigin custom(CustomImageSource source) {
    return {std::make_shared<const CustomImageSource>(std::move(source))};
  }

  std::optional<ImageLoadResult> resolve(ImageCache* cache, Window& window, App& app) const;
};

}  // namespace dore
