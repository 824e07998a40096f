// PlatformDisplay: one monitor as the platform describes it: an id for this run, a UUID stable
// across runs (saved with window placements), and its bounds in logical pixels, whole and
// without the desktop's panels.
#pragma once

#include <array>
#include <cstdint>

#include "dore/geometry/geometry.h"
#include "dore/window/platform_window.h"

namespace dore {

class PlatformDisplay {
 public:
  virtual ~PlatformDisplay() = default;

  virtual DisplayId id() const = 0;
  virtual std::array<std::uint8_t, 16> uuid() const = 0;
  virtual Bounds<Pixels> bounds() const = 0;
  virtual Bounds<Pixels> visible_bounds() const = 0;

  // Where a new window goes: at most 1024 x 768, centred on the display.
  Bounds<Pixels> default_bounds() const { return default_window_bounds(bounds()); }
  static Bounds<Pixels> default_window_bounds(const Bounds<Pixels>& display) {
    Size<Pixels> size{unit_min(Pixels{1024}, display.size.width), unit_min(Pixels{768}, display.size.height)};
    Point<Pixels> center = display.center();
    return {{center.x - size.width * 0.5f, center.y - size.height * 0.5f}, size};
  }
};

}  // namespace dore
