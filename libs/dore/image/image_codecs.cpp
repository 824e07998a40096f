/*
 * Turns encoded image bytes into RGBA frames of eight bits a channel, choosing a decoder by the
 * detected format. The decoders here follow one path: read the header, check the size against the
 * budget, and only then allocate pixels and decode. GIF and WebP share one routine each between
 * still and animated use, with a flag that stops after the first frame. An icon is handed on to
 * the PNG or BMP decoder. Library handles are released on the failure paths as well, and errors
 * come back as text.
 */
#include "dore/image/image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "dore/image/decode_support.h"
#include "dore/image/exr_codec.h"
#include "dore/image/simple_codecs.h"

namespace dore {

namespace {

using Bytes = std::vector<std::uint8_t>;

using decoding::be32;
using decoding::failure;
using decoding::le16;
using decoding::le32;
using decoding::one;
using decoding::over_budget;
using decoding::size_ok;
using decoding::still_frame;

// ---- PNG ----

// Whether the file's compressed image data can hold the rows its header claims: deflate packs at
// most 1032 bytes into one.
bool png_data_holds(std::span<const std::uint8_t> bytes) {
  // The signature is 8 bytes and the IHDR chunk 25, so 33 bytes cover every fixed offset read
  // below.
  if (bytes.size() < 33) return false;
  std::uint64_t width = be32(bytes.data() + 16);
  std::uint64_t height = be32(bytes.data() + 20);
  std::uint64_t depth = bytes[24];
  // Indexed by PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. Types 1 and 5
  // do not exist and count no channels.
  static constexpr std::uint8_t kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  std::uint8_t colour = bytes[25];
  std::uint64_t channels = colour < sizeof kChannels ? kChannels[colour] : 0;
  // Each row starts with a filter byte, and its bits are rounded up to whole bytes. 8000 x 8000
  // RGBA at depth 8 makes 8000 * 32,001 = 256,008,000 bytes. The caller has checked the budget
  // already, which bounds this product.
  std::uint64_t raw = height * (1 + (width * channels * depth + 7) / 8);
  std::uint64_t compressed = 0;
  // Walks the chunks from behind the signature; 12 is a chunk's length, type and checksum. `at`
  // cannot pass the end, because the loop breaks before a step longer than what remains, so the
  // subtraction does not wrap.
  for (std::size_t at = 8; bytes.size() - at >= 12;) {
    std::uint64_t length = be32(bytes.data() + at);
    if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) compressed += length;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0 || length > bytes.size() - at - 12) break;
    at += 12 + length;
  }
  // The added byte leaves slack for tiny images. The 256,008,000 bytes of the example above need
  // at least 248,069 compressed ones.
  return raw <= (compressed + 1) * 1032;
}

DecodeResult decode_png(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads the header only, which gives the size to check before any pixel memory exists.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string message = image.message;
    png_image_free(&image);
    return failure(message);
  }
  std::optional<std::string> refused = over_budget(image.width, image.height, budget);
  // Runs only when the budget check has passed, since it multiplies the same width and height.
  if (!refused && !png_data_holds(bytes)) refused = "PNG image data is too short for its image size";
  if (refused) {
    png_image_free(&image);
    return failure(*refused);
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows. On success the library releases its reading state
  // itself, so only the failure branch calls png_image_free.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return failure(message);
  }
  return one(std::move(pixels), image.width, image.height);
}

// ---- JPEG ----

