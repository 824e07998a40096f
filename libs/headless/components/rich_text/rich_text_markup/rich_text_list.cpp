/*
 * Maps a list tag onto a typography list and builds the column that holds an item's content.
 */
#include "headless/components/rich_text/rich_text_markup/rich_text_list.h"

namespace headless::rich_text {

typography::List rich_text_list(const ListTag& tag) {
  typography::List list;
  list.start = tag.start_ix;
  list.depth = tag.list_level;
  // Tests presence, not value: a list starting at 0 is still numbered.
  list.marker = tag.start_ix ? 0 : typography::kBulleted;
  return list;
}

dore::Div rich_text_list_item() {
  dore::Div item = dore::div().flex_col();
  dore::StyleRefinement& style = item.style();
  style.flex_grow = 1;
  style.flex_shrink = 1;
  style.min_size.width = dore::Length::pixels(0);
  return item;
}

}  // namespace headless::rich_text
