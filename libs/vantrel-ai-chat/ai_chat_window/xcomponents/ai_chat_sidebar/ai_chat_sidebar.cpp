/*
 * Builds the sidebar's element tree anew on each call: a search row above a list of preview
 * buttons. What has to outlive one call sits in the window's element state: the renderer entity,
 * which holds the search text and the computed snapshots, and the subscription that recomputes
 * them when the preview list is notified. Typing in the field takes a similar path: the input
 * callback stores the text, recomputes and notifies the renderer. The row builder then reads its
 * rows from the renderer and looks up their provider icons in the provider list.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai-ui/components/provider_model_select/provider_model_row.h"
#include "headless/components/uniform_list/uniform_list.h"
#include "headless/text_field/text_field.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xcomponents/conversation_preview_button/conversation_preview_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xrenderer/ai_chat_sidebar_renderer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ui/components/text_field/text_field.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

namespace {

using vid_irid::AIChatWindowState;

// Both element-state keys derive from this id, so it has to stay the same from frame to frame, or
// the search text and the subscription would start over.
dore::ElementId sidebar_id() { return dore::ElementId::name(dore::SharedString::from_static("AIChatSidebarList")); }

// The generic Ai icon covers two cases: a preview without a provider id, and one whose provider is
// not in the list.
dore::AnyElement preview_icon(const PreviewSnapshot& preview, const ai::ProviderList& providers, const dore::App& app) {
  ai_icons::AiIcon icon = ai_icons::AiIcon::Ai;
  if (preview.provider_id) {
    auto provider =
        dore::vec_find(app, providers, [&](const ai::provider::Provider& p) { return p.id() == *preview.provider_id; });
    if (provider) icon = ai_ui::provider_ai_icon(provider->read(app).kind());
  }
  return dore::into_any_element(ai_ui::picker_icon(icon));
}

// The kit's field, drawn by the styled set in force.
vantrel_ui::text_field::TextField search_field(const dore::Entity<AIChatSidebarRenderer>& renderer,
                                               const AIChatWindowState& s) {
  vantrel_ui::text_field::TextField field = vantrel_ui::text_field::TextField::create();
  headless::text_input::TextInput& input = field.input();
  input.look.size = 2;
  input.placeholder = dore::SharedString::from_static("Search conversations…");
  input.div_styles.emplace().push_back([](dore::StyleRefinement style) {
    style.flex_grow = 1.0f;
    return style;
  });
  // The callback outlives this call, so it copies the entity handles and does not capture the
  // reference `s`.
  input.input_callback.emplace().push_back([renderer, previews = s.conversation_preview_vec_entity](
                                               headless::text_input::TextInputRenderer& input, dore::App& app) {
    dore::SharedString text = input.text();
    // The text has to be in the renderer before the recompute, which is handed the renderer and no
    // text of its own.
    app.update(renderer, [&](AIChatSidebarRenderer& r, dore::Context<AIChatSidebarRenderer>& cx) {
      r.search_text = std::move(text);
      compute_conversation_previews(r, previews, app);
      cx.notify();
    });
  });
  return field;
}

}  // namespace

dore::AnyElement ai_chat_sidebar(const dore::Entity<AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  const AIChatWindowState& s = state.read(app);
  auto previews = s.conversation_preview_vec_entity;
  auto renderer = element_state<dore::Entity<AIChatSidebarRenderer>>(
      window, state_key(sidebar_id(), "renderer"), [&](const dore::UniqueElementId&) {
        auto made = app.new_entity<AIChatSidebarRenderer>(AIChatSidebarRenderer{});
        return made;
      });
  // This builder runs when the state is first made, so it computes the list once before
  // subscribing. The observer reports later changes only; without the first computation the list
  // would be empty until the next notification.
  auto observed = element_state<std::shared_ptr<dore::Subscription>>(
      window, state_key(sidebar_id(), "conversation_preview_vec_subscription"), [&](const dore::UniqueElementId&) {
        app.update(renderer, [&](AIChatSidebarRenderer& r, dore::Context<AIChatSidebarRenderer>&) {
          compute_conversation_previews(r, previews, app);
        });
        auto weak = renderer.downgrade();
        // The observer holds the renderer weakly, so the subscription does not keep it alive, and
        // a notification that comes after the renderer is gone does nothing.
        return std::make_shared<dore::Subscription>(app.observe(previews, [weak, previews](auto, dore::App& app) {
          auto strong = weak.upgrade();
          if (!strong) return;
          app.update(*strong, [&](AIChatSidebarRenderer& r, dore::Context<AIChatSidebarRenderer>& cx) {
            compute_conversation_previews(r, previews, app);
            cx.notify();
          });
        }));
      });
  (void)observed;

  const theme::Theme& theme = theme::Theme::global(app);
  const ai::ProviderList& providers = app_state.read(app).provider_vec_entity;

  dore::Div search_row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    // When height is short the search row keeps its own and the list below gives way.
    st.flex_shrink = 0.0f;
    xstyle::padding_px(st, xstyle::kSpacing, xstyle::kSpacing);
  });
  search_row = std::move(search_row).child(search_field(renderer, s));

  // Only the rows in sight are built: the previews share one height, so the list derives the
  // visible range from its scroll offset.
  std::size_t count = renderer.read(app).conversation_previews.size();
  // The row builder is kept by the list and can run after this function has returned, so state,
  // renderer and providers are all captured by copy.
  headless::uniform_list::UniformList rows(
      dore::ElementId::name(dore::SharedString::from_static("ConversationPreviewList")), count,
      [state, renderer, providers](std::size_t start, std::size_t end, dore::Window& window, dore::App& app) {
        const auto& previews = renderer.read(app).conversation_previews;
        std::vector<dore::AnyElement> built;
        // `count` was taken when the list was made, and the snapshots may have shrunk since. With
        // 20 counted and 15 left, a request for rows 10 to 20 builds 10 to 14; a start beyond the
        // end builds none.
        end = std::min(end, previews.size());
        for (std::size_t i = start; i < end; ++i) {
          const PreviewSnapshot& preview = previews[i];
          dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
            xstyle::column(st);
            xstyle::width_full(st);
            xstyle::padding_px(st, 1.0f, 0);
          });
          built.push_back(dore::into_any_element(std::move(row).child(
              conversation_preview_button(state, preview, preview_icon(preview, providers, app), window, app))));
        }
        return built;
      });
  rows.style().overflow.x = dore::Overflow::Hidden;

  dore::Div list = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.flex_grow = 1.0f;
    // A flex item does not shrink below its content by default. The zero minimum lets the list
    // stay within the sidebar and scroll instead of growing past it.
    st.min_size.height = dore::Length::pixels(0);
    xstyle::padding_px(st, 0, xstyle::kSpacing);
    st.overflow.x = dore::Overflow::Hidden;
  });
  list = std::move(list).child(std::move(rows));

  dore::Div root = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::size_full(st);
    st.overflow.x = dore::Overflow::Hidden;
  });
  root.style().refine(theme.sidebar_style(dore::StyleRefinement{}));
  return dore::into_any_element(
      std::move(root).id("AIChatSidebarContent").child(std::move(search_row)).child(std::move(list)));
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
