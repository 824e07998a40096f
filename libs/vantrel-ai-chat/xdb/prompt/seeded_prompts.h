// The prompt library a new database starts with, in insertion order. These rows are migration 13,
// whose checksum covers them: a text changed here must add the checksum it replaces to the
// migration's earlier checksums (migrate.cpp), so that databases seeded before keep opening.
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
