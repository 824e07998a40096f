// The Brennet builders of a rich text: which Brennet block each markup item becomes and how its
// spans are styled. Each reads the Theme when the rich text lays out. Paragraphs, videos and
// embeds have no Brennet builder: their text flows into the enclosing block (a caller may set its
// own).
#pragma once

#include <cstdint>

#include "brennet/components/rich_text/rich_text_component.h"
#include "dore/app/app.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component.h"

namespace brennet::rich_text {

using Builders = headless::rich_text::RichTextBuilders<RichTextComponent>;
using headless::rich_text::SharedString;

// A flex column with 1 rem between its blocks, rows and columns alike.
RichTextComponent root_component(dore::App& app);
// Weight and size unset, the primary accent.
RichTextComponent blockquote_component(dore::App& app);
// Bold, size byte 4 for levels 1 and 2, 3 for 3 and 4, 2 for 5 and 6; the primary accent.
RichTextComponent heading_component(std::uint8_t level, dore::App& app);
std::uint8_t heading_size(std::uint8_t level);
// The code block of `code` in the fence's language (letters in any case; none or an unknown name
// is plain text), laid out into the tag's span layout: no wrap, clipped, 1 rem below. Each block
// has an id of its own (its place in the rich text), so two blocks keep separate element state.
RichTextComponent code_block_component(SharedString code, const headless::rich_text::CodeBlockTag& tag, dore::App& app);
// The image of the tag's source in its style.
RichTextComponent image_component(const headless::rich_text::RichTextMarkup& markup, dore::App& app);
// The typeset formula; display math with 1 rem above and below.
RichTextComponent display_math_component(SharedString math, dore::App& app);
RichTextComponent inline_math_component(SharedString math, dore::App& app);
// A container in the div's own style.
// A list: bulleted by its nesting level, or numbered from its start; each item a column.
RichTextComponent list_component(const headless::rich_text::ListTag& tag, dore::App& app);
RichTextComponent list_item_component(dore::App& app);

RichTextComponent div_component(const headless::rich_text::DivTag& tag, dore::App& app);
// 1 px gray 3 border, 0.25 rem corners, 0.875 rem text.
RichTextComponent table_component(const headless::rich_text::TableTag& tag, dore::App& app);
// gray 2 behind semibold text over a 1 px gray 3 line.
RichTextComponent table_head_component(dore::App& app);
// A 1 px gray 3 line below every row but the last.
RichTextComponent table_row_component(const headless::rich_text::TableRowTag& row,
                                      const headless::rich_text::TableTag& table, dore::App& app);
// Padding spacing step 2; a 1 px gray 3 line right of every column but the last; the column's
// alignment (none beyond the table's alignments).
RichTextComponent table_cell_component(const headless::rich_text::TableCellTag& cell,
                                       const headless::rich_text::TableTag& table, dore::App& app);

// A thematic break: a 1 px line of gray step 6 across the text.
RichTextComponent rule_component(dore::App& app);
// A task-list item's box in the look of the checkbox, with its check mark when ticked.
RichTextComponent task_list_marker_component(bool checked, dore::App& app);

// Soft inline code in the muted scale; links in the primary scale; emphasis italic; strong bold;
// strikethrough 1 px.
dore::TextStyleRefinement code_span_style(SharedString code, dore::App& app);
dore::TextStyleRefinement link_span_style(dore::App& app);
dore::TextStyleRefinement emphasis_span_style(dore::App& app);
dore::TextStyleRefinement strong_span_style(dore::App& app);
dore::TextStyleRefinement strikethrough_span_style(dore::App& app);

// Sets root, whatever it held, and every other builder the caller left empty that Brennet has.
void complete_builders(Builders& builders);

}  // namespace brennet::rich_text
