/*
 * Builds font descriptors from text styles, scales a face's bounding box to pixels, and hashes and
 * prints descriptors.
 */
#include "dore/text/font.h"

#include <bit>

#include "dore/text_style/text_style.h"

namespace dore {

namespace {

// The old seed is shifted into the sum, so the result depends on the order in which values are
// mixed in.
void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

}  // namespace

Font Font::from_text_style(const TextStyle& style) {
  return Font{style.font_family, style.font_features, style.font_fallbacks, style.font_weight, style.font_style};
}

Bounds<Pixels> FontMetrics::scaled_bounding_box(Pixels font_size) const {
  // Zero units per em count as 1 to avoid dividing by zero. With 1000 units and a 16 px font the
  // scale is 0.016, so a box 1200 units wide becomes 19.2 px.
  float scale = font_size.value / static_cast<float>(units_per_em == 0 ? 1 : units_per_em);
  return {{px(bounding_box.origin.x * scale), px(bounding_box.origin.y * scale)},
          {px(bounding_box.size.width * scale), px(bounding_box.size.height * scale)}};
}

}  // namespace dore

std::size_t std::hash<dore::Font>::operator()(const dore::Font& font) const noexcept {
  std::size_t seed = std::hash<std::string_view>{}(font.family.view());
  for (const auto& [tag, value] : font.features.settings()) {
    dore::mix(seed, std::hash<std::string_view>{}(tag.view()));
    dore::mix(seed, value);
  }
  // A missing fallback list and an empty one hash alike; equality still tells them apart.
  if (font.fallbacks) {
    for (const auto& family : font.fallbacks->families()) dore::mix(seed, std::hash<std::string_view>{}(family.view()));
  }
  dore::mix(seed, std::bit_cast<std::uint32_t>(font.weight.value));
  dore::mix(seed, static_cast<std::size_t>(font.style));
  return seed;
}

fmt::format_context::iterator fmt::formatter<dore::Font>::format(const dore::Font& font,
                                                                 fmt::format_context& context) const {
  return fmt::format_to(context.out(), "Font {{ family: \"{}\", features: {}, fallbacks: {}, weight: {}, style: {} }}",
                        font.family.view(), font.features,
                        font.fallbacks ? fmt::format("Some({})", *font.fallbacks) : std::string("None"), font.weight,
                        font.style);
}
