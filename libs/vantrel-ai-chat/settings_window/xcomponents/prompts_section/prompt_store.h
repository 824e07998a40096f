// The rows of the Prompts tab's grid: one per prompt of the library whose name matches the search
// text, rebuilt whenever the library or the search changes (never per frame). With no search text
// every prompt is a row, in the library's order; otherwise only prompts whose name fuzzy-matches
// it, best match first, equal matches in the library's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "dore/subscription/subscription.h"
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

struct PromptRow {
  std::int64_t id;
  vara::SharedString name;
  vara::SharedString content;
  bool operator==(const PromptRow&) const = default;
};

std::vector<PromptRow> build_prompt_rows(const dore::App& app, const xsettings::PromptList& prompts,
                                         std::string_view search_text);

// The section's state: the search field's text, the library, and the store of the grid's rows.
struct PromptsSectionRenderer;

struct PromptStore {
  std::vector<PromptRow> rows;
  std::vector<dore::Subscription> subscriptions;
};

struct PromptsSectionRenderer {
  std::optional<vara::SharedString> search_text;
  xsettings::PromptList prompt_vec_entity;
  std::optional<dore::Entity<PromptStore>> prompt_store_entity;
};

// The renderer with its store, made when the section is first drawn: the rows follow every
// notification of the library and of the renderer.
dore::Entity<PromptsSectionRenderer> new_prompts_section_renderer(dore::App& app, xsettings::PromptList prompts);

// The search field's change: the whole text of the field.
void set_search_text(dore::App& app, const dore::Entity<PromptsSectionRenderer>& renderer, vara::SharedString text);

}  // namespace vantrel_ai_chat::settings_window::prompts_section