struct JpegErrors {
  // Must stay the first member: jpeg_fail gets a pointer to the manager and casts it back to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's default handler, which ends the process. The library does not
// expect it to return, so it stores the message and jumps back into decode_jpeg.
void jpeg_fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Why a JPEG's header claims more than its data or the budget allow. Every 8 x 8 block takes a
// bit at the least, so a byte holds at most 512 pixels.
std::optional<std::string> jpeg_refusal(std::uint64_t width, std::uint64_t height, std::uint64_t size,
                                        const DecodeBudget& budget) {
  // Comes first because over_budget divides by the height.
  if (!size_ok(width, height)) return "JPEG image size is invalid";
  if (auto e = over_budget(width, height, budget)) return e;
  // 8000 x 8000 is 64,000,000 pixels and so needs at least 125,000 bytes of file.
  if (width * height > size * 512) return "JPEG data is too short for its image size";
  return std::nullopt;
}

DecodeResult decode_jpeg(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  // Declared ahead of setjmp, so the jump back does not leave the vector's scope.
  std::vector<std::uint8_t> pixels;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_fail;
  errors.message[0] = '\0';
  // Returns 0 when first called and 1 when jpeg_fail jumps here. It is set before the decompressor
  // is created because that call can already fail.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return failure(errors.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  // Fills in the image size without decoding any scan.
  jpeg_read_header(&info, TRUE);
  {
    // Scoped: the error jump below must not skip a destructor.
    std::optional<std::string> refused = jpeg_refusal(info.image_width, info.image_height, bytes.size(), budget);
    if (refused) {
      jpeg_destroy_decompress(&info);
      return failure(*refused);
    }
  }
  // libjpeg turns YCCK into CMYK but neither of them into RGB, so both are read as CMYK and
  // converted below. The rest come out as RGBA directly, with the alpha byte set to 255.
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  // The output size is valid only once decompression has started. Both output formats take four
  // bytes a pixel, so the same buffer serves for either.
  std::size_t row_bytes = std::size_t{info.output_width} * 4;
  pixels.resize(row_bytes * info.output_height);
  // Each call moves output_scanline on by the row it read, and that is what ends the loop.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + row_bytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // Adobe writes CMYK inverted: the stored values are already 255 - ink.
  if (cmyk) {
    // With inverted values a colour is simply scaled by k: a stored 128 with k = 128 gives 128 *
    // 128 / 255 = 64. The fourth byte then becomes opaque alpha.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      unsigned k = pixels[i + 3];
      pixels[i] = static_cast<std::uint8_t>(pixels[i] * k / 255);
      pixels[i + 1] = static_cast<std::uint8_t>(pixels[i + 1] * k / 255);
      pixels[i + 2] = static_cast<std::uint8_t>(pixels[i + 2] * k / 255);
      pixels[i + 3] = 255;
    }
  }
  std::uint32_t width = info.output_width;
  std::uint32_t height = info.output_height;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return one(std::move(pixels), width, height);
}

// ---- GIF ----

struct GifInput {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int gif_read(GifFileType* gif, GifByteType* out, int length) {
  // Returns fewer bytes than asked for near the end, which giflib reports as a read error. `at`
  // moves only by what was copied, so it never passes the size and the subtraction cannot wrap.
  auto* input = static_cast<GifInput*>(gif->UserData);
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), input->bytes.size() - input->at);
  std::memcpy(out, input->bytes.data() + input->at, n);
  input->at += n;
  return static_cast<int>(n);
}

std::string gif_error(int code) {
  // giflib has no text for codes it does not know and returns null for them.
  const char* text = GifErrorString(code);
  return text ? text : fmt::format("GIF error {}", code);
}

// The canvas rectangle a frame covers, clipped to the canvas.
struct CanvasRect {
  std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

CanvasRect clip(const GifImageDesc& desc, std::uint32_t width, std::uint32_t height) {
  // The edges are added in 64 bits and clamped one by one, so an image wholly off the canvas
  // becomes empty instead of negative: left 5 and width 1 on a canvas 2 wide give left = right =
  // 2.
  auto clamp = [](std::int64_t v, std::uint32_t hi) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, hi));
  };
  return {clamp(desc.Left, width), clamp(desc.Top, height), clamp(std::int64_t{desc.Left} + desc.Width, width),
          clamp(std::int64_t{desc.Top} + desc.Height, height)};
}

