// Copying a rich text's selection. `rich_text::Copy` copies the Markdown that covers the selection
// (rich_text_markup_sliceable.h); `rich_text::CopyRichText` copies what the selection shows, one
// text run per line (paragraphs, list items and table cells, and the pieces around inline markup,
// come out on lines of their own), code as shown. A selection with nothing in it (the caret a click
// leaves) copies nothing and leaves the clipboard alone.
//
// The rich-text element installs both actions on its node in the key context "RichText";
// `key_bindings` are the bindings the application loads at start for that context.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dore/action/action.h"
#include "dore/keymap/key_binding.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"

namespace headless::rich_text {

DORE_ACTION(rich_text, Copy);
DORE_ACTION(rich_text, CopyRichText);

// "ctrl-c" for Copy and "ctrl-shift-c" for CopyRichText, in the context "RichText".
std::vector<dore::KeyBinding> key_bindings();

// What each action would copy for the renderer's selection; none without one or for an empty one.
std::optional<std::string> copied_markdown(const RichTextRenderer& renderer, const RichTextLayout& layout);
std::optional<std::string> copied_rich_text(const RichTextRenderer& renderer, const RichTextLayout& layout);

// Sets the key context "RichText" on the current dispatch node and registers the two actions,
// each with the renderer and this frame's layout; they act in the bubble phase.
void bind_rich_text_actions(const dore::Entity<RichTextRenderer>& renderer, const RichTextLayout& layout,
                            dore::Window& window);

}  // namespace headless::rich_text
