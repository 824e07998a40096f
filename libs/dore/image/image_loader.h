// The two image loaders of the asset cache. ImageAssetLoader fetches a Resource (HTTP, file or
// asset source), recognises its format from its leading bytes and decodes it; bytes in no known
// format are taken as SVG. ImageDecoder decodes bytes by their declared format. Both give a
// shared RenderImage in B, G, R, A frames (scale factor 1 for raster images; SVGs rasterised at
// twice their intrinsic size with scale factor 2, so they show at their intrinsic size) or an
// ImageLoadError. `load` captures what it needs from the App on the calling thread; the task it
// returns owns everything and runs on the background executor.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dore/image/image_load_error.h"
#include "dore/image/render_image.h"
#include "dore/image/resource.h"
#include "dore/svg/svg_renderer.h"
#include "scheduler/task/task.h"
#include "tl/expected.hpp"

namespace dore {

class App;

using ImageLoadResult = tl::expected<std::shared_ptr<const RenderImage>, ImageLoadError>;

struct ImageAssetLoader {
  using Source = Resource;
  using Output = ImageLoadResult;
  static std::uint64_t key_hash(const Resource& source) { return source.hash(); }
  static scheduler::Task<ImageLoadResult> load(Resource source, App& app);
};

struct ImageDecoder {
  using Source = std::shared_ptr<const EncodedImage>;
  using Output = ImageLoadResult;
  static std::uint64_t key_hash(const Source& source) { return source->id; }
  static scheduler::Task<ImageLoadResult> load(Source source, App& app);
};

// Steps 2 to 4 of a resource load: sniff, decode, build the image.
ImageLoadResult decode_resource_bytes(std::vector<std::uint8_t> bytes, const SvgRenderer& svg);
ImageLoadResult decode_encoded_image(const EncodedImage& image, const SvgRenderer& svg);

// Premultiplied R, G, B, A to straight B, G, R, A in place.
vara::Result<void> swap_r_and_b_unpremultiply(std::span<std::uint8_t> pixels);

// The first line of an error body: up to the first line feed, without one trailing carriage
// return and trailing white space; invalid UTF-8 replaced with U+FFFD.
std::string first_line_of_body(std::string_view body);

std::string error_display(const ImageLoadError& error);

}  // namespace dore
