/*
 * Operations on the Background variant: filling and reading gradient stops, scaling opacity,
 * blending and text output. Opacity and formatting visit the variant and pick a branch by type at
 * compile time, with the last branch taking whatever the earlier ones leave. Reading stops goes
 * through one checked accessor, which the formatter uses too.
 */
#include "dore/style/background.h"

#include "vara/panic/panic.h"

namespace dore {

bool ColorStops::push(const ColorStop& stop) {
  if (stop_count >= kMaxColorStops) return false;
  // With eight stops held, a ninth push returns false and changes nothing.
  slots[stop_count++] = stop;
  return true;
}

std::span<const ColorStop> ColorStops::stops() const {
  // The count is a public field that can be set without push(), and a larger one would make the
  // span run past the array.
  if (stop_count > kMaxColorStops) VARA_PANIC("gradient stop count {} exceeds {} slots", stop_count, kMaxColorStops);
  return std::span<const ColorStop>(slots.data(), stop_count);
}

namespace {
ColorStops stops_with_opacity(ColorStops stops, float opacity) {
  // Covers unused slots as well; their zero alpha stays zero, which matters because equality
  // compares all eight slots.
  for (auto& slot : stops.slots) slot.color = slot.color.with_opacity(opacity);
  return stops;
}
}  // namespace

Background background_with_opacity(const Background& background, float opacity) {
  return std::visit(
      [opacity](auto value) -> Background {
        using T = decltype(value);
        // The visitor receives its own copy of the value, so the caller's background is not
        // altered.
        if constexpr (std::is_same_v<T, Hsla>) {
          return value.with_opacity(opacity);
        } else if constexpr (std::is_same_v<T, LinearGradient> || std::is_same_v<T, RadialGradient>) {
          value.color_stops = stops_with_opacity(value.color_stops, opacity);
          return value;
        } else {
          // Both patterns land here, as each has a single colour.
          value.color = value.color.with_opacity(opacity);
          return value;
        }
      },
      background);
}

Background interpolate_background(const Background& from, const Background& to, float t) {
  const Hsla* a = std::get_if<Hsla>(&from);
  const Hsla* b = std::get_if<Hsla>(&to);
  if (a && b) return Hsla::mix(*a, *b, t);
  // A pair that cannot blend does not switch over at the end: even t = 1 gives the starting
  // background.
  return from;
}

}  // namespace dore

fmt::format_context::iterator fmt::formatter<dore::Background>::format(const dore::Background& background,
                                                                       fmt::format_context& context) const {
  return std::visit(
      [&context](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, dore::Hsla>) {
          return fmt::format_to(context.out(), "{}", value);
        } else if constexpr (std::is_same_v<T, dore::LinearGradient>) {
          return fmt::format_to(context.out(), "LinearGradient({}, {}, {})", value.angle, value.color_space,
                                value.color_stops);
        } else if constexpr (std::is_same_v<T, dore::RadialGradient>) {
          return fmt::format_to(context.out(), "RadialGradient({}, {}, {})", value.shape, value.color_space,
                                value.color_stops);
        } else if constexpr (std::is_same_v<T, dore::SlashPattern>) {
          return fmt::format_to(context.out(), "SlashPattern({}, {})", value.height, value.color);
        } else {
          return fmt::format_to(context.out(), "CheckerboardPattern({}, {})", value.size, value.color);
        }
      },
      background);
}
