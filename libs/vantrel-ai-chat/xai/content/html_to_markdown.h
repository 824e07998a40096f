// HTML to Markdown for web pages sent to a model: the page's readable text with its structure
// (headings, paragraphs, lists, quotes, code, tables, links, images, emphasis) as Markdown, and
// nothing of its scripts, styles, navigation, forms or embedded frames. Runs of white space
// collapse as a browser would show them; preformatted text is kept as it stands. Below a fixed
// nesting depth only the text is kept, so a page of any depth converts on a bounded stack. The
// result never fails: any text gumbo reads gives some Markdown, possibly empty.
#pragma once

#include <string>
#include <string_view>

namespace vantrel_ai_chat::xai {

std::string html_to_markdown(std::string_view html);

}  // namespace vantrel_ai_chat::xai
