#include "vantrel-ai-chat/ai_chat_window/xcomponents/new_conversation_section/new_conversation_section.h"

#include <utility>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_buttons.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_controls/input_controls.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_geometry/input_geometry.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/provider_model_select/provider_model_select.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vid_irid::AIChatWindowState;

void start(dore::App& app, const MessageTextArea& text_area, const dore::Entity<AIChatWindowState>& state,
           const dore::Entity<app::AppState>& app_state) {
  vid_irid::start_conversation(app, clear_message_text(text_area), state, app_state);
}

dore::Div actions_row(const theme::Theme& theme, const dore::Entity<AIChatWindowState>& state,
                      const dore::Entity<app::AppState>& app_state, const MessageTextArea& text_area,
                      dore::Window& window, dore::App& app) {
  const AIChatWindowState& s = state.read(app);
  auto draft_entity = s.transient_conversation;
  auto draft_thread_entity = s.transient_thread;
  const xmodels::TransientConversation& draft = draft_entity.read(app);
  const xmodels::TransientThread& thread = draft_thread_entity.read(app);
  XLOG_DEBUG(
      "vantrel_ai_chat::ai_chat_window::xcomponents::new_conversation_input_section::xcomponents::"
      "provider_model_select",
      "transient_conversation=TransientConversation {{ message_content: {:?}, is_temporary: {}, "
      "is_web_search_enabled: {} }}",
      draft.message_content ? draft.message_content->view() : std::string_view(), draft.is_temporary,
      draft.is_web_search_enabled);
  bool supported = is_reasoning_supported(app, app_state, thread.provider_id, thread.model_id);
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    st.flex_wrap = dore::FlexWrap::Wrap;
    xstyle::gap_px(st, xstyle::kSpacing);
  });
  return std::move(row)
      .child(model_picker(
          theme, dore::ElementId::name(dore::SharedString::from_static("DraftModelPicker")), thread.provider_id,
          thread.model_id, app_state,
          [state](dore::App& app, vara::SharedString provider_id, vara::SharedString model_id) {
            pick_draft_thread_model(app, state, std::move(provider_id), std::move(model_id));
          },
          window, app))
      .child(draft_thread_settings_button(state, app_state))
      .child(reasoning_toggle(theme, supported, thread.reasoning_effort,
                              [draft_thread_entity](dore::Window&, dore::App& app) {
                                cycle_draft_reasoning_effort(app, draft_thread_entity);
                              }))
      .child(quick_prompt_menu(app_state.read(app).prompt_vec_entity, text_area))
      .child(web_search_toggle(theme, draft.is_web_search_enabled, [draft_entity](dore::Window&, dore::App& app) {
        app.update(draft_entity,
                   [](xmodels::TransientConversation& d, dore::Context<xmodels::TransientConversation>& cx) {
                     d.is_web_search_enabled = !d.is_web_search_enabled;
                     cx.notify();
                   });
      }));
}

}  // namespace

dore::AnyElement new_conversation_section(dore::Div root, const MessageTextArea& text_area,
                                          const dore::Entity<AIChatWindowState>& state,
                                          const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                          dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const AIChatWindowState& s = state.read(app);
  const float h = input_height(s);
  const float viewport_height = window.viewport_size().height.value;
  auto draft_entity = s.transient_conversation;
  const bool is_temporary = draft_entity.read(app).is_temporary;

  dore::Div heading_layer = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::absolute_fill(st);
    xstyle::column(st);
    xstyle::centred(st);
    xstyle::gap_px(st, h + 16.0f);
    st.text.font_family = dore::SharedString::from_static("IBM Plex Serif");
    st.text.font_size = dore::FixedLength::rems(2);
  });
  dore::Div heading = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::padding_px(st, 0, xstyle::kHorizontalSpacing);
    xstyle::border(st, theme.border_color().with_opacity(theme.border_color().a * 0.5f), 0, 0, 1, 0);
  });
  heading_layer =
      std::move(heading_layer)
          .child(std::move(heading).child(dore::Span(dore::SharedString::from_static("What can I help with?"))))
          .child(dore::Span(dore::SharedString::from_static(" ")));

  dore::Div top_actions = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_rems(st, 0.5f);
  });
  top_actions =
      std::move(top_actions)
          .child(temporary_toggle(theme, is_temporary,
                                  [draft_entity](dore::Window&, dore::App& app) {
                                    app.update(draft_entity, [](xmodels::TransientConversation& d,
                                                                dore::Context<xmodels::TransientConversation>& cx) {
                                      d.is_temporary = !d.is_temporary;
                                      cx.notify();
                                    });
                                  }))
          .child(attachment_row(theme, state, app));

  dore::Div bottom_row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    st.justify_content = dore::AlignContent::SpaceBetween;
    xstyle::width_full(st);
  });
  bottom_row = std::move(bottom_row)
                   .child(actions_row(theme, state, app_state, text_area, window, app))
                   .child(send_button(theme, [text_area, state, app_state](dore::Window&, dore::App& app) {
                     start(app, text_area, state, app_state);
                   }));

  dore::Div box = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::size_full(st);
    xstyle::rounded(st, dore::FixedLength::pixels(8));
    xstyle::border_all(st, theme.border_color());
    xstyle::padding_rems(st, 0.75f, 0.75f);
    xstyle::gap_rems(st, 0.75f);
    st.background = dore::Background{theme.background_color()};
    st.box_shadow = std::vector<dore::BoxShadow>{
        dore::BoxShadow{dore::Pixels{3}, dore::Hsla{0, 0, 0, 0.1f}, false, {dore::Pixels{0}, dore::Pixels{1}}, {}}};
  });
  box = std::move(box)
            .child(std::move(top_actions))
            .child(message_text_area(text_area, state, kMaxInputRows, false, window, app))
            .child(std::move(bottom_row));
  // The input takes the keyboard when the page is shown.
  focus_on_first_frame(text_area, dore::ElementId::name(dore::SharedString::from_static("NewConversationSection")),
                       window, app);

  dore::Div card = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::width_full(st);
    st.max_size.width = dore::Length::rems(32);
    st.size.height = dore::Length::pixels(h);
    xstyle::padding_px(st, xstyle::kSpacing, xstyle::kSpacing);
  });
  dore::Div input_layer = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.align_items = dore::AlignItems::Center;
    st.position = dore::Position::Absolute;
    st.inset.top = dore::Length::pixels(entrance_middle_top(s, viewport_height));
    st.inset.left = dore::Length::pixels(0);
    st.inset.right = dore::Length::pixels(0);
  });
  input_layer = std::move(input_layer)
                    .id("NewConversationInputSection")
                    .key_context("NewConversationInput")
                    .on_action<new_conversation_input::Send>(
                        [text_area, state, app_state](const new_conversation_input::Send&, dore::Window& window,
                                                      dore::App& app) {
                          if (enter_sends_from(text_area, window, app)) start(app, text_area, state, app_state);
                        })
                    .child(std::move(card).child(std::move(box)));

  return dore::into_any_element(
      std::move(root).id("NewConversationSection").child(std::move(heading_layer)).child(std::move(input_layer)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
