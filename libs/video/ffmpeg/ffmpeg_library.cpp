#include "video/ffmpeg/ffmpeg_library.h"

#include <dlfcn.h>

#include <array>
#include <mutex>
#include <string>

#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>

#include "vara/panic/panic.h"

namespace video {
namespace {

// The libraries of the version built against, by their run-time names.
const std::array<std::string, 5> kLibraries = {
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)};

struct Loaded {
  FFmpegLibrary library;
  vara::Result<void> outcome;
};

// Opened once for the life of the process; the libraries are never closed.
vara::Result<void> open_libraries(FFmpegLibrary& library) {
  std::array<void*, kLibraries.size()> handles{};
  for (std::size_t i = 0; i < kLibraries.size(); ++i) {
    handles[i] = dlopen(kLibraries[i].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handles[i] == nullptr) return vara::fail("FFmpeg is not available: {}", dlerror());
  }
  auto find = [&](const char* name) -> void* {
    for (void* handle : handles) {
      if (void* found = dlsym(handle, name)) return found;
    }
    return nullptr;
  };
#define VIDEO_FFMPEG_LOOK_UP(name)                                 \
  library.name = reinterpret_cast<decltype(&::name)>(find(#name)); \
  if (library.name == nullptr) return vara::fail("FFmpeg has no function {}", #name);
  VIDEO_FFMPEG_FUNCTIONS(VIDEO_FFMPEG_LOOK_UP)
#undef VIDEO_FFMPEG_LOOK_UP
  return {};
}

Loaded& loaded() {
  static Loaded state{{}, vara::fail("FFmpeg was not loaded")};
  return state;
}

}  // namespace

vara::Result<void> load_ffmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { loaded().outcome = open_libraries(loaded().library); });
  return loaded().outcome;
}

const FFmpegLibrary& ffmpeg() {
  if (!loaded().outcome) VARA_PANIC("FFmpeg is used before it was loaded");
  return loaded().library;
}

}  // namespace video
