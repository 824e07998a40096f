// The sidebar's list as drawn: snapshots of the window's conversation previews, filtered by the
// search text and ordered. Temporary conversations come first, pinned ones next, the rest after;
// within a group a search orders by match score (higher first) and otherwise, as ties do, the
// list's own order holds. A search text matches a name when its characters occur in it in order
// (smart case, see fuzzy::FuzzyMatcher); every other character, regex ones included, is taken
// literally. An unnamed conversation matches only the empty search.
//
// The list is recomputed only when the sidebar first draws, when the preview list is notified and
// when the search text changes; drawing reads the last result.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "fuzzy/matcher/fuzzy_matcher.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

// A copy of a preview's values; `score` is the match score while a search is active, else 0.
using PreviewSnapshot = xmodels::ConversationPreview;

struct AIChatSidebarRenderer {
  std::optional<vara::SharedString> search_text;
  std::vector<PreviewSnapshot> conversation_previews;
  // Kept between recomputations for its buffers.
  fuzzy::FuzzyMatcher matcher;
};

// The snapshots to draw for these previews (in the list's order) and this search text.
std::vector<PreviewSnapshot> filter_and_order_previews(std::span<const PreviewSnapshot> previews,
                                                       std::optional<std::string_view> search_text,
                                                       fuzzy::FuzzyMatcher& matcher);

// Refills `conversation_previews` from the window's preview list and the renderer's search text.
void compute_conversation_previews(AIChatSidebarRenderer& renderer,
                                   const xmodels::VecHandle<xmodels::ConversationPreview>& previews,
                                   const dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
