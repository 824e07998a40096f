// The row every part of the title bar lays out as: flex, left to right, items centred across.
#pragma once

#include "dore/style/style.h"

namespace title_bar {

inline dore::StyleRefinement flex_row(dore::AlignContent justify) {
  dore::StyleRefinement style;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  style.justify_content = justify;
  return style;
}

}  // namespace title_bar
