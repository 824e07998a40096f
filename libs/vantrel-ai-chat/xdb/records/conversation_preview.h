// The sidebar's view of one conversation row, and the prompt library record. `score` is filled by
// the fuzzy searches above the store; it is 0 as read.
#pragma once

#include <cstdint>
#include <optional>

#include "vantrel-ai-chat/xdb/content/content.h"

namespace vantrel_ai_chat::xdb {

struct ConversationPreview {
  std::int64_t id = 0;
  std::optional<SharedString> name;  // line feeds removed
  std::optional<SharedString> provider_id;
  std::optional<bool> is_pinned;
  std::optional<bool> is_temporary;
  std::optional<bool> is_web_search_enabled;
  std::int64_t score = 0;
  bool operator==(const ConversationPreview&) const = default;
};

struct Prompt {
  std::int64_t id = 0;
  SharedString name;
  SharedString content;
  std::int64_t score = 0;
  bool operator==(const Prompt&) const = default;
};

}  // namespace vantrel_ai_chat::xdb
