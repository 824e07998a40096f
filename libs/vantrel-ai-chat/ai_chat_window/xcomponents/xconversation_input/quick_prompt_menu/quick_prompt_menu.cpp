/*
 * Builds the popup that lists saved prompts and puts the picked one into the message input.
 * quick_prompt_items does the filtering and ordering without touching any widget, so it can be run
 * with another matcher. fill_quick_prompt_menu turns its result into menu rows and resets the
 * highlight. quick_prompt_search_menu creates the popup and installs that filling step as the
 * search callback, so the rows are rebuilt from the current prompt list on each search.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/quick_prompt_menu/quick_prompt_menu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "fuzzy/matcher/fuzzy_matcher.h"
#include "headless/components/xhelper/style_list.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"

namespace vantrel_ai_chat::ai_chat_window {

QuickPromptItems quick_prompt_items(const dore::App& app, const xmodels::VecHandle<xdb::Prompt>& prompt_vec_entity,
                                    std::string_view search_text, const PromptMatcher& match) {
  QuickPromptItems items;
  for (const auto& entity : prompt_vec_entity.read(app).items) {
    const xdb::Prompt& prompt = entity.read(app);
    // The initial 0 is what an empty search leaves in place: the matcher is not asked and every
    // prompt passes.
    std::optional<std::int64_t> score = 0;
    if (!search_text.empty()) score = match(prompt.name.view(), search_text);
    // This tests whether a score is present, not its value, so a match that scores 0 or less still
    // stays in the list.
    if (score) items.prompts.push_back({prompt.name, prompt.content, entity, *score});
  }
  // The sort must be stable to keep list order among ties: scores 98, 100, 100 for prompts A, B, C
  // give B, C, A, and an empty search, with 0 everywhere, moves nothing.
  std::stable_sort(items.prompts.begin(), items.prompts.end(),
                   [](const FilteredPrompt& a, const FilteredPrompt& b) { return a.score > b.score; });
  if (items.prompts.empty()) items.empty_state_icon = kQuickPromptEmptyIcon;
  return items;
}

namespace {

using vantrel_ui::search_menu::SearchMenuContent;

// The empty state: the `Inbox` icon, centred in a row of its own.
headless::menu::CustomRow<vantrel_ui::menu::MenuContentState> empty_state_row() {
  // The row holds a function instead of a finished element, so the theme's spacing and colour are
  // read when the row is drawn.
  return {std::make_shared<
      const std::function<dore::AnyElement(const vantrel_ui::menu::MenuContentState&, dore::Window&, dore::App&)>>(
      [](const vantrel_ui::menu::MenuContentState&, dore::Window&, dore::App& app) {
        dore::Svg icon = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::Inbox);
        icon.style().size.width = dore::Length::rems(1.5f);
        icon.style().size.height = dore::Length::rems(1.5f);
        dore::Div row = dore::div();
        dore::StyleRefinement& st = row.style();
        st.display = dore::Display::Flex;
        st.justify_content = dore::AlignContent::Center;
        st.padding.top = st.padding.bottom = dore::RelativeLength::pixels(theme::Theme::global(app).spacing[2].value);
        st.text.color = theme::Theme::global(app).muted_scale().solid.step(9);
        return dore::into_any_element(std::move(row).id("QuickPromptEmpty").child(std::move(icon)));
      })};
}

void fill_quick_prompt_menu(SearchMenuContent& menu, const std::optional<dore::SharedString>& query,
                            const xmodels::VecHandle<xdb::Prompt>& prompts, const MessageTextArea& text_area,
                            dore::App& app) {
  menu.search_state()->placeholder = dore::SharedString(std::string(kQuickPromptSearchPlaceholder));
  vantrel_ui::menu::MenuContentState& state = *menu.menu_state();
  // Old rows must go first, since the rows below are appended. The highlight returns to row 0
  // because an earlier index may lie past the end of the new list.
  state.items.clear();
  state.focused_ix = 0;
  fuzzy::FuzzyMatcher matcher;
  // Captures the local matcher by reference, which holds because match is used only within this
  // call and is not stored.
  PromptMatcher match = [&matcher](std::string_view candidate, std::string_view pattern) {
    return matcher.match(candidate, pattern);
  };
  QuickPromptItems items = quick_prompt_items(app, prompts, query ? query->view() : std::string_view(), match);
  for (const FilteredPrompt& prompt : items.prompts) {
    // Each row's action owns its copies of the text area handle and the content, because it runs
    // long after the local items are gone.
    vantrel_ui::menu::push_item(state,
                                vantrel_ui::menu::MenuItem::labelled(
                                    prompt.name, [text_area, content = prompt.content](dore::Window&, dore::App& app) {
                                      replace_message_text(app, text_area, content.view());
                                    }));
  }
  if (items.empty_state_icon) {
    // The icon row is nothing to pick, so the highlight set to 0 above is taken away again.
    state.focused_ix.reset();
    state.items.emplace_back(empty_state_row());
  }
}

}  // namespace

dore::Entity<SearchMenuContent> quick_prompt_search_menu(dore::App& app,
                                                         xmodels::VecHandle<xdb::Prompt> prompt_vec_entity,
                                                         MessageTextArea text_area) {
  dore::Entity<SearchMenuContent> content = SearchMenuContent::create(app);
  const SearchMenuContent& menu = content.read(app);
  dore::StyleRefinement list;
  list.max_size.height = dore::Length::rems(16);
  list.overflow.y = dore::Overflow::Scroll;
  // The height limit is appended as one more refinement step, so the steps already in the list
  // stay.
  headless::append_step(menu.menu_state()->list_refinements, std::move(list));
  // The callback gets the menu as a parameter and so needs no handle to the entity that it is
  // stored in. It owns the prompt list and text area handles for as long as it exists.
  menu.search_state()->on_search = std::make_shared<const vantrel_ui::search_menu::SearchState::OnSearch>(
      [prompts = std::move(prompt_vec_entity), text_area = std::move(text_area)](
          const std::optional<dore::SharedString>& query, SearchMenuContent& menu, dore::App& app) {
        fill_quick_prompt_menu(menu, query, prompts, text_area, app);
      });
  return content;
}

}  // namespace vantrel_ai_chat::ai_chat_window
