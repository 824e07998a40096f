// The switches of the frames-per-second counter: "DORE_DEBUG_FPS" shows it, and
// "DORE_DEBUG_FPS_NO_REFRESH" shows it without keeping the window drawing. A switch is on when
// its variable is set to valid UTF-8 text, the empty text included.
#pragma once

#include "vara/text/utf8.h"

namespace dore {

struct FpsSwitches {
  bool debug_fps = false;
  bool no_refresh = false;

  bool shown() const { return debug_fps || no_refresh; }

  // Reads the environment now.
  static FpsSwitches from_environment();
  // Read once per process, on first use.
  static const FpsSwitches& process();
};

using vara::is_valid_utf8;

}  // namespace dore
