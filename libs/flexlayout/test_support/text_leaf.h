// Text-like content for the layout tests: `words` words `word` wide on lines 10 high, wrapped
// to the width it is given, the way a text leaf answers its measure callback.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "flexlayout/style/style.h"

namespace flexlayout::test {

struct Text {
  int words = 1;
  float word = 10;
};

// The text's size for a width it must take (`exact`), a width it may take at most (`at_most`;
// 0 for its min-content width) or neither (its natural width).
inline Size<float> text_size(const Text& t, std::optional<float> exact, std::optional<float> at_most,
                             std::optional<float> exact_height) {
  float natural = static_cast<float>(t.words) * t.word;
  float width = exact ? *exact : at_most ? std::min(natural, std::max(t.word, *at_most)) : natural;
  int per_line = std::max(1, static_cast<int>(std::floor(std::max(width, t.word) / t.word + 1e-4f)));
  if (!exact) width = static_cast<float>(std::min(t.words, per_line)) * t.word;
  float height = static_cast<float>((t.words + per_line - 1) / per_line) * 10.0f;
  return {width, exact_height.value_or(height)};
}

// The same for the engine's known sizes and available space.
inline Size<float> text_size(const Text& t, Size<std::optional<float>> known, Size<AvailableSpace> space) {
  std::optional<float> at_most;
  if (space.width.is_definite()) at_most = space.width.value;
  if (space.width.kind == AvailableSpace::Kind::MinContent) at_most = 0.0f;
  return text_size(t, known.width, at_most, known.height);
}

}  // namespace flexlayout::test
