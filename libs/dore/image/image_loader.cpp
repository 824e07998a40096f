/*
 * Loads images from a URI, a file or an embedded asset, or from bytes whose format is declared,
 * and turns them into renderable frames. The two load methods take what they need from the app and
 * start a coroutine, which gathers the bytes and passes them on for decoding. Raster formats and
 * SVG then take separate paths, because their pixels need different conversion, and meet again
 * where the shared image is built. Each failing step ends the load with an error of its own kind.
 */
#include "dore/image/image_loader.h"

#include <cstring>

#include "dore/app/app.h"
#include "dore/image/file_bytes.h"
#include "dore/image/image_codecs.h"
#include "http-client/http_client/http_client.h"
#include "vara/text/text.h"

namespace dore {

namespace {

std::shared_ptr<const RenderImage> build(std::vector<ImageFrame> frames, float scale_factor) {
  return std::make_shared<const RenderImage>(std::move(frames), scale_factor);
}

// Decoded raster pixels have straight alpha, so swapping the channels is enough. One frame with a
// bad length fails the whole image, even if earlier frames were already converted.
ImageLoadResult raster_frames(DecodeResult decoded) {
  if (!decoded) return tl::unexpected(ImageLoadError::decode(decoded.error()));
  for (ImageFrame& frame : *decoded) {
    if (frame.pixels.size() % 4 != 0) {
      return tl::unexpected(ImageLoadError::other(vara::Error("swap_r_and_b value must be a multiple of 4")));
    }
    swap_r_and_b(frame.pixels);
  }
  return build(std::move(*decoded), 1.0f);
}

ImageLoadResult svg_image(std::span<const std::uint8_t> bytes, const SvgRenderer& svg) {
  // Rasterised at twice the intrinsic size and stored with scale factor 2: the image keeps its
  // intrinsic logical size and stays sharp on high-density screens.
  auto pixmap = svg.render_pixmap(bytes, SvgRasterFactor{2.0f});
  if (!pixmap) return tl::unexpected(ImageLoadError::svg(pixmap.error()));
  // Converts the pixmap's own buffer in place, so this must come before the buffer is moved into
  // the frame.
  auto converted = swap_r_and_b_unpremultiply(pixmap->pixels);
  if (!converted) return tl::unexpected(ImageLoadError::other(std::move(converted.error())));
  ImageFrame frame;
  frame.pixels = std::move(pixmap->pixels);
  frame.width = pixmap->width;
  frame.height = pixmap->height;
  std::vector<ImageFrame> frames;
  frames.push_back(std::move(frame));
  return build(std::move(frames), 2.0f);
}

// Matches ASCII whitespace only. Bytes of multi-byte UTF-8 characters never match, so trimming
// byte by byte cannot split a character.
bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string error_display(const ImageLoadError& error) { return error.display(); }

// Undoes premultiplied alpha while swapping red and blue. The division rounds down: a channel of
// 64 with alpha 128 becomes 64 * 255 / 128 = 127.
vara::Result<void> swap_r_and_b_unpremultiply(std::span<std::uint8_t> pixels) {
  if (pixels.size() % 4 != 0) return vara::fail("swap_r_and_b_pa color must be a multiple of 4");
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    std::swap(pixels[i], pixels[i + 2]);
    unsigned a = pixels[i + 3];
    // A fully transparent pixel would divide by zero; its channels are swapped but otherwise left
    // alone.
    if (a == 0) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      // A channel larger than its alpha would overflow a byte: 200 with alpha 100 gives 510,
      // stored as 255.
      unsigned value = pixels[i + c] * 255u / a;
      pixels[i + c] = static_cast<std::uint8_t>(value > 255u ? 255u : value);
    }
  }
  return {};
}

