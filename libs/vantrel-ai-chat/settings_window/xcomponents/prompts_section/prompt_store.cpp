/*
 * Turns the prompt library and a search text into grid rows and keeps those rows current. The
 * renderer entity holds the search text and a strong handle to the store entity, which holds the
 * rows together with the two subscriptions that refresh them. A notification from the library or
 * from the renderer leads to the same full rebuild, which replaces the rows and notifies the
 * store's own observers.
 */
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_store.h"

#include <algorithm>

#include "fuzzy/matcher/fuzzy_matcher.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

std::vector<PromptRow> build_prompt_rows(const dore::App& app, const xsettings::PromptList& prompts,
                                         std::string_view search_text) {
  const auto& items = prompts.read(app).items;
  std::vector<PromptRow> rows;
  rows.reserve(items.size());
  if (search_text.empty()) {
    for (const auto& item : items) {
      const auto& prompt = item.read(app);
      rows.push_back({prompt.id, prompt.name, prompt.content});
    }
    return rows;
  }
  fuzzy::FuzzyMatcher matcher;
  std::vector<std::pair<std::int64_t, PromptRow>> scored;
  for (const auto& item : items) {
    const auto& prompt = item.read(app);
    if (auto score = matcher.match(prompt.name.view(), search_text)) {
      scored.push_back({*score, {prompt.id, prompt.name, prompt.content}});
    }
  }
  // std::sort gives no order for equal scores, so the stable variant is needed: A, B, C scored 5,
  // 9, 5 come out as B, A, C.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [score, row] : scored) rows.push_back(std::move(row));
  return rows;
}

namespace {

void rebuild(dore::App& app, const dore::Entity<PromptStore>& store, const PromptsSectionRenderer& renderer) {
  // A search text that was never set counts as an empty one, so both take the unfiltered path.
  auto rows = build_prompt_rows(app, renderer.prompt_vec_entity,
                                renderer.search_text ? renderer.search_text->view() : std::string_view());
  app.update(store, [&](PromptStore& s, dore::Context<PromptStore>& cx) {
    s.rows = std::move(rows);
    cx.notify();
  });
}

}  // namespace

dore::Entity<PromptsSectionRenderer> new_prompts_section_renderer(dore::App& app, xsettings::PromptList prompts) {
  auto renderer = app.new_entity<PromptsSectionRenderer>(PromptsSectionRenderer{std::nullopt, prompts, std::nullopt});
  auto store = app.new_entity<PromptStore>(PromptStore{build_prompt_rows(app, prompts, ""), {}});
  auto weak_store = store.downgrade();
  auto weak_renderer = renderer.downgrade();
  // The store owns the subscriptions that hold this callback, so a strong store handle here would
  // form a cycle and keep the store alive for good.
  auto on_change = [weak_store, weak_renderer](dore::App& a) {
    auto s = weak_store.upgrade();
    auto r = weak_renderer.upgrade();
    if (s && r) rebuild(a, *s, r->read(a));
  };
  std::vector<dore::Subscription> subscriptions;
  subscriptions.push_back(app.observe(prompts, [on_change](auto, dore::App& a) { on_change(a); }));
  subscriptions.push_back(app.observe(renderer, [on_change](auto, dore::App& a) { on_change(a); }));
  // The first rows were built above, so neither update needs to notify.
  app.update(store, [&](PromptStore& s, auto&) { s.subscriptions = std::move(subscriptions); });
  app.update(renderer, [&](PromptsSectionRenderer& r, auto&) { r.prompt_store_entity = store; });
  return renderer;
}

void set_search_text(dore::App& app, const dore::Entity<PromptsSectionRenderer>& renderer, vara::SharedString text) {
  app.update(renderer, [&](PromptsSectionRenderer& r, dore::Context<PromptsSectionRenderer>& cx) {
    r.search_text = std::move(text);
    cx.notify();
  });
}

}  // namespace vantrel_ai_chat::settings_window::prompts_section
