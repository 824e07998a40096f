#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/quick_prompt_menu/quick_prompt_menu.h"

#include <algorithm>

namespace vantrel_ai_chat::ai_chat_window {

QuickPromptItems quick_prompt_items(const dore::App& app, const xmodels::VecHandle<xdb::Prompt>& prompt_vec_entity,
                                    std::string_view search_text, const PromptMatcher& match) {
  QuickPromptItems items;
  for (const auto& entity : prompt_vec_entity.read(app).items) {
    const xdb::Prompt& prompt = entity.read(app);
    std::optional<std::int64_t> score = 0;
    if (!search_text.empty()) score = match(prompt.name.view(), search_text);
    if (score) items.prompts.push_back({prompt.name, prompt.content, entity, *score});
  }
  std::stable_sort(items.prompts.begin(), items.prompts.end(),
                   [](const FilteredPrompt& a, const FilteredPrompt& b) { return a.score > b.score; });
  if (items.prompts.empty()) items.empty_state_icon = kQuickPromptEmptyIcon;
  return items;
}

}  // namespace vantrel_ai_chat::ai_chat_window