// Gives short, valid UTF-8 text for an error message: "Not Found \r\nmore" becomes "Not Found",
// and a body that starts with a line feed becomes empty.
std::string first_line_of_body(std::string_view body) {
  // Replace invalid UTF-8 with U+FFFD.
  std::string text;
  text.reserve(body.size());
  for (std::size_t i = 0; i < body.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(body, i);
    // A genuine U+FFFD in the body takes three bytes, so a length of 1 marks a byte that could not
    // be decoded.
    bool malformed = c.value == 0xFFFD && c.len == 1;
    if (malformed) {
      text += "\xef\xbf\xbd";
    } else {
      text.append(body.substr(i, c.len));
    }
    i += c.len;
  }
  std::size_t feed = text.find('\n');
  if (feed != std::string::npos) {
    text.resize(feed);
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
  while (!text.empty() && is_space(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

ImageLoadResult decode_resource_bytes(std::vector<std::uint8_t> bytes, const SvgRenderer& svg) {
  std::optional<DetectedFormat> format = sniff_format(bytes);
  // Bytes without a known signature are tried as SVG, so unrecognised data is reported as an SVG
  // error.
  if (!format) return svg_image(bytes, svg);
  switch (*format) {
    case DetectedFormat::Gif: return raster_frames(decode_gif(bytes));
    case DetectedFormat::WebP: return raster_frames(decode_webp(bytes));
    default: return raster_frames(decode_still(bytes, *format));
  }
}

// Trusts the declared format and does no sniffing. A declared WebP yields one still image, while a
// GIF keeps all its frames.
ImageLoadResult decode_encoded_image(const EncodedImage& image, const SvgRenderer& svg) {
  switch (image.format) {
    case EncodedFormat::Gif: return raster_frames(decode_gif(image.bytes));
    case EncodedFormat::Svg: return svg_image(image.bytes, svg);
    case EncodedFormat::Png: return raster_frames(decode_still(image.bytes, DetectedFormat::Png));
    case EncodedFormat::Jpeg: return raster_frames(decode_still(image.bytes, DetectedFormat::Jpeg));
    case EncodedFormat::Webp: return raster_frames(decode_still(image.bytes, DetectedFormat::WebP));
    case EncodedFormat::Bmp: return raster_frames(decode_still(image.bytes, DetectedFormat::Bmp));
    case EncodedFormat::Tiff: return raster_frames(decode_still(image.bytes, DetectedFormat::Tiff));
    case EncodedFormat::Ico: return raster_frames(decode_still(image.bytes, DetectedFormat::Ico));
  }
  // Reached only when the format holds a value outside the enumerators.
  return tl::unexpected(ImageLoadError::decode("unknown image format"));
}

namespace {

// Parameters are taken by value so that they live in the coroutine's frame and outlast each
// suspension.
scheduler::Task<ImageLoadResult> load_resource(Resource source, std::shared_ptr<http_client::HttpClient> http,
                                               std::shared_ptr<const AssetSource> assets, SvgRenderer svg) {
  std::vector<std::uint8_t> bytes;
  if (auto* uri = std::get_if<resource::Uri>(&source.value)) {
    auto sent = co_await http->get(uri->uri.view(), http_client::HttpBody::empty(), true);
    if (!sent) co_return tl::unexpected(ImageLoadError::other(std::move(sent.error())));
    // The body is read before the status is checked because a failed status quotes its first line.
    // If reading fails, the IO error is reported whatever the status was.
    auto body = co_await http_client::read_to_string(sent->body);
    if (!body) co_return tl::unexpected(ImageLoadError::io(body.error().chain()));
    if (sent->status < 200 || sent->status > 299) {
      co_return tl::unexpected(
          ImageLoadError(image_load_error::HttpStatus{uri->uri, sent->status, first_line_of_body(*body)}));
    }
    bytes.assign(body->begin(), body->end());
  } else if (auto* file = std::get_if<resource::File>(&source.value)) {
    auto read = read_file_bytes(file->path.str());
    if (!read) co_return tl::unexpected(ImageLoadError::io(std::strerror(read.error())));
    bytes = std::move(*read);
  } else {
    const auto& embedded = std::get<resource::Embedded>(source.value);
    auto loaded = assets->load(embedded.path.view());
    // A failing asset source and a missing asset give the same message; the source's own error is
    // not passed on.
    if (!loaded || !*loaded) {
      co_return tl::unexpected(
          ImageLoadError::asset(fmt::format("Embedded resource not found: {}", embedded.path.view())));
    }
    auto span = (*loaded)->bytes();
    bytes.assign(span.begin(), span.end());
  }
  co_return decode_resource_bytes(std::move(bytes), svg);
}

// Holding the shared pointer in the coroutine's frame keeps the encoded bytes alive until decoding
// ends.
scheduler::Task<ImageLoadResult> decode_task(std::shared_ptr<const EncodedImage> image, SvgRenderer svg) {
  co_return decode_encoded_image(*image, svg);
}

}  // namespace

// Not a coroutine itself: the app's services are fetched during the call, so the task never
// touches the app reference later.
scheduler::Task<ImageLoadResult> ImageAssetLoader::load(Resource source, App& app) {
  return load_resource(std::move(source), app.http_client(), app.asset_source(), app.svg_renderer());
}

scheduler::Task<ImageLoadResult> ImageDecoder::load(Source source, App& app) {
  return decode_task(std::move(source), app.svg_renderer());
}

}  // namespace dore
