// How deep the blocks of a markup list nest: the most tags open at once, counting each end
// against the tag before it. A converted message stays within kMaxRichTextDepth and one level of
// list or table parts.
#pragma once

#include <cstddef>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

std::size_t markup_depth(const RichTextMarkups& markups);

}  // namespace headless::rich_text
