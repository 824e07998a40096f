// Debug forms of the models' field values, for their log records: Some("x") / None, Text("..."),
// Parts([...]).
#pragma once

#include <optional>
#include <string>

#include "vantrel-ai-chat/xdb/content/content.h"
#include "vantrel-ai-chat/xdb/records/message.h"

namespace vantrel_ai_chat::xmodels::debug {

std::string optional_text(const std::optional<xdb::SharedString>& text);
std::string optional_bool(const std::optional<bool>& value);
std::string content(const std::optional<xdb::Content>& content);
std::string async_status(const xdb::AsyncStatus& status);

}  // namespace vantrel_ai_chat::xmodels::debug
