// The look of the styled text inputs and sliders, one byte: Raised (0), Outlined (1) or Tinted
// (2). The two sets also call them Classic, Surface and Soft. A stored byte above 2 draws as
// Tinted, so a record written by a newer look never falls back to no look at all.
#pragma once

#include <cstdint>

namespace headless::presets {

enum class LookVariant : std::uint8_t { Raised = 0, Outlined = 1, Tinted = 2 };

// The look a stored variant draws as: itself, or Tinted above 2.
constexpr LookVariant drawn_look(LookVariant variant) {
  return static_cast<std::uint8_t>(variant) > 2 ? LookVariant::Tinted : variant;
}

}  // namespace headless::presets
