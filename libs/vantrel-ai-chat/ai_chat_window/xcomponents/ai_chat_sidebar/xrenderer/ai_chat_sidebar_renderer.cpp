/*
 * Turns the live preview entities into the plain list the sidebar draws.
 * `compute_conversation_previews` copies the entities' values, hands them with the search text to
 * `filter_and_order_previews`, and replaces the renderer's list with the result. The filtering
 * step works on values alone and needs no app; its one changing helper is the matcher, which the
 * caller lends it.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xrenderer/ai_chat_sidebar_renderer.h"

#include <algorithm>

#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::ai_chat_window::xcomponents::ai_chat_sidebar::xrenderer";

// Temporary first, then pinned; nothing else separates two entries here.
int group_of(const PreviewSnapshot& p) {
  // Checked first, so a preview that is both temporary and pinned lands in group 0; a flag without
  // a value counts as false.
  if (p.is_temporary.value_or(false)) return 0;
  if (p.is_pinned.value_or(false)) return 1;
  return 2;
}

}  // namespace

std::vector<PreviewSnapshot> filter_and_order_previews(std::span<const PreviewSnapshot> previews,
                                                       std::optional<std::string_view> search_text,
                                                       fuzzy::FuzzyMatcher& matcher) {
  std::vector<PreviewSnapshot> result;
  result.reserve(previews.size());
  // No text and an empty text both mean no search, and `*search_text` is read below only when this
  // is true.
  const bool searching = search_text && !search_text->empty();
  for (const PreviewSnapshot& preview : previews) {
    if (!searching) {
      result.push_back(preview);
      // The copy brings along whatever score its source held, so it is cleared.
      result.back().score = 0;
      continue;
    }
    std::string_view name = preview.name ? preview.name->view() : std::string_view();
    if (auto score = matcher.match(name, *search_text)) {
      result.push_back(preview);
      result.back().score = *score;
    }
  }
  // Stability matters: entries that compare equal keep the input order. Without a search, plain 1,
  // pinned 2 and temporary 3 become 3, 2, 1, and two pinned ones stay as they came. The group is
  // compared before the score, so a weak pinned match still precedes a strong unpinned one.
  std::stable_sort(result.begin(), result.end(), [searching](const PreviewSnapshot& a, const PreviewSnapshot& b) {
    int ga = group_of(a), gb = group_of(b);
    if (ga != gb) return ga < gb;
    return searching && a.score > b.score;
  });
  return result;
}

void compute_conversation_previews(AIChatSidebarRenderer& renderer,
                                   const xmodels::VecHandle<xmodels::ConversationPreview>& previews,
                                   const dore::App& app) {
  XLOG_DEBUG(kTarget, "search_text={}",
             renderer.search_text ? fmt::format("Some({:?})", renderer.search_text->view()) : std::string("None"));
  std::vector<PreviewSnapshot> values;
  const auto& items = previews.read(app).items;
  values.reserve(items.size());
  for (const auto& entity : items) values.push_back(entity.read(app));
  std::optional<std::string_view> search;
  // This view borrows the renderer's string, which must stay unchanged until the last use of
  // `search` below.
  if (renderer.search_text) search = renderer.search_text->view();
  renderer.conversation_previews = filter_and_order_previews(values, search, renderer.matcher);
  if (search && !search->empty()) {
    XLOG_DEBUG(kTarget, "conversation_previews=[{}]", [&] {
      std::string text;
      for (const auto& p : renderer.conversation_previews) {
        if (!text.empty()) text += ", ";
        text += xmodels::debug_text(p);
      }
      return text;
    }());
  }
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
