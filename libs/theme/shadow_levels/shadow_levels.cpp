/*
 * Fills the two shadow tables, one for each mode, by looking up each row's colour in the gray or
 * black scale passed in. Both tables go through the same small row helpers, and the mode flag
 * picks which table is built.
 */
#include "theme/shadow_levels/shadow_levels.h"

namespace theme {

namespace {

// One row of the tables: colour, y offset, blur, spread (x is 0 everywhere).
dore::BoxShadow shadow(const dore::Hsla& color, float y, float blur, float spread, bool inset = false) {
  // The struct takes its fields in another order than the table rows: blur, colour, inset, offset,
  // spread.
  return dore::BoxShadow{dore::px(blur), color, inset, {dore::px(0), dore::px(y)}, dore::px(spread)};
}
dore::BoxShadow inset(const dore::Hsla& color, float y, float blur, float spread) {
  return shadow(color, y, blur, spread, true);
}

}  // namespace

// Rows stand in level order. `g` and `b` fetch a step, counted from 1, of the gray and the black
// scale. Levels 2 to 6 each open with an unblurred gray shadow of spread 1, an outline around the
// surface.
ShadowLevels shadow_levels_light(const color::ScaleSteps& gray, const color::ScaleSteps& black) {
  auto g = [&](int n) { return gray.step(n); };
  auto b = [&](int n) { return black.step(n); };
  return {{
      {inset(g(5), 0, 0, 1), inset(g(2), 1.5, 2, 0), inset(b(2), 1.5, 2, 0)},
      {shadow(g(3), 0, 0, 1), shadow(b(1), 0, 0, 0.5), shadow(g(2), 1, 1, 0), shadow(b(1), 2, 1, -1),
       shadow(b(1), 1, 3, 0)},
      {shadow(g(3), 0, 0, 1), shadow(g(3), 2, 3, -2), shadow(b(2), 3, 12, -4), shadow(b(2), 4, 16, -8)},
      {shadow(g(3), 0, 0, 1), shadow(b(1), 8, 40, 0), shadow(g(3), 12, 32, -16)},
      {shadow(g(3), 0, 0, 1), shadow(b(3), 12, 60, 0), shadow(g(5), 12, 32, -16)},
      {shadow(g(3), 0, 0, 1), shadow(b(3), 12, 60, 0), shadow(g(2), 16, 64, 0), shadow(g(7), 16, 36, -20)},
  }};
}

// Levels 2 to 6 have the same offsets, blurs and spreads as the light table, with other scales and
// steps, so a change of geometry usually belongs in both. Level 1 has a fourth shadow here: a
// second outline with the geometry of the first but gray step 4 instead of 3, so it is no
// duplicate.
ShadowLevels shadow_levels_dark(const color::ScaleSteps& gray, const color::ScaleSteps& black) {
  auto g = [&](int n) { return gray.step(n); };
  auto b = [&](int n) { return black.step(n); };
  return {{
      {inset(g(3), 0, 0, 1), inset(g(3), 1.5, 2, 0), inset(b(5), 1.5, 2, 0), inset(g(4), 0, 0, 1)},
      {shadow(g(6), 0, 0, 1), shadow(b(3), 0, 0, 0.5), shadow(b(6), 1, 1, 0), shadow(b(6), 2, 1, -1),
       shadow(b(5), 1, 3, 0)},
      {shadow(g(6), 0, 0, 1), shadow(b(3), 2, 3, -2), shadow(b(6), 3, 12, -4), shadow(b(7), 4, 16, -8)},
      {shadow(g(6), 0, 0, 1), shadow(b(3), 8, 40, 0), shadow(b(5), 12, 32, -16)},
      {shadow(g(6), 0, 0, 1), shadow(b(5), 12, 60, 0), shadow(b(7), 12, 32, -16)},
      {shadow(g(6), 0, 0, 1), shadow(b(4), 12, 60, 0), shadow(b(6), 16, 64, 0), shadow(b(11), 16, 36, -20)},
  }};
}

ShadowLevels shadow_levels(bool dark, const color::ScaleSteps& gray, const color::ScaleSteps& black) {
  return dark ? shadow_levels_dark(gray, black) : shadow_levels_light(gray, black);
}

}  // namespace theme
