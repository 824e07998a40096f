#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/thread_list_section.h"

#include <memory>
#include <utility>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_buttons.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_section/conversation_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/delete_thread_dialog/confirm_delete_thread.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_section/thread_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xplain_button/plain_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vid_irid::AIChatWindowState;

// The thread's bar: the button that opens its settings drawer (with its model's name), and
// "Delete thread", which asks first.
dore::AnyElement thread_actions(const theme::Theme& theme, const dore::Entity<AIChatWindowState>& state,
                                const dore::Entity<app::AppState>& app_state, const xmodels::Thread& thread,
                                dore::Window& window, dore::App& app) {
  const std::int64_t thread_id = thread.id;
  dore::ElementId id = dore::ElementId::named_integer(dore::SharedString::from_static("ThreadActions"),
                                                      static_cast<std::uint64_t>(thread_id));
  auto confirming = element_state<std::shared_ptr<bool>>(
      window, state_key(id, "confirm_delete"), [](const dore::UniqueElementId&) { return std::make_shared<bool>(); });
  dore::Div bar = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_rems(st, 0.5f);
    st.position = dore::Position::Absolute;
    st.inset.bottom = dore::Length::rems(0.75f);
    st.inset.right = dore::Length::rems(1.5f);
    xstyle::rounded(st, dore::FixedLength::pixels(9999));
    xstyle::border_all(st, theme.border_color());
    xstyle::padding_rems(st, 0.25f, 0.25f);
    st.background = dore::Background{theme.background_color()};
    st.box_shadow = std::vector<dore::BoxShadow>{
        dore::BoxShadow{dore::Pixels{3}, dore::Hsla{0, 0, 0, 0.05f}, false, {dore::Pixels{0}, dore::Pixels{1}}, {}}};
  });
  bar = std::move(bar).element_id(id).block_mouse();
  if (*confirming) {
    bar = std::move(bar)
              .child(dore::Span(dore::SharedString::from_static("Are you sure you want to delete the thread?")))
              .child(plain_button(theme, PlainButton{state_key(id, "cancel"), "Cancel", std::nullopt, false, false,
                                                     [confirming](dore::Window& window, dore::App&) {
                                                       *confirming = false;
                                                       window.refresh();
                                                     }}))
              .child(
                  plain_button(theme, PlainButton{state_key(id, "delete"), "Delete", std::nullopt, false, false,
                                                  [confirming, state, thread_id](dore::Window& window, dore::App& app) {
                                                    *confirming = false;
                                                    confirm_delete_thread(app, state, thread_id);
                                                    window.refresh();
                                                  }}));
    return dore::into_any_element(std::move(bar));
  }
  auto model = vid_irid::find_provider_model(app, app_state, thread.settings.provider_id, thread.settings.model_id);
  std::optional<vara::SharedString> model_name;
  if (model) model_name = model->model.name();
  bar = std::move(bar).child(thread_edit_button(state, app_state, thread_id, std::move(model_name)));
  bar = std::move(bar).child(
      plain_button(theme, PlainButton{state_key(id, "delete_thread"), "Delete thread", std::string("Delete thread"),
                                      false, false, [confirming](dore::Window& window, dore::App&) {
                                        *confirming = true;
                                        window.refresh();
                                      }}));
  return dore::into_any_element(std::move(bar));
}

}  // namespace

dore::AnyElement thread_list_section(const MessageTextArea& text_area, const dore::Entity<AIChatWindowState>& state,
                                     const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                     dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const AIChatWindowState& s = state.read(app);
  const bool horizontal =
      s.conversation_section_layout_entity.read(app) == vid_irid::ConversationSectionLayout::Horizontal;
  std::vector<dore::Entity<xmodels::Thread>> threads;
  if (s.conversation.read(app).id != 0) threads = s.conversation.read(app).thread_vec_entity.read(app).items;
  const bool show_actions = threads.size() >= 2;

  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::size_full(st);
    xstyle::absolute_fill(st);
  });
  row = std::move(row).id("ThreadListSection");
  bool first = true;
  for (const auto& thread_entity : threads) {
    const xmodels::Thread& thread = thread_entity.read(app);
    dore::Div panel = xstyle::styled([&](dore::StyleRefinement& st) {
      st.flex_grow = 1.0f;
      st.flex_shrink = 1.0f;
      st.flex_basis = dore::Length::pixels(0);
      st.size.height = dore::Length::fraction_of(1.0f);
      st.min_size.width = dore::Length::pixels(0);
      st.position = dore::Position::Relative;
      st.overflow.x = dore::Overflow::Hidden;
      st.overflow.y = dore::Overflow::Hidden;
      if (!first) xstyle::border(st, theme.border_color(), 0, 0, 0, 1);
    });
    first = false;
    panel = std::move(panel).element_id(dore::ElementId::integer(static_cast<std::uint64_t>(thread.id)));
    panel = std::move(panel).child(thread_section(thread_entity, state, app_state, window, app));
    if (show_actions) panel = std::move(panel).child(thread_actions(theme, state, app_state, thread, window, app));
    row = std::move(row).child(std::move(panel));
  }
  if (horizontal) {
    dore::Div panel = xstyle::styled([&](dore::StyleRefinement& st) {
      st.size.width = dore::Length::pixels(kInputSectionWidth);
      st.size.height = dore::Length::fraction_of(1.0f);
      st.flex_shrink = 0.0f;
      if (!threads.empty()) xstyle::border(st, theme.border_color(), 0, 0, 0, 1);
    });
    row = std::move(row).child(
        std::move(panel).child(vertical_conversation_input_section(text_area, state, app_state, window, app)));
  }
  return dore::into_any_element(std::move(row));
}

}  // namespace vantrel_ai_chat::ai_chat_window
