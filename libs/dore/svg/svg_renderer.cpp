/*
 * Turns SVG bytes into pixels with librsvg and Cairo. `render_pixmap` parses the document, finds
 * its own size, derives one scale for both sides and draws onto a Cairo surface that it repacks as
 * RGBA. `render_mask` finds the bytes, renders them through `render_pixmap` and keeps only the
 * alpha channel. The C objects are released by hand on each return path, except for the handle,
 * which a smart pointer owns.
 */
#include "dore/svg/svg_renderer.h"

#include <cmath>
#include <limits>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "vara/panic/panic.h"

namespace dore {

std::uint32_t saturating_u32(double value) {
  // Written as a negated comparison so that NaN, which compares false with everything, also gives
  // 0.
  if (!(value > 0)) return 0;
  // Checked before the cast, because converting a double outside the target's range is undefined
  // behaviour.
  if (value >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(value);
}

SvgRenderer::SvgRenderer(std::shared_ptr<const AssetSource> assets)
    : assets_(std::move(assets)), options_(std::make_shared<const SvgOptions>()) {}

namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Takes ownership of `error`, which may be null: the text is copied before the error is freed, so
// the caller must not use the pointer again.
std::string take_message(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

// The SVG's own size in CSS pixels: its width and height, else its view box, else 100 × 100.
void intrinsic_size(RsvgHandle* handle, double& width, double& height) {
  // Fails when the width or height cannot be resolved to pixels on its own, for instance when it
  // is a percentage.
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return;
  gboolean has_width = FALSE;
  gboolean has_height = FALSE;
  gboolean has_viewbox = FALSE;
  RsvgLength w{};
  RsvgLength h{};
  RsvgRectangle viewbox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &w, &has_height, &h, &has_viewbox, &viewbox);
  if (has_viewbox) {
    width = viewbox.width;
    height = viewbox.height;
  } else {
    width = 100;
    height = 100;
  }
}

}  // namespace

tl::expected<SvgPixmap, std::string> SvgRenderer::render_pixmap(std::span<const std::uint8_t> bytes,
                                                                SvgRasterSize size) const {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error));
  if (!handle) return tl::unexpected(take_message(error, "SVG data is invalid"));
  // Has to come before the size is read, since sizes in mm or pt are converted with this
  // resolution.
  rsvg_handle_set_dpi(handle.get(), options_->dpi);
  double svg_width = 0;
  double svg_height = 0;
  intrinsic_size(handle.get(), svg_width, svg_height);

  // A 30 × 10 document at width 64 gets the scale 2.13, so its height is 21.3, cut to 21. An own
  // width of 0 makes the product NaN, which becomes 0 and is refused below.
  double scale = std::holds_alternative<SvgRasterFactor>(size) ? std::get<SvgRasterFactor>(size).factor
                                                               : std::get<SvgRasterWidth>(size).width / svg_width;
  std::uint32_t width = saturating_u32(svg_width * scale);
  std::uint32_t height = saturating_u32(svg_height * scale);
  if (width == 0 || height == 0) return tl::unexpected(std::string("SVG has an invalid size"));
  // Cairo's image surfaces go no further than 32767 pixels a side; the limit also keeps the casts
  // to int in range.
  if (width > 32767 || height > 32767) return tl::unexpected(std::string("SVG is too large to rasterise"));

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  // Cairo reports failure through the status of a non-null surface, so even a failed one is
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return tl::unexpected(std::string("Could not allocate the SVG canvas"));
  }
  cairo_t* cr = cairo_create(surface);
  // The context carries the scale, so the viewport stays in the document's own units.
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0, 0, svg_width, svg_height};
  gboolean rendered = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
  cairo_destroy(cr);
  if (!rendered) {
    cairo_surface_destroy(surface);
    return tl::unexpected(take_message(error, "SVG rendering failed"));
  }
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);

  // Cairo stores premultiplied ARGB in native words: B, G, R, A bytes here; hand out R, G, B, A.
  SvgPixmap pixmap{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Rows may be padded, so a stride above four bytes per pixel is fine; a smaller one, including
  // the 0 of an unusable surface, would make the loop read past a row.
  if (stride < 0 || static_cast<std::size_t>(stride) < std::size_t{width} * 4) {
    vara::panic("rasterised SVG canvas does not match its size");
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = data + std::size_t(y) * stride;
    std::uint8_t* out = pixmap.pixels.data() + std::size_t(y) * width * 4;
    for (std::uint32_t x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[x * 4 + 2];
      out[x * 4 + 1] = row[x * 4 + 1];
      out[x * 4 + 2] = row[x * 4 + 0];
      out[x * 4 + 3] = row[x * 4 + 3];
    }
  }
  cairo_surface_destroy(surface);
  return pixmap;
}

vara::Result<std::optional<SvgMask>> SvgRenderer::render_mask(
    const RenderSvgParams& params, std::optional<std::span<const std::uint8_t>> bytes) const {
  if (params.size.width == 0 || params.size.height == 0) return vara::fail("can't render at a zero size");
  // Owns the asset's data while `bytes` points into it, so it must live until rendering is done.
  std::optional<AssetBytes> loaded;
  if (!bytes) {
    auto asset = assets_->load(params.path.view());
    if (!asset) return vara::fail(std::move(asset.error()));
    if (!*asset) return std::nullopt;
    loaded = std::move(**asset);
    bytes = loaded->bytes();
  }
  // Only the requested width sets the scale. A 30 × 10 icon asked for at 48 × 48 comes out as 48 ×
  // 16, and the mask reports that size.
  auto pixmap = render_pixmap(*bytes, SvgRasterWidth{params.size.width});
  if (!pixmap) return vara::fail(vara::Error(pixmap.error()));
  SvgMask mask;
  mask.size = {static_cast<std::int32_t>(pixmap->width), static_cast<std::int32_t>(pixmap->height)};
  mask.alpha.reserve(std::size_t{pixmap->width} * pixmap->height);
  // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
  for (std::size_t i = 3; i < pixmap->pixels.size(); i += 4) mask.alpha.push_back(pixmap->pixels[i]);
  return mask;
}

}  // namespace dore
