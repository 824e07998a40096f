// Whether the first 1024 bytes of a file (zero-filled past the end of a shorter file) are an
// MPEG-4 video, by signature; as the attachment picker checks a picked file.
#pragma once

#include <array>
#include <cstdint>

namespace xfile {

bool is_video_file(const std::array<std::uint8_t, 1024>& head);

}  // namespace xfile
