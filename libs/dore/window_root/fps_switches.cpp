#include "dore/window_root/fps_switches.h"

#include <cstdint>
#include <cstdlib>

namespace dore {

namespace {
bool switch_on(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && is_valid_utf8(value);
}
}  // namespace

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    std::uint8_t lead = byte(i);
    std::size_t len = 0;
    std::uint32_t min = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      len = 2, min = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      len = 3, min = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, value = lead & 0x07;
    } else {
      return false;
    }
    if (i + len > text.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not text.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

FpsSwitches FpsSwitches::from_environment() {
  return {switch_on("DORE_DEBUG_FPS"), switch_on("DORE_DEBUG_FPS_NO_REFRESH")};
}

const FpsSwitches& FpsSwitches::process() {
  static const FpsSwitches switches = from_environment();
  return switches;
}

}  // namespace dore