// Copies a rectangle of the canvas out (`save`) or back in.
void copy_rect(std::vector<std::uint8_t>& canvas, std::uint32_t width, const CanvasRect& r,
               std::vector<std::uint8_t>& saved, bool save) {
  // An empty rectangle may start at the right or bottom edge, where the index below would lie
  // outside the canvas.
  if (r.empty()) return;
  const std::size_t row = std::size_t{r.right - r.left} * 4;
  // A restore does not resize: it relies on the last save having been made with the same
  // rectangle.
  if (save) saved.resize(row * (r.bottom - r.top));
  for (std::uint32_t y = r.top; y < r.bottom; ++y) {
    std::uint8_t* at = &canvas[(std::size_t{y} * width + r.left) * 4];
    std::uint8_t* keep = saved.data() + row * (y - r.top);
    if (save) std::memcpy(keep, at, row);
    else std::memcpy(at, keep, row);
  }
}

// Reads an extension, keeping what a graphics control block says about the next image.
bool read_gif_extension(GifFileType* gif, GraphicsControlBlock& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // The first byte of the block is its length and the data follows it.
  if (code == GRAPHICS_EXT_FUNC_CODE && block) DGifExtensionToGCB(block[0], block + 1, &control);
  // The remaining sub-blocks are read to the end even when unused; otherwise the next record would
  // be looked for in the middle of this one.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Reads the current image's rows (in interlaced order where it is interlaced) onto the canvas.
bool draw_gif_image(GifFileType* gif, const ColorMapObject& colours, int transparent, std::vector<std::uint8_t>& canvas,
                    std::uint32_t width, std::uint32_t height) {
  const GifImageDesc& desc = gif->Image;
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  auto draw_row = [&](int y) {
    // Rows come from one continuous LZW stream, so a row that falls off the canvas is still read
    // before it is skipped.
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
    std::int64_t cy = std::int64_t{desc.Top} + y;
    if (cy < 0 || cy >= height) return true;
    for (int x = 0; x < desc.Width; ++x) {
      std::int64_t cx = std::int64_t{desc.Left} + x;
      if (cx < 0 || cx >= width) continue;
      int index = line[static_cast<std::size_t>(x)];
      // Both cases leave the canvas pixel as it was. With no transparent colour the value is -1,
      // which equals no index.
      if (index == transparent || index >= colours.ColorCount) continue;
      const GifColorType& c = colours.Colors[index];
      std::uint8_t* p = &canvas[(static_cast<std::size_t>(cy) * width + static_cast<std::size_t>(cx)) * 4];
      p[0] = c.Red;
      p[1] = c.Green;
      p[2] = c.Blue;
      p[3] = 255;
    }
    return true;
  };
  if (!desc.Interlace) {
    for (int y = 0; y < desc.Height; ++y)
      if (!draw_row(y)) return false;
    return true;
  }
  // The four interlace passes. Ten rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < desc.Height; y += kStep[pass])
      if (!draw_row(y)) return false;
  return true;
}

// What the image drawn last needs once the next one comes: its rectangle, its delay and how
// to undo it.
struct DrawnGifImage {
  CanvasRect rect;
  FrameDelay delay;
  int disposal = DISPOSAL_UNSPECIFIED;
};

// Frames are composed on one canvas: each frame but the last is a copy of it, the last takes it
// over, and an image to be undone saves only the rectangle it covers. Each image is checked
// against the budget and the data left before its pixels are read.
DecodeResult decode_gif_frames(std::span<const std::uint8_t> bytes, bool all_frames, const DecodeBudget& budget) {
  GifInput input{bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, gif_read, &error);
  if (!gif) return failure(gif_error(error));
  // Closes the GIF on every return below, the many failures included.
  struct Closer {
    GifFileType* gif;
    ~Closer() {
      int ignored = 0;
      DGifCloseFile(gif, &ignored);
    }
  } closer{gif};
  // A negative size becomes 0 and is refused as an invalid canvas.
  std::uint32_t width = static_cast<std::uint32_t>(std::max(gif->SWidth, 0));
  std::uint32_t height = static_cast<std::uint32_t>(std::max(gif->SHeight, 0));
  if (!size_ok(width, height)) return failure("GIF canvas size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);

  // Starts fully transparent, so what no image covers stays clear.
  std::vector<std::uint8_t> canvas(std::size_t{width} * height * 4, 0);
  std::vector<std::uint8_t> saved;
  std::vector<ImageFrame> frames;
  // The image on the canvas whose frame has not been taken yet. Its frame is taken when the next
  // image arrives or the file ends, which is how the last one is known and can take the canvas
  // over without a copy.
  std::optional<DrawnGifImage> drawn;
  // Needs `drawn` to be set. After a call with `last` the canvas has been moved from and must not
  // be used again.
  auto take_frame = [&](bool last) {
    ImageFrame frame = still_frame(last ? std::move(canvas) : canvas, width, height);
    frame.delay = drawn->delay;
    frames.push_back(std::move(frame));
  };
  auto control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return failure(gif_error(gif->Error));
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!read_gif_extension(gif, control)) return failure(gif_error(gif->Error));
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return failure(gif_error(gif->Error));
    const GifImageDesc& desc = gif->Image;
    // A frame's own colour table takes precedence over the one for the whole file.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colours) return failure("GIF frame has no colour table");
    // A code of LZW data, 3 bits at the least, stands for at most 4096 pixels.
    std::uint64_t pixels = std::uint64_t(std::max(desc.Width, 0)) * std::uint64_t(std::max(desc.Height, 0));
    if (pixels > budget.max_pixels) return failure("GIF frame is larger than an image may be");
    // With 100 bytes left there are at most 266 codes of 3 bits, or 1,089,536 pixels. Dividing
    // before the last multiplication rounds the number of codes down to whole ones.
    if (pixels > std::uint64_t{bytes.size() - input.at} * 8 / 3 * 4096) return failure("GIF frame data is truncated");
    // Counts the frames already taken, the drawn one still waiting, and this one: at the third
    // image that is 1 + 2 = 3.
    if (auto e = over_budget(width, height, budget, frames.size() + (drawn ? 2 : 1))) return failure(*e);

    // The earlier image is shown as drawn, so its frame is copied before its disposal changes the
    // canvas. Its disposal in turn comes before the new image is saved or drawn.
    if (drawn) {
      take_frame(false);
      if (drawn->disposal == DISPOSE_BACKGROUND && !drawn->rect.empty()) {
        const CanvasRect& r = drawn->rect;
        for (std::uint32_t y = r.top; y < r.bottom; ++y)
          std::memset(&canvas[(std::size_t{y} * width + r.left) * 4], 0, std::size_t{r.right - r.left} * 4);
      } else if (drawn->disposal == DISPOSE_PREVIOUS) {
        // `saved` still holds this rectangle, because it is written only just before an image with
        // this disposal is drawn.
        copy_rect(canvas, width, drawn->rect, saved, false);
      }
    }
    const CanvasRect rect = clip(desc, width, height);
    // Saved after the earlier disposal and before drawing, so a later restore brings back exactly
    // what this image covers.
    if (control.DisposalMode == DISPOSE_PREVIOUS) copy_rect(canvas, width, rect, saved, true);
    if (!draw_gif_image(gif, *colours, control.TransparentColor, canvas, width, height))
      return failure(gif_error(gif->Error));
    // GIF delays are in hundredths of a second.
    drawn = DrawnGifImage{rect, FrameDelay{static_cast<std::uint32_t>(std::max(control.DelayTime, 0)) * 10, 1},
                          control.DisposalMode};
    control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};  // it governs the one image after it
    // A still needs only the first image, and the rest of the file is not read.
    if (!all_frames) break;
  }
  // take_frame reads `drawn`, so a file that ends without an image has to stop here.
  if (!drawn) return failure("GIF has no image");
  take_frame(true);
  return frames;
}

