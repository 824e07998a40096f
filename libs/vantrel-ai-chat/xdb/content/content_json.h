// The stored JSON form of message content: a text is a JSON string, a part list a JSON array of
// objects tagged "type" ("text", "file", "link"), written compactly with keys in a fixed order and
// non-ASCII characters unescaped. Reading never fails: text that is not valid content JSON reads
// back as plain text holding the column text itself.
#pragma once

#include <string>
#include <string_view>

#include "vantrel-ai-chat/xdb/content/content.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb {

// Fails, returning nothing partial, when the content holds a part kind with no stored form.
vara::Result<std::string> write_content_json(const Content& content);

Content read_content_json(std::string_view text);

}  // namespace vantrel_ai_chat::xdb
