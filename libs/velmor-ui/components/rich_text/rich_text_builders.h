// The Velmor UI builders of a rich text: which Velmor UI block each markup item becomes and how
// its spans are styled, all colours from the active colour theme (muted step n below is step n of
// its muted solid scale). Each reads the Theme when the rich text lays out. Videos and embeds
// have no Velmor UI builder; the image builder is installed only where the caller set
// none, as with every builder.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component.h"
#include "velmor-ui/components/rich_text/rich_text_component.h"

namespace velmor_ui::rich_text {

using Builders = headless::rich_text::RichTextBuilders<RichTextComponent>;
using headless::rich_text::SharedString;

// A flex column with 1 rem between its blocks, rows and columns alike.
RichTextComponent root_component(dore::App& app);
// Long words break.
RichTextComponent paragraph_component(dore::App& app);
// Weight 700, 2, 1.75, 1.5, 1.25, 1 or 0.875 rem by level, 0.5 rem below.
RichTextComponent heading_component(std::uint8_t level, dore::App& app);
float heading_rems(std::uint8_t level);
// 1 rem of left padding beside a 2 px muted step 6 line.
RichTextComponent blockquote_component(dore::App& app);
// The code block of `code` in the fence's language (letters in any case; none or an unknown name
// is plain text), laid out into the tag's span layout: no wrap, clipped, the Theme's radius on
// radius step 3, muted step 3 behind it, 1 rem below. Each block has an id of its own (its place
// in the rich text), so two blocks keep separate element state.
RichTextComponent code_block_component(SharedString code, const headless::rich_text::CodeBlockTag& tag, dore::App& app);
// 1 px muted step 6 border, 0.25 rem corners, 0.875 rem text.
RichTextComponent table_component(const headless::rich_text::TableTag& tag, dore::App& app);
// A row of semibold cells on muted step 3 over a 1 px muted step 6 line.
RichTextComponent table_head_component(dore::App& app);
// A 1 px muted step 6 line below every row but the last.
RichTextComponent table_row_component(const headless::rich_text::TableRowTag& row,
                                      const headless::rich_text::TableTag& table, dore::App& app);
// Padding spacing step 2; a 1 px muted step 6 line right of every column but the last; the
// column's alignment (none beyond the table's alignments).
RichTextComponent table_cell_component(const headless::rich_text::TableCellTag& cell,
                                       const headless::rich_text::TableTag& table, dore::App& app);
// A container in the div's own style.
// A list: bulleted by its nesting level, or numbered from its start; each item a column.
RichTextComponent list_component(const headless::rich_text::ListTag& tag, dore::App& app);
RichTextComponent list_item_component(dore::App& app);

RichTextComponent div_component(const headless::rich_text::DivTag& tag, dore::App& app);
// The typeset formula: display math centred with 1 rem above and below, inline math as it is.
RichTextComponent display_math_component(SharedString math, dore::App& app);
RichTextComponent inline_math_component(SharedString math, dore::App& app);
// 200 to 400 px wide, the Theme's radius on radius step 3; a source that cannot be read shows
// nothing.
RichTextComponent image_component(const headless::rich_text::RichTextMarkup& markup, dore::App& app);

// A thematic break: a 1 px line in the colour theme's border colour across the text.
RichTextComponent rule_component(dore::App& app);
// A task-list item's box in the look of the checkbox, with its check mark when ticked.
RichTextComponent task_list_marker_component(bool checked, dore::App& app);

// Links: Primary a11 underlined 1 px in muted a6 blended over Primary a5. Strong: weight 700.
dore::TextStyleRefinement link_span_style(dore::App& app);
dore::TextStyleRefinement strong_span_style(dore::App& app);
// Inline code on muted step 3; emphasis italic; strikethrough 1 px.
dore::TextStyleRefinement code_span_style(SharedString code, dore::App& app);
dore::TextStyleRefinement emphasis_span_style(dore::App& app);
dore::TextStyleRefinement strikethrough_span_style(dore::App& app);

// Sets root, whatever it held, and every other builder the caller left empty that Velmor UI has.
void complete_builders(Builders& builders);

}  // namespace velmor_ui::rich_text
