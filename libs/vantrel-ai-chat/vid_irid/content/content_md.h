// Message documents: a message's content as one Markdown document for its rich-text view, with
// attachments and generated media as inline HTML elements marked by the side they belong to
// ("assistant-content" or "user-content"), and web pages as links labelled with their title.
// Images, PDFs and videos are shown; audio, text and unknown files are not. Values placed in the
// HTML are escaped, so a file name cannot add attributes or elements of its own.
#pragma once

#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace vantrel_ai_chat::vid_irid {

vara::SharedString content_md(bool is_assistant, const xcontent::Content& content);

// "[LABEL](URL)\n": the page's title (from its head, entities decoded, at most 50 characters)
// or its address.
std::string link_content_md(const xcontent::Link& link);

}  // namespace vantrel_ai_chat::vid_irid
