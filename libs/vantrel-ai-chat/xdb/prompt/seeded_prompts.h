// The prompt library a new database starts with, in insertion order. These rows are migration 13:
// once released, no title or text may change (the migration's checksum covers them).
#pragma once

#include <span>
#include <string_view>

namespace vantrel_ai_chat::xdb {

struct SeededPrompt {
  std::string_view name;
  std::string_view content;
};

std::span<const SeededPrompt> seeded_prompts();

}  // namespace vantrel_ai_chat::xdb
