// Twelve-step colour scales: step 1 (an application background) to step 12 (high-contrast text),
// each in a solid and an alpha form (the same look reached by a translucent colour over the mode's
// background), for Light and for Dark. The default table holds 31 named scales and a black and a
// white alpha scale; it is parsed from its "#rrggbbaa" texts once per process, on first use, and
// never changes afterwards.
//
//   const auto& table = color::default_color_scale_table();
//   dore::Hsla indigo_9 = table.scale("Indigo")->light.step(9);
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "dore/color/color.h"
#include "dore/shared_string/shared_string.h"

namespace color {

struct ScaleSteps {
  std::array<dore::Hsla, 12> colors{};

  // Step n, 1 to 12; any other n stops the program.
  const dore::Hsla& step(std::size_t n) const;
  friend bool operator==(const ScaleSteps&, const ScaleSteps&) = default;
};

// A scale's solid steps and its alpha steps for one mode.
struct ScalePair {
  ScaleSteps solid;
  ScaleSteps alpha;
  friend bool operator==(const ScalePair&, const ScalePair&) = default;
};

// A view of the solid and alpha steps of a scale held elsewhere.
struct ScaleRef {
  const ScaleSteps& solid;
  const ScaleSteps& alpha;
};

struct ColorScale {
  dore::SharedString name;
  ScaleSteps light;
  ScaleSteps dark;
  ScaleSteps light_alpha;
  ScaleSteps dark_alpha;

  // The 12 texts as colours, step 1 first. An invalid text is a programming error: it stops the
  // program with "Hex color should be valid".
  static ScaleSteps from_hex(std::span<const std::string_view, 12> texts);
};

struct DefaultColorScales {
  // Gray, Mauve, Slate, Sage, Olive, Sand, Gold, Bronze, Brown, Yellow, Amber, Orange, Tomato,
  // Red, Ruby, Crimson, Pink, Plum, Purple, Violet, Iris, Indigo, Blue, Cyan, Teal, Jade, Green,
  // Grass, Lime, Mint, Sky.
  std::array<ColorScale, 31> scales;
  ScaleSteps black_alpha;  // black at 5 % to 95 %; the same in both modes
  ScaleSteps white_alpha;

  // The scale of that exact name, or nothing.
  const ColorScale* scale(std::string_view name) const;
};

// Builds the whole table from its texts.
DefaultColorScales default_color_scales();
// The process-wide table, built by the first caller (others wait for it).
const DefaultColorScales& default_color_scale_table();
// The black alpha scale of the process-wide table.
const ScaleSteps& black_alpha_scale();

}  // namespace color
