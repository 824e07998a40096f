/*
 * Matches the head against the shared signature table and accepts Mp4 alone, so a QuickTime file
 * is not a video here.
 */
#include "xfile/video/video.h"

#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

namespace xfile {

bool is_video_file(const std::array<std::uint8_t, 1024>& head) {
  DetectedFormat format = detect_bytes(std::span<const std::uint8_t>(head));
  XLOG_DEBUG("xfile::video::is_video_file", "file_format={}", format_name(format));
  return format == DetectedFormat::Mp4;
}

}  // namespace xfile
