// The quick prompt menu's items, rebuilt from the search text each time it changes: every saved
// prompt whose name (never its content) the search text matches, best score first, equal scores
// in the prompt list's order; with no search text, every prompt in list order with score 0. When
// no prompt passes, the menu shows the empty state (the `Inbox` icon) alone. Picking a prompt puts
// its content in place of the whole message text (replace_message_text).
//
// The matcher is the search fields' fuzzy matcher: candidate and search text in, a score or no
// match out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"

namespace vantrel_ai_chat::ai_chat_window {

using PromptMatcher = std::function<std::optional<std::int64_t>(std::string_view candidate, std::string_view pattern)>;

inline constexpr std::string_view kQuickPromptSearchPlaceholder = "Search prompts…";
inline constexpr std::string_view kQuickPromptEmptyIcon = "Inbox";

struct FilteredPrompt {
  vara::SharedString name;
  vara::SharedString content;
  dore::Entity<xdb::Prompt> prompt;
  std::int64_t score = 0;
};

struct QuickPromptItems {
  std::vector<FilteredPrompt> prompts;
  // `Inbox` when no prompt passed.
  std::optional<std::string_view> empty_state_icon;
};

QuickPromptItems quick_prompt_items(const dore::App& app, const xmodels::VecHandle<xdb::Prompt>& prompt_vec_entity,
                                    std::string_view search_text, const PromptMatcher& match);

}  // namespace vantrel_ai_chat::ai_chat_window