// ---- WebP ----

DecodeResult decode_webp_frames(std::span<const std::uint8_t> bytes, bool all_frames, const DecodeBudget& budget) {
  WebPBitstreamFeatures features;
  // Reads only the header, enough to tell a still from an animation and to know the size.
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return failure("Invalid WebP data");
  if (!features.has_animation) {
    if (!size_ok(std::max(features.width, 0), std::max(features.height, 0)))
      return failure("WebP image size is invalid");
    if (auto e = over_budget(features.width, features.height, budget)) return failure(*e);
    int width = 0;
    int height = 0;
    // The library allocates this buffer, so it is copied into a vector and given back with
    // WebPFree.
    std::uint8_t* decoded = WebPDecodeRGBA(bytes.data(), bytes.size(), &width, &height);
    if (!decoded) return failure("WebP decoding failed");
    std::vector<std::uint8_t> pixels(decoded, decoded + std::size_t(width) * height * 4);
    WebPFree(decoded);
    return one(std::move(pixels), width, height);
  }
  // Only points at the caller's bytes, which have to stay in place until the decoder is deleted.
  WebPData data{bytes.data(), bytes.size()};
  // The decoder allocates its canvases as it is made: the container's sizes are checked first.
  WebPDemuxer* demux = WebPDemux(&data);
  if (!demux) return failure("Invalid animated WebP data");
  std::uint32_t canvas_width = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
  std::uint32_t canvas_height = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
  std::uint32_t frame_count = WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT);
  WebPDemuxDelete(demux);
  if (!size_ok(canvas_width, canvas_height)) return failure("Animated WebP canvas size is invalid");
  // A still is charged for one frame however many the file has. A count of 0 is raised to 1 so
  // that the canvas itself is still checked.
  if (auto e = over_budget(canvas_width, canvas_height, budget, all_frames ? std::max(frame_count, 1u) : 1))
    return failure(*e);
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return failure("Invalid animated WebP data");
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  std::vector<ImageFrame> frames;
  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    // The pixels belong to the decoder and are overwritten by its next frame, so each one is
    // copied below.
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
      WebPAnimDecoderDelete(decoder);
      return failure("Animated WebP frame decoding failed");
    }
    ImageFrame frame =
        still_frame(std::vector<std::uint8_t>(pixels, pixels + std::size_t(info.canvas_width) * info.canvas_height * 4),
                    info.canvas_width, info.canvas_height);
    // The decoder reports when a frame ends, in milliseconds from the start, so a delay is the
    // difference to the one before: 100 then 250 gives 100 and 150.
    frame.delay = FrameDelay{static_cast<std::uint32_t>(std::max(timestamp - previous, 0)), 1};
    previous = timestamp;
    frames.push_back(std::move(frame));
    if (!all_frames) break;
  }
  WebPAnimDecoderDelete(decoder);
  if (frames.empty()) return failure("Animated WebP has no frame");
  return frames;
}

