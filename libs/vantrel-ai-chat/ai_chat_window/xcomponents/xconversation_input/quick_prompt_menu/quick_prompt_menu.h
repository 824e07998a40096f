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
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"
#include "vantrel-ui/components/search_menu/search_menu_content.h"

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

// The popup of the quick prompt button: a search menu whose field has the placeholder "Search
// prompts…" and whose rows, at most 16 rem high, are the prompts `quick_prompt_items` passes for
// the field's text (with the search fields' fuzzy matcher), rebuilt at its first render and at
// every edit; the highlight goes back to the first row each time. A row's pick replaces the
// message text with the prompt's content.
dore::Entity<vantrel_ui::search_menu::SearchMenuContent> quick_prompt_search_menu(
    dore::App& app, xmodels::VecHandle<xdb::Prompt> prompt_vec_entity, MessageTextArea text_area);

}  // namespace vantrel_ai_chat::ai_chat_window
