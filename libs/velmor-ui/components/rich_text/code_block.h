// The Velmor UI code block: the unstyled code block framed from the active colour theme, with the
// shared header row and its "Copy" button (a 20 px square Velmor UI button at scaling 1 with the
// lucide Copy icon).
#pragma once

#include "headless/components/code_block/styled_code_block.h"
#include "theme/theme/theme.h"
#include "velmor-ui/components/rich_text/rich_text_component.h"

namespace velmor_ui::rich_text {

using headless::code_block::CodeBlockStyles;

// With R the record's radius factor times radius step 6: frame corner smoothing 0.5, a 1 px border
// in the colour variant's border colour and corners R; header a bottom border in the colour
// theme's border colour; content the variant's soft colour behind the code; over the shared
// geometry.
CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme);

// The record's code block with its styles appended and the header row in its header slot.
headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme);

}  // namespace velmor_ui::rich_text
