/*
 * Builds the flat background record from a solid colour or from a `Background` variant, and folds
 * opacity into its colours. Each function returns a new record, so a source fill can be reused
 * under another opacity.
 */
#include "dore/scene/primitives.h"

namespace dore {

QuadBackground QuadBackground::solid(const Hsla& color) {
  QuadBackground fill;
  fill.color = color;
  return fill;
}

QuadBackground QuadBackground::from(const Background& background) {
  QuadBackground fill;
  // The tag is the variant's index, so reordering the alternatives of `Background` changes the
  // number the shader reads.
  fill.fill_type = static_cast<std::uint32_t>(background.index());
  std::visit(
      [&fill](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Hsla>) {
          fill.color = value;
        } else if constexpr (std::is_same_v<T, LinearGradient>) {
          // These brace lists fill the structs by position and must follow their field order;
          // `shape` comes last in the radial one.
          fill.linear_gradient = {value.angle, static_cast<std::uint32_t>(value.color_space),
                                  value.color_stops.stop_count, value.color_stops.slots};
        } else if constexpr (std::is_same_v<T, RadialGradient>) {
          fill.radial_gradient = {static_cast<std::uint32_t>(value.color_space), value.color_stops.stop_count,
                                  value.color_stops.slots, static_cast<std::uint32_t>(value.shape)};
        } else if constexpr (std::is_same_v<T, SlashPattern>) {
          // A pattern's colour is stored twice, in `color` and in the pattern's own struct.
          fill.color = value.color;
          fill.slash_pattern = {value.color, value.height};
        } else {
          fill.color = value.color;
          fill.checkerboard_pattern = {value.color, value.size};
        }
      },
      background);
  return fill;
}

// Calls compound: 0.5 applied twice leaves a quarter of the alpha.
QuadBackground QuadBackground::with_opacity(float opacity) const {
  // A full opacity leaves every colour as it is.
  if (opacity == 1.0f) return *this;
  // All kinds are scaled without looking at `fill_type`, which also keeps both copies of a
  // pattern's colour equal.
  QuadBackground fill = *this;
  fill.color = fill.color.with_opacity(opacity);
  for (auto& stop : fill.linear_gradient.color_stops) stop.color = stop.color.with_opacity(opacity);
  for (auto& stop : fill.radial_gradient.color_stops) stop.color = stop.color.with_opacity(opacity);
  fill.slash_pattern.color = fill.slash_pattern.color.with_opacity(opacity);
  fill.checkerboard_pattern.color = fill.checkerboard_pattern.color.with_opacity(opacity);
  return fill;
}

}  // namespace dore