// ---- TIFF ----

struct TiffInput {
  std::span<const std::uint8_t> bytes;
  toff_t at = 0;
  std::string error;
};

tmsize_t tiff_read(thandle_t handle, void* out, tmsize_t size) {
  auto* input = static_cast<TiffInput*>(handle);
  // Seeking is not limited to the data, so a position past the end yields no bytes here rather
  // than a wrapped subtraction.
  if (input->at >= input->bytes.size() || size <= 0) return 0;
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), input->bytes.size() - input->at);
  std::memcpy(out, input->bytes.data() + input->at, n);
  input->at += n;
  return static_cast<tmsize_t>(n);
}
// The file is opened for reading only; reporting 0 bytes written refuses any write.
tmsize_t tiff_write(thandle_t, void*, tmsize_t) { return 0; }
toff_t tiff_seek(thandle_t handle, toff_t offset, int whence) {
  auto* input = static_cast<TiffInput*>(handle);
  // Any other `whence` counts from the start. toff_t is unsigned, so a step backwards arrives as a
  // huge value and wraps round to the intended position.
  toff_t base = whence == SEEK_CUR ? input->at : (whence == SEEK_END ? input->bytes.size() : 0);
  input->at = base + offset;
  return input->at;
}
// Nothing to release: the bytes belong to the caller.
int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t handle) { return static_cast<TiffInput*>(handle)->bytes.size(); }
int tiff_error(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* input = static_cast<TiffInput*>(user);
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  // Keeps the first message, nearest to the cause, and drops those that follow from it. Returning
  // 1 tells libtiff that the error is handled, so its global handler stays quiet.
  if (input->error.empty()) input->error = text;
  return 1;
}
// Swallows warnings in the same way, without recording them.
int tiff_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

