// X11Display: one monitor as XRandR describes it (RandR 1.5 monitors): its position in the
// server's monitor list as the display id, a UUID stable across runs, and its bounds in logical
// pixels (device pixels ÷ the scale factor), whole and without the desktop's panels
// (_NET_WORKAREA). Without RandR the screen is the one display.
//
// The UUID is a name-based UUID of version 5 (SHA-1) in the DNS namespace of RFC 4122 over the
// monitor's name ("HDMI-1") written as 32 UTF-16 code units, most significant byte first, padded
// with NUL units (64 bytes): the same monitor name gives the same UUID in every run.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/platform/platform_display.h"

namespace dore_linux {

class XConnection;

class X11Display final : public dore::PlatformDisplay {
 public:
  X11Display(std::uint32_t id, std::string name, dore::Bounds<dore::PhysicalPixels> physical,
             dore::Bounds<dore::PhysicalPixels> work_area, float scale_factor);

  dore::DisplayId id() const override { return dore::DisplayId{id_}; }
  std::array<std::uint8_t, 16> uuid() const override { return uuid_; }
  dore::Bounds<dore::Pixels> bounds() const override { return bounds_; }
  dore::Bounds<dore::Pixels> visible_bounds() const override { return visible_bounds_; }
  dore::Bounds<dore::PhysicalPixels> physical_bounds() const { return physical_bounds_; }
  const std::string& name() const { return name_; }
  float scale_factor() const { return scale_factor_; }

 private:
  std::uint32_t id_;
  std::string name_;
  dore::Bounds<dore::PhysicalPixels> physical_bounds_;
  float scale_factor_;
  dore::Bounds<dore::Pixels> bounds_;
  dore::Bounds<dore::Pixels> visible_bounds_;
  std::array<std::uint8_t, 16> uuid_;
};

std::array<std::uint8_t, 16> display_uuid(std::string_view name);
// Logical bounds of device-pixel bounds at a scale factor.
dore::Bounds<dore::Pixels> to_logical(const dore::Bounds<dore::PhysicalPixels>& bounds, float scale_factor);

// Every monitor, in the server's order.
std::vector<std::shared_ptr<X11Display>> list_displays(const XConnection& x, float scale_factor);
// The primary monitor (the first when none is marked).
std::shared_ptr<X11Display> primary_display(const XConnection& x, float scale_factor);
// The display holding a logical point, if any.
std::shared_ptr<X11Display> display_at(const std::vector<std::shared_ptr<X11Display>>& displays,
                                       dore::Point<dore::Pixels> point);

// The primary output's refresh period from its mode's timings; none without one.
struct ModeTimings {
  std::uint32_t dot_clock = 0;
  std::uint32_t htotal = 0;
  std::uint32_t vtotal = 0;
};
std::optional<ModeTimings> primary_mode_timings(const XConnection& x);

}  // namespace dore_linux
