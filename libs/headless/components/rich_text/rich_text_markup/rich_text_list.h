// The element builders that give a rich text's lists their shape: a Markdown list becomes the
// typography list, bulleted by its nesting level or numbered from its start, and each item's
// content a column beside its marker.
#pragma once

#include "dore/div/div.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/typography/list.h"

namespace headless::rich_text {

// An ordered list (one with a start number) is numbered, any other bulleted.
typography::List rich_text_list(const ListTag& tag);

// An item's paragraphs and nested lists, stacked in the width its marker leaves.
dore::Div rich_text_list_item();

}  // namespace headless::rich_text
