// SvgRenderer: parses SVG bytes and rasterises them at a scale, for SVG images (as pixmaps) and
// for the single-colour icons of the sprite atlas (as alpha masks). Holds the application's
// asset source and the shared parse options; copies share both. Safe to use from any thread:
// every call parses its own document. Text inside SVGs is shaped with the system's fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/image/asset_source.h"
#include "dore/shared_string/shared_string.h"
#include "tl/expected.hpp"
#include "vara/error/error.h"

namespace dore {

// A target width in device pixels: the scale is that width over the SVG's own width.
struct SvgRasterWidth {
  std::uint32_t width = 0;
};
// A scale applied to the SVG's own size.
struct SvgRasterFactor {
  float factor = 1;
};
using SvgRasterSize = std::variant<SvgRasterWidth, SvgRasterFactor>;

struct SvgPixmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // premultiplied R, G, B, A
};

struct SvgMask {
  Size<std::int32_t> size;
  std::vector<std::uint8_t> alpha;  // one byte per pixel
};

// An icon tile the atlas asks for: the asset path and the tile size in device pixels.
struct RenderSvgParams {
  SharedString path;
  Size<std::uint32_t> size;
};

struct SvgOptions {
  double dpi = 96;  // resolves physical units (mm, pt) against CSS pixels
};

class SvgRenderer {
 public:
  explicit SvgRenderer(std::shared_ptr<const AssetSource> assets);

  // Parses and rasterises; fails with the parser's text, or when a side comes out as 0 pixels.
  tl::expected<SvgPixmap, std::string> render_pixmap(std::span<const std::uint8_t> bytes, SvgRasterSize size) const;
  // The alpha mask of an icon rasterised to the requested width; `bytes` when given, else the
  // asset at the request's path. Nothing when the asset source has no such path.
  vara::Result<std::optional<SvgMask>> render_mask(const RenderSvgParams& params,
                                                   std::optional<std::span<const std::uint8_t>> bytes) const;

  const std::shared_ptr<const AssetSource>& assets() const { return assets_; }

 private:
  std::shared_ptr<const AssetSource> assets_;
  std::shared_ptr<const SvgOptions> options_;
};

// Converts a float pixel count to an unsigned 32-bit one: negative and NaN give 0, values past
// the range give the maximum.
std::uint32_t saturating_u32(double value);

}  // namespace dore