DecodeResult decode_tiff(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  TiffInput input{bytes, 0, {}};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_error, &input);
  TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_warning, &input);
  // The m in the mode turns memory mapping off, so the two mapping callbacks can be null and all
  // input goes through tiff_read.
  TIFF* tiff = TIFFClientOpenExt("image", "rm", &input, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                                 nullptr, nullptr, options);
  TIFFOpenOptionsFree(options);
  auto error_text = [&input](const char* fallback) {
    return input.error.empty() ? std::string(fallback) : input.error;
  };
  if (!tiff) return failure(error_text("Invalid TIFF data"));
  // Both stay 0 when the file lacks the tag, and size_ok then refuses it.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  std::optional<std::string> refused;
  if (!size_ok(width, height)) refused = "TIFF image size is invalid";
  else refused = over_budget(width, height, budget);
  if (refused) {
    TIFFClose(tiff);
    return failure(*refused);
  }
  std::uint16_t extra_count = 0;
  std::uint16_t* extra = nullptr;
  // Worked out while the file is open, since `extra` points into memory that TIFFClose releases.
  bool unassociated = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra) == 1 && extra_count > 0 &&
                      extra[0] == EXTRASAMPLE_UNASSALPHA;
  std::vector<std::uint32_t> raster(std::size_t{width} * height);
  // Asks for the top row first, whatever orientation the file is stored in. The final 0 lets the
  // library go on after a read error instead of stopping at the first.
  int ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(tiff);
  if (!ok) return failure(error_text("TIFF decoding failed"));
  std::vector<std::uint8_t> pixels(raster.size() * 4);
  for (std::size_t i = 0; i < raster.size(); ++i) {
    std::uint32_t p = raster[i];
    std::uint8_t* out = &pixels[i * 4];
    out[0] = static_cast<std::uint8_t>(TIFFGetR(p));
    out[1] = static_cast<std::uint8_t>(TIFFGetG(p));
    out[2] = static_cast<std::uint8_t>(TIFFGetB(p));
    out[3] = static_cast<std::uint8_t>(TIFFGetA(p));
    // The RGBA reader premultiplies unassociated alpha; the frames carry straight alpha.
    if (unassociated && out[3] != 0 && out[3] != 255) {
      // Undoes the multiplication: 64 at alpha 128 gives 64 * 255 / 128 = 127. The cap holds
      // values that would pass 255, and alpha 0 was left out above because it would divide by
      // zero.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::min(255, out[c] * 255 / out[3]));
    }
  }
  return one(std::move(pixels), width, height);
}

// ---- BMP (uncompressed and bit-field DIBs of 8, 24 and 32 bits) ----

