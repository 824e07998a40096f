// Markdown (with embedded HTML) to rich-text markup, in one pass over the parser's events. This is
// how every message becomes rich text: its owner calls `markdown_to_rich_text` whenever the
// Markdown changes and hands the source and the markup to the message's RichTextRenderer.
//
// Paragraphs, headings, block quotes, lists (with their nesting level and start number), task
// boxes, tables (alignments, rows, cells), fenced and indented code, emphasis, strong,
// strikethrough, links, images (with their alt text), rules, breaks, math and front matter map
// to their items; raw HTML goes through compute_html (xhtml/compute_html.h). Web and e-mail
// addresses in plain text become links whose url is the address as written. Text is never copied
// into the markup, except decoded entities, code, formulas, urls, titles and alt texts.
//
// Blocks nest at most kMaxRichTextDepth deep: a deeper block gets no tag of its own, and its text
// (with a separator where its end would stand) stays in the deepest one.
//
// The conversion never fails; a list end that does not follow an item end is logged at error level.
#pragma once

#include <string_view>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

RichTextMarkups markdown_to_rich_text(std::string_view markdown);

}  // namespace headless::rich_text
