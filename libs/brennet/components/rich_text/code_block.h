// The Brennet code block: the unstyled code block framed from the Theme's Brennet palette, with
// the shared header row and its "Copy" button (a 16 px square Brennet button at scaling 1 with
// the radix Copy icon).
#pragma once

#include "brennet/components/rich_text/rich_text_component.h"
#include "headless/components/code_block/styled_code_block.h"
#include "theme/theme/theme.h"

namespace brennet::rich_text {

using headless::code_block::CodeBlockStyles;

// With C the frame scale (accent, else color_variant) and R the record's radius on radius step 3:
// frame text in text_accent's colour, corners R and a 1 px inset ring of C a5; header a bottom
// border of C a5 and top corners R; content bottom corners R and C a2 behind the code; over the
// shared geometry.
CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme);

// The record's code block with its styles appended and the header row in its header slot.
headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme);

}  // namespace brennet::rich_text