// `icon`: a DIB from an icon file, whose 32-bit pixels always carry alpha.
DecodeResult decode_bmp(std::span<const std::uint8_t> bytes, const DecodeBudget& budget, bool icon = false) {
  // 14 bytes of file header and 40 of the smallest info header accepted below; the fixed offsets
  // up to byte 53 rely on it.
  if (bytes.size() < 54) return failure("BMP header is truncated");
  const std::uint8_t* b = bytes.data();
  std::uint32_t data_offset = le32(b + 10);
  std::uint32_t header_size = le32(b + 14);
  if (header_size < 40 || 14 + std::size_t{header_size} > bytes.size()) return failure("BMP header is invalid");
  std::int32_t width = static_cast<std::int32_t>(le32(b + 18));
  std::int32_t raw_height = static_cast<std::int32_t>(le32(b + 22));
  std::uint16_t bits = le16(b + 28);
  std::uint32_t compression = le32(b + 30);
  bool top_down = raw_height < 0;
  // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
  std::int64_t height = top_down ? -std::int64_t{raw_height} : raw_height;
  if (width <= 0 || !size_ok(width, height)) return failure("BMP image size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);
  if (compression != 0 && !(compression == 3 && bits == 32)) return failure("BMP compression is not supported");
  if (bits != 8 && bits != 24 && bits != 32) return failure(fmt::format("BMP bit depth {} is not supported", bits));
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
  std::size_t row_bytes = ((std::size_t(width) * bits + 31) / 32) * 4;
  // Compares by division, so a large height cannot overflow a product. The offset is tested first
  // to keep the subtraction from wrapping.
  if (data_offset > bytes.size() || (bytes.size() - data_offset) / row_bytes < std::size_t(height)) {
    return failure("BMP pixel data is truncated");
  }
  const std::uint8_t* palette = b + 14 + header_size;
  std::uint32_t palette_size = le32(b + 46);
  if (bits == 8) {
    // A stored 0 means the full 256 entries of an 8-bit image.
    if (palette_size == 0) palette_size = 256;
    if (14 + std::size_t{header_size} + std::size_t{palette_size} * 4 > data_offset)
      return failure("BMP palette is truncated");
  }
  // 32-bit DIBs with alpha say so in their bit-field masks; plain ones leave the fourth byte 0.
  bool has_alpha = icon || (compression == 3 && header_size >= 56 && le32(b + 54 + 12) == 0xff000000u);
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
  for (std::int64_t y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first: of 3 rows, y = 0 reads stored row 2.
    const std::uint8_t* row = b + data_offset + row_bytes * std::size_t(top_down ? y : height - 1 - y);
    std::uint8_t* out = &pixels[std::size_t(y) * width * 4];
    for (std::int32_t x = 0; x < width; ++x, out += 4) {
      const std::uint8_t* p;
      if (bits == 8) {
        std::uint32_t index = row[x];
        // The palette may hold fewer than 256 entries, and only those it declares were checked to
        // lie before the pixel data.
        if (index >= palette_size) return failure("BMP palette index out of range");
        p = palette + index * 4;
      } else {
        p = row + std::size_t(x) * (bits / 8);
      }
      // Pixels and palette entries are both stored blue, green, red, so one swap serves for all
      // depths.
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      out[3] = (bits == 32 && has_alpha) ? p[3] : 255;
    }
  }
  return one(std::move(pixels), width, static_cast<std::uint32_t>(height));
}

// ---- ICO: the largest image of the directory, stored as PNG or as a DIB with an AND mask ----

DecodeResult decode_ico(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  // An icon file starts with a reserved 0 and the type 1.
  if (bytes.size() < 6 || le16(bytes.data()) != 0 || le16(bytes.data() + 2) != 1)
    return failure("ICO header is invalid");
  std::size_t count = le16(bytes.data() + 4);
  if (count == 0 || bytes.size() < 6 + count * 16) return failure("ICO directory is truncated");
  std::size_t best = 0;
  std::uint64_t best_score = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = bytes.data() + 6 + i * 16;
    // Sides are single bytes, where 0 stands for 256.
    std::uint64_t w = entry[0] ? entry[0] : 256;
    std::uint64_t h = entry[1] ? entry[1] : 256;
    // Area decides and bit depth breaks ties. Depth is capped at 255 so that it cannot spill into
    // the area: 32 x 32 at 32 bits scores 262,176, against 262,152 at 8 bits. On equal scores the
    // earlier entry stays.
    std::uint64_t score = (w * h) << 8 | std::min<std::uint16_t>(le16(entry + 6), 255);
    if (score > best_score) {
      best_score = score;
      best = i;
    }
  }
  const std::uint8_t* entry = bytes.data() + 6 + best * 16;
  std::uint32_t size = le32(entry + 8);
  std::uint32_t offset = le32(entry + 12);
  // The offset is compared first, so the subtraction cannot wrap.
  if (offset > bytes.size() || size > bytes.size() - offset) return failure("ICO image data is truncated");
  std::span<const std::uint8_t> image = bytes.subspan(offset, size);
  if (image.size() >= 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return decode_png(image, budget);
  if (image.size() < 40) return failure("ICO bitmap header is truncated");

  // A DIB without its file header, twice as high: the colour rows, then the AND mask.
  std::uint32_t header_size = le32(image.data());
  std::int32_t width = static_cast<std::int32_t>(le32(image.data() + 4));
  // The stored height covers colour rows and mask together, so a 32 x 32 icon says 64.
  std::int32_t height = static_cast<std::int32_t>(le32(image.data() + 8)) / 2;
  std::uint16_t bits = le16(image.data() + 14);
  std::uint32_t palette_size = le32(image.data() + 32);
  if (bits == 8 && palette_size == 0) palette_size = 256;
  std::size_t palette_bytes = bits == 8 ? std::size_t{palette_size} * 4 : 0;
  // Builds the missing file header for decode_bmp, which reads only the pixel offset from it; the
  // other fields stay 0.
  Bytes bmp(14, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // With a 40-byte header and a full palette this is 14 + 40 + 1024 = 1078.
  std::uint32_t data_offset = static_cast<std::uint32_t>(14 + header_size + palette_bytes);
  for (int i = 0; i < 4; ++i) bmp[10 + i] = static_cast<std::uint8_t>(data_offset >> (8 * i));
  bmp.insert(bmp.end(), image.begin(), image.end());
  // Puts the halved height in place of the stored one, or decode_bmp would take the mask for more
  // colour rows.
  for (int i = 0; i < 4; ++i)
    bmp[14 + 8 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  DecodeResult decoded = decode_bmp(bmp, budget, bits == 32);
  // 32-bit icons carry their own alpha, so the mask is not applied to them.
  if (!decoded || bits == 32) return decoded;

  // Pixels whose AND-mask bit is set are transparent.
  ImageFrame& frame = decoded->front();
  std::size_t colour_row = ((std::size_t(width) * bits + 31) / 32) * 4;
  // The mask has one bit a pixel, with rows padded to four bytes: 48 pixels take 8 bytes.
  std::size_t mask_row = ((std::size_t(width) + 31) / 32) * 4;
  std::size_t mask_at = header_size + palette_bytes + colour_row * height;
  // When the mask is not all there, the image is returned as it was decoded, opaque.
  if (mask_at + mask_row * height > image.size()) return decoded;
  for (std::int32_t y = 0; y < height; ++y) {
    // Mask rows run from the bottom up, while the decoded frame starts at the top.
    const std::uint8_t* row = image.data() + mask_at + mask_row * std::size_t(height - 1 - y);
    for (std::int32_t x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1. Only alpha is
      // cleared; the colour stays.
      if (row[x / 8] & (0x80 >> (x % 8))) frame.pixels[(std::size_t(y) * width + x) * 4 + 3] = 0;
    }
  }
  return decoded;
}

}  // namespace

DecodeResult decode_still(std::span<const std::uint8_t> bytes, DetectedFormat format, const DecodeBudget& budget) {
  switch (format) {
    case DetectedFormat::Png: return decode_png(bytes, budget);
    case DetectedFormat::Jpeg: return decode_jpeg(bytes, budget);
    // Passing false takes only the first frame of a GIF, and likewise of a WebP below.
    case DetectedFormat::Gif: return decode_gif_frames(bytes, false, budget);
    case DetectedFormat::WebP: return decode_webp_frames(bytes, false, budget);
    case DetectedFormat::Tiff: return decode_tiff(bytes, budget);
    case DetectedFormat::Bmp: return decode_bmp(bytes, budget);
    case DetectedFormat::Ico: return decode_ico(bytes, budget);
    case DetectedFormat::Pnm: return decode_pnm(bytes, budget);
    case DetectedFormat::Farbfeld: return decode_farbfeld(bytes, budget);
    case DetectedFormat::Qoi: return decode_qoi(bytes, budget);
    case DetectedFormat::Hdr: return decode_hdr(bytes, budget);
    case DetectedFormat::OpenExr: return decode_exr(bytes, budget);
    case DetectedFormat::Dds: return decode_dds(bytes, budget);
    default: return failure(fmt::format("The image format {} is not supported", detected_format_name(format)));
  }
}

DecodeResult decode_gif(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  return decode_gif_frames(bytes, true, budget);
}

DecodeResult decode_webp(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  return decode_webp_frames(bytes, true, budget);
}

void swap_r_and_b(std::span<std::uint8_t> pixels) {
  // Turns RGBA into BGRA or back, so a second call undoes the first. Fewer than four bytes left at
  // the end are not touched.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
}

}  // namespace dore
