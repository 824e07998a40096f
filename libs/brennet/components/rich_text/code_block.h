// The Brennet code block: the unstyled code block framed from the Theme, with a header row
// holding a "Copy" button that puts the block's code on the clipboard as plain text. The three
// styles are appended to the code block's frame, header and content lists.
#pragma once

#include "brennet/components/rich_text/rich_text_component.h"
#include "dore/div/div.h"
#include "dore/shared_string/shared_string.h"
#include "theme/theme/theme.h"

namespace brennet::rich_text {

struct CodeBlockStyles {
  dore::StyleRefinement frame;
  dore::StyleRefinement header;
  dore::StyleRefinement content;
};

// With C the frame scale (accent, else color_variant) and R the record's radius on radius step 3:
// frame 0.875 rem text in text_accent's colour, corners R and a 1 px inset ring of C a5; header
// a bottom border of C a5, top corners R, padding 8 / 16; content white space normal, bottom
// corners R, padding 8 / 16 and C a2 behind the code.
CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme);

// The header row: a flex row centred both ways whose only child is a 16 px square "Copy" button
// (a Text button that never underlines, with the Copy icon and the pointing hand) writing `code`.
dore::Div copy_header(dore::SharedString code);

// The record's code block with its styles appended and the header row in its header slot.
headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme);

}  // namespace brennet::rich_text
