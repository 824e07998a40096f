/*
 * Converts a decoded FFmpeg frame into the full-range NV12 picture that the surface paints. The
 * scaler changes pixel format, size and colour matrix in one pass, and limited-range samples are
 * then stretched through lookup tables. The scaler context is kept between calls, so a run of like
 * frames reuses it.
 */
#include "video/engine/picture_converter.h"

#include "video/ffmpeg/ffmpeg_library.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace video {
namespace {

// Formats whose samples already span the full range (the "J" formats and RGB).
bool is_full_range(const AVFrame& frame) {
  // An explicit range on the frame wins over its pixel format; the format decides only when the
  // range is unspecified.
  if (frame.color_range == AVCOL_RANGE_JPEG) return true;
  if (frame.color_range == AVCOL_RANGE_MPEG) return false;
  auto format = static_cast<AVPixelFormat>(frame.format);
  if (format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P ||
      format == AV_PIX_FMT_YUVJ440P) {
    return true;
  }
  const AVPixFmtDescriptor* descriptor = ffmpeg().av_pix_fmt_desc_get(format);
  return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0;
}

// A frame without a matrix listed here gets the one its HD flag implies, which is also the target
// matrix, so its colours pass without a matrix change.
int source_matrix(const AVFrame& frame, bool is_hd) {
  switch (frame.colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return SWS_CS_ITU601;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    default: return is_hd ? SWS_CS_ITU709 : SWS_CS_ITU601;
  }
}

// Limited range: luma 16 to 235 and chroma 16 to 240 around 128, stretched to 0 to 255.
struct RangeTables {
  std::array<std::uint8_t, 256> luma{};
  std::array<std::uint8_t, 256> chroma{};
  RangeTables() {
    for (int i = 0; i < 256; ++i) {
      // 16 maps to 0, 81 to 76 and 235 to 255; samples beyond those limits would leave the byte
      // range and are clamped.
      luma[i] = static_cast<std::uint8_t>(std::clamp(std::lround((i - 16) * 255.0 / 219.0), 0L, 255L));
      // 128, which means no colour, stays 128. 240 gives 255.5, which rounds to 256 and needs the
      // clamp to fit a byte.
      chroma[i] = static_cast<std::uint8_t>(std::clamp(std::lround((i - 128) * 255.0 / 224.0 + 128.0), 0L, 255L));
    }
  }
};

void expand_range(VideoPicture& picture) {
  static const RangeTables tables;
  for (std::uint8_t& sample : picture.luma) sample = tables.luma[sample];
  for (std::uint8_t& sample : picture.chroma) sample = tables.chroma[sample];
}

}  // namespace

// sws_freeContext accepts null, so a converter that never converted a frame can be destroyed too.
PictureConverter::~PictureConverter() { ffmpeg().sws_freeContext(context_); }

vara::Result<std::shared_ptr<VideoPicture>> PictureConverter::convert(const AVFrame& frame, double time) {
  auto format = static_cast<AVPixelFormat>(frame.format);
  // Returns the same context while the parameters match, and otherwise frees it and makes a new
  // one. The result must replace the member even when it is null, or the freed context would be
  // used again.
  context_ = ffmpeg().sws_getCachedContext(context_, frame.width, frame.height, format, static_cast<int>(width_),
                                           static_cast<int>(height_), AV_PIX_FMT_NV12, SWS_BILINEAR, nullptr, nullptr,
                                           nullptr);
  if (context_ == nullptr) {
    const char* name = ffmpeg().av_get_pix_fmt_name(format);
    return vara::fail("failed to convert video frame: pixel format {}", name != nullptr ? name : "unknown");
  }
  const int* source_table = ffmpeg().sws_getCoefficients(source_matrix(frame, is_hd_));
  const int* target_table = ffmpeg().sws_getCoefficients(is_hd_ ? SWS_CS_ITU709 : SWS_CS_ITU601);
  // The scaler changes the format, size and matrix; the range is expanded below, the same way on
  // every one of its paths.
  int range = is_full_range(frame) ? 1 : 0;
  // Source and target get the same range flag, so the scaler leaves the range alone. The last
  // three values are neutral: brightness 0, then contrast and saturation of 1.0 in 16.16 fixed
  // point.
  ffmpeg().sws_setColorspaceDetails(context_, source_table, range, target_table, range, 0, 1 << 16, 1 << 16);

  auto picture = std::make_shared<VideoPicture>();
  picture->width = width_;
  picture->height = height_;
  picture->time = time;
  picture->luma.resize(static_cast<std::size_t>(width_) * height_);
  picture->chroma.resize(static_cast<std::size_t>(picture->chroma_width()) * picture->chroma_height());
  std::uint8_t* planes[4] = {picture->luma.data(), picture->chroma.data(), nullptr, nullptr};
  // Strides are in bytes, and a chroma row holds U and V pairs: a width of 5 needs 3 pairs, so 6
  // bytes.
  int strides[4] = {static_cast<int>(width_), static_cast<int>(picture->chroma_width()), 0, 0};
  int rows = ffmpeg().sws_scale(context_, frame.data, frame.linesize, 0, frame.height, planes, strides);
  if (rows <= 0) return vara::fail("failed to convert video frame");
  if (range == 0) expand_range(*picture);
  return picture;
}

}  // namespace video
