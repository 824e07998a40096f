/*
 * Reads the two environment switches; process() keeps its first reading in a function-local
 * static, so later changes show only through from_environment().
 */
#include "dore/window_root/fps_switches.h"

#include <cstdlib>

namespace dore {

namespace {
bool switch_on(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && is_valid_utf8(value);
}
}  // namespace

FpsSwitches FpsSwitches::from_environment() {
  return {switch_on("DORE_DEBUG_FPS"), switch_on("DORE_DEBUG_FPS_NO_REFRESH")};
}

const FpsSwitches& FpsSwitches::process() {
  static const FpsSwitches switches = from_environment();
  return switches;
}

}  // namespace dore
