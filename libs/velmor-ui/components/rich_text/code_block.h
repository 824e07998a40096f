// The Velmor UI code block: the unstyled code block framed from the active colour theme, with a
// header row holding a "Copy" button that puts the block's code on the clipboard as plain text.
// The three styles are appended to the code block's frame, header and content lists.
#pragma once

#include "dore/div/div.h"
#include "dore/shared_string/shared_string.h"
#include "theme/theme/theme.h"
#include "velmor-ui/components/rich_text/rich_text_component.h"

namespace velmor_ui::rich_text {

struct CodeBlockStyles {
  dore::StyleRefinement frame;
  dore::StyleRefinement header;
  dore::StyleRefinement content;
};

// With R the record's radius factor times radius step 6: frame 0.875 rem text, corner smoothing
// 0.5, a 1 px border in the colour variant's border colour and corners R; header a bottom border
// in the colour theme's border colour and padding 8 / 16; content white space normal, padding
// 8 / 16 and the variant's soft colour behind the code.
CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme);

// The header row: a flex row centred both ways whose only child is a Velmor UI "Copy" button
// (a Text button that never underlines, with the Copy icon and the pointing hand) writing `code`.
dore::Div copy_header(dore::SharedString code);

// The record's code block with its styles appended and the header row in its header slot.
headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme);

}  // namespace velmor_ui::rich_text
