/*
 * Loads libpulse at run time and keeps one process-wide table of its functions for the sound code
 * to call.
 */
#include "video/audio/pulse_library.h"

#include "video/loader/shared_libraries.h"

namespace video {
namespace {

vara::Result<void> open_library(PulseLibrary& library) {
  SharedLibraries libraries = TRY(SharedLibraries::open("PulseAudio", {"libpulse.so.0"}));
// Each listed name is looked up in turn; the first failing look-up ends the load with its error.
#define VIDEO_PULSE_LOOK_UP(name) TRY(libraries.look_up(library.name, #name));
  VIDEO_PULSE_FUNCTIONS(VIDEO_PULSE_LOOK_UP)
#undef VIDEO_PULSE_LOOK_UP
  return {};
}

LoadedOnce<PulseLibrary>& loaded() {
  static LoadedOnce<PulseLibrary> library("PulseAudio", &open_library);
  return library;
}

}  // namespace

vara::Result<void> load_pulse() { return loaded().load(); }

const PulseLibrary& pulse() { return loaded().functions(); }

}  // namespace video
