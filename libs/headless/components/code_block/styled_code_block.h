// What the two styled code blocks share: the geometry of the frame, header and code area (0.875
// rem text, the header and code padded 8 / 16 at scaling 1, the code wrapping) to which each set
// adds its colours and corners, and the header row with its "Copy" button, which puts the block's
// code on the clipboard as plain text. The button is the set's own, built from the same record:
// size 0 (16 px square in Brennet, 20 px in Velmor UI at scaling 1), a Text button that never
// underlines, holding the set's Copy icon at 1 rem and showing the pointing hand.
#pragma once

#include "dore/div/div.h"
#include "dore/shared_string/shared_string.h"
#include "dore/svg/svg_element.h"
#include "headless/components/button/button.h"
#include "headless/components/code_block/code_block.h"
#include "theme/theme/theme.h"

namespace headless::code_block {

struct CodeBlockStyles {
  dore::StyleRefinement frame;
  dore::StyleRefinement header;
  dore::StyleRefinement content;
};

// The shared geometry; a set refines it with its look.
CodeBlockStyles code_block_geometry(const theme::Theme& theme);

// A styled set's copy button: its icon (unsized) and its button look over a button record.
struct CopyButtonLook {
  dore::Svg (*icon)();
  dore::AnyElement (*button)(button::Button record);
};

// The header row: a flex row centred both ways whose only child is the copy button writing `code`.
dore::Div copy_header(dore::SharedString code, const CopyButtonLook& look);

// `block` with `styles` appended to its frame, header and content lists and the header row in
// its header slot.
CodeBlock styled_code_block(CodeBlock block, CodeBlockStyles styles, const CopyButtonLook& look);

}  // namespace headless::code_block
