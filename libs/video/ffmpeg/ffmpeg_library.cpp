/*
 * Opens the FFmpeg libraries at run time and fills a single table of function pointers, which
 * load_ffmpeg() triggers and ffmpeg() then hands out to the decoders.
 */
#include "video/ffmpeg/ffmpeg_library.h"

#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>

#include "video/loader/shared_libraries.h"

namespace video {
namespace {

// The libraries of the version built against, by their run-time names.
vara::Result<void> open_libraries(FFmpegLibrary& library) {
  SharedLibraries libraries =
      TRY(SharedLibraries::open("FFmpeg", {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                           "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                           "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                           "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                           "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)}));
// Expands to one look-up per name in the header's list, using the name both as table field and as
// symbol, so a new function has to be added only there.
#define VIDEO_FFMPEG_LOOK_UP(name) TRY(libraries.look_up(library.name, #name));
  VIDEO_FFMPEG_FUNCTIONS(VIDEO_FFMPEG_LOOK_UP)
#undef VIDEO_FFMPEG_LOOK_UP
  return {};
}

LoadedOnce<FFmpegLibrary>& loaded() {
  // A function-local static is built on first use, and C++ guarantees this happens once even with
  // several threads.
  static LoadedOnce<FFmpegLibrary> library("FFmpeg", &open_libraries);
  return library;
}

}  // namespace

vara::Result<void> load_ffmpeg() { return loaded().load(); }

const FFmpegLibrary& ffmpeg() { return loaded().functions(); }

}  // namespace video
