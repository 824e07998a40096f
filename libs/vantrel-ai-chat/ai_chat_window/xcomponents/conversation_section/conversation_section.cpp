/*
 * Builds the element tree of an open conversation's page and of its message input from the window
 * state. `conversation_section` lays out the notice and the threads and, in the vertical layout,
 * puts an input layer over them, placed by `entrance_frame` from the time since a start instant
 * kept in element state. `vertical_conversation_input_section` arranges the same control rows as a
 * column, with no entrance. In both arrangements the send button and the Send action end in
 * `send_message_from_input`, fed with the text taken out of the input.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_section/conversation_section.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_buttons.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_input_section/send_message_from_input/send_message_from_input.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/thread_list_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_controls/input_controls.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_geometry/input_geometry.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/provider_model_select/provider_model_select.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vid_irid::AIChatWindowState;
using vid_irid::ConversationSectionLayout;
using Entrance = std::shared_ptr<std::optional<scheduler::Instant>>;

// Length of one entrance phase. `entrance_frame` runs two of them back to back, so the entrance
// ends at 1000 ms.
constexpr std::chrono::milliseconds kEntranceStep{500};

// Slow start, full speed at the end: 0 gives 0, 1 gives 1 and 0.5 gives 1 - cos(45°), about 0.29.
// The callers pass values from 0 up to but not including 1.
float ease_in_sine(float t) { return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f); }

// The handles are captured by value because the click comes long after this function's references
// are gone. The text is read at the click: `clear_message_text` hands over what was typed and the
// result goes straight into the send.
ClickHandler send_handler(const MessageTextArea& text_area, const dore::Entity<AIChatWindowState>& state,
                          const dore::Entity<app::AppState>& app_state) {
  return [text_area, state, app_state](dore::Window&, dore::App& app) {
    send_message_from_input(app, clear_message_text(text_area), state, app_state);
  };
}

dore::Div top_actions_row(const theme::Theme& theme, const dore::Entity<AIChatWindowState>& state, dore::App& app) {
  const AIChatWindowState& s = state.read(app);
  const xmodels::Conversation& conversation = s.conversation.read(app);
  // Flag and id are copied into locals so that the toggle's handler holds plain values and no
  // reference into the app's state.
  const bool is_temporary = conversation.is_temporary;
  const std::int64_t id = conversation.id;
  auto models = s.models();
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_rems(st, 0.5f);
  });
  return std::move(row)
      .child(layout_toggle(theme, state, app))
      .child(temporary_toggle(theme, is_temporary,
                              [models, id, is_temporary](dore::Window&, dore::App& app) {
                                // The handler passes the flag as it stood when this row was built,
                                // not its negation.
                                xmodels::conversation::update_conversation_is_temporary(app, models, id, is_temporary);
                              }))
      .child(attachment_row(theme, state, app));
}

dore::Div actions_row(const theme::Theme& theme, const dore::Entity<AIChatWindowState>& state,
                      const dore::Entity<app::AppState>& app_state, const MessageTextArea& text_area,
                      dore::Window& window, dore::App& app) {
  const AIChatWindowState& s = state.read(app);
  const xmodels::Conversation& conversation = s.conversation.read(app);
  // A reference into the app's state, used just while the row is being built; what the handlers
  // need from a thread is copied below.
  const auto& threads = conversation.thread_vec_entity.read(app).items;
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    st.flex_wrap = dore::FlexWrap::Wrap;
    xstyle::gap_rems(st, 0.5f);
  });
  // The model, reasoning and settings controls act on one thread, so they appear just for a
  // conversation with a non-zero id and exactly one thread. With id 0, no thread or several
  // threads the row holds the prompt menu and the web search toggle alone. The size check also
  // guards the `threads[0]` below.
  if (conversation.id != 0 && threads.size() == 1) {
    dore::Entity<xmodels::Thread> thread_entity = threads[0];
    const xmodels::Thread& thread = thread_entity.read(app);
    const std::int64_t thread_id = thread.id;
    // Provider and model id are both optional; an unset one is logged as an empty string rather
    // than dereferenced.
    XLOG_DEBUG(
        "vantrel_ai_chat::ai_chat_window::xcomponents::conversation_input_section::xcomponents::"
        "provider_model_select",
        "provider_id={:?}, model_id={:?}",
        thread.settings.provider_id ? thread.settings.provider_id->view() : std::string_view(),
        thread.settings.model_id ? thread.settings.model_id->view() : std::string_view());
    // Worked out anew for each build from the thread's current provider and model, so picking
    // another model changes the reasoning toggle the next time the row is built.
    bool supported = is_reasoning_supported(app, app_state, thread.settings.provider_id, thread.settings.model_id);
    row = std::move(row)
              .child(model_picker(
                  theme, dore::ElementId::name(dore::SharedString::from_static("ThreadModelPicker")),
                  thread.settings.provider_id, thread.settings.model_id, app_state,
                  [state, thread_id](dore::App& app, vara::SharedString p, vara::SharedString m) {
                    pick_thread_model(app, state, thread_id, std::move(p), std::move(m));
                  },
                  window, app))
              .child(reasoning_toggle(theme, supported, thread.settings.reasoning_effort,
                                      [thread_entity](dore::Window&, dore::App& app) {
                                        cycle_thread_reasoning_effort(app, thread_entity);
                                      }))
              .child(thread_settings_button(state, app_state, thread_id));
  }
  // From here on the controls belong to the conversation, not to a thread, and are added whatever
  // the number of threads. As above, the toggle's handler gets the value that was current when the
  // row was built.
  const bool web_search = conversation.is_web_search_enabled;
  const std::int64_t id = conversation.id;
  auto models = s.models();
  return std::move(row)
      .child(quick_prompt_menu(app_state.read(app).prompt_vec_entity, text_area))
      .child(web_search_toggle(theme, web_search, [models, id, web_search](dore::Window&, dore::App& app) {
        xmodels::conversation::update_conversation_is_web_search_enabled(app, models, id, web_search);
      }));
}

// The card of the vertical layout at one frame of its entrance.
dore::AnyElement input_section(const theme::Theme& theme, const EntranceFrame& frame, const MessageTextArea& text_area,
                               const dore::Entity<AIChatWindowState>& state,
                               const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  // The same `input_height` sets the bottom inset of the thread area in `conversation_section`.
  // The two must agree, or the input would cover the end of the list or leave a gap above itself.
  const float h = input_height(state.read(app));
  dore::Hsla border = theme.border_color();
  // The factor scales the theme's own alpha instead of replacing it: a border of alpha 0.8 at
  // factor 0.5 is drawn at 0.4. This fades the local copy that becomes the divider; the card's own
  // frame below keeps the full theme colour.
  border.a *= std::clamp(frame.border_alpha, 0.0f, 1.0f);

  dore::Div bottom_row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    st.justify_content = dore::AlignContent::SpaceBetween;
    xstyle::gap_rems(st, 1.0f);
  });
  bottom_row = std::move(bottom_row)
                   .child(actions_row(theme, state, app_state, text_area, window, app))
                   .child(send_button(theme, send_handler(text_area, state, app_state)));
  dore::Div card = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::rounded(st, dore::FixedLength::pixels(8));
    xstyle::border_all(st, theme.border_color());
    xstyle::padding_rems(st, 0.75f, 0.75f);
    xstyle::gap_rems(st, 0.75f);
    st.box_shadow = std::vector<dore::BoxShadow>{
        dore::BoxShadow{dore::Pixels{3}, dore::Hsla{0, 0, 0, 0.1f}, false, {dore::Pixels{0}, dore::Pixels{1}}, {}}};
  });
  // The text area gets the row limit `kMaxInputRows` here because the card's height is set by the
  // state. The side panel passes no limit, as its text box grows with the panel.
  card = std::move(card)
             .child(top_actions_row(theme, state, app))
             .child(message_text_area(text_area, state, kMaxInputRows, false, window, app))
             .child(std::move(bottom_row));
  // The input takes the keyboard when it is shown.
  focus_on_first_frame(text_area, dore::ElementId::name(dore::SharedString::from_static("InputSection")), window, app);
  // Full width bounded by the animated maximum: on a page narrower than that maximum the column
  // just fills the page, and the widening from 32 to 48 rems shows only as far as there is room.
  dore::Div column = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::width_full(st);
    st.max_size.width = dore::Length::rems(frame.max_width_rems);
    st.size.height = dore::Length::pixels(h);
    xstyle::padding_px(st, 0, xstyle::kHorizontalSpacing);
  });
  // Spans the page from `frame.top` down to the bottom edge, so it shrinks as the top slides down.
  // Its background covers the threads behind it, and the fading divider is its top border.
  dore::Div outer = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::absolute(st, frame.top, 0, 0, 0);
    st.background = dore::Background{theme.background_color()};
    xstyle::border(st, border, 1, 0, 0, 0);
  });
  // During the slide this box lies over part of the thread list, hence `block_mouse`.
  return dore::into_any_element(
      std::move(outer).id("InputSection").block_mouse().child(std::move(column).child(std::move(card))));
}

}  // namespace

// A pure function of its arguments: both end positions are worked out from the current state and
// viewport, so a resize during the entrance moves the path with it. With a middle of 300, a bottom
// of 700 and 250 ms elapsed, the eased value is about 0.29, which gives a top of about 417 and a
// maximum width of about 36.7 rems.
EntranceFrame entrance_frame(const AIChatWindowState& state, float viewport_height, std::chrono::milliseconds elapsed) {
  const float middle = entrance_middle_top(state, viewport_height);
  const float bottom = entrance_bottom_top(state, viewport_height);
  if (elapsed < kEntranceStep) {
    // Both counts are integers; without the casts the division would give 0 for the whole phase
    // and the input would jump at its end.
    float t = ease_in_sine(static_cast<float>(elapsed.count()) / static_cast<float>(kEntranceStep.count()));
    return {middle + (bottom - middle) * t, 32.0f + 16.0f * t, 0.0f, false};
  }
  // At exactly 500 ms this branch takes over with an eased value of 0, so position and width
  // continue where the first phase was heading and the divider starts invisible.
  if (elapsed < 2 * kEntranceStep) {
    float t =
        ease_in_sine(static_cast<float>((elapsed - kEntranceStep).count()) / static_cast<float>(kEntranceStep.count()));
    return {bottom, 48.0f, t, false};
  }
  // `done` is set from 1000 ms on, which ends the frame requests in `conversation_section`.
  return {bottom, 48.0f, 1.0f, true};
}

// The thread area goes into `root` before the input layer, so the input is drawn on top. The
// horizontal layout returns before the entrance's state is touched.
dore::AnyElement conversation_section(dore::Div root, const MessageTextArea& text_area,
                                      const dore::Entity<AIChatWindowState>& state,
                                      const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                      dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const AIChatWindowState& s = state.read(app);
  const bool vertical = s.conversation_section_layout_entity.read(app) == ConversationSectionLayout::Vertical;
  const bool is_temporary = s.conversation.read(app).is_temporary;
  const float h = input_height(s);

  // Equal to the maximum width with which the entrance begins.
  root.style().min_size.width = dore::Length::rems(32);
  // In the vertical layout the area ends one input height above the page's bottom, so the last
  // messages are not hidden once the input has settled there.
  dore::Div thread_area = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::absolute(st, 0, 0, vertical ? h : 0.0f, 0);
  });
  // The notice is the column's first child and takes its own height; the threads below get what
  // remains.
  if (is_temporary) {
    dore::Div notice = xstyle::styled([&](dore::StyleRefinement& st) {
      xstyle::row(st);
      xstyle::centred(st);
      xstyle::width_full(st);
      xstyle::border(st, theme.border_color(), 0, 0, 1, 0);
      st.background = dore::Background{theme.muted_scale().solid.step(3)};
      xstyle::padding_rems(st, 0.5f, 0.5f);
    });
    thread_area = std::move(thread_area)
                      .child(std::move(notice).child(
                          dore::Span(dore::SharedString::from_static("Temporary conversation will not be saved."))));
  }
  // A flex item does not shrink below its content by default. The minimum height of 0 lets a long
  // list stay within the remaining height instead of pushing past it.
  dore::Div threads = xstyle::styled([](dore::StyleRefinement& st) {
    st.flex_grow = 1.0f;
    st.position = dore::Position::Relative;
    st.min_size.height = dore::Length::pixels(0);
    xstyle::width_full(st);
  });
  thread_area = std::move(thread_area)
                    .child(std::move(threads).child(thread_list_section(text_area, state, app_state, window, app)));
  root = std::move(root).id("ConversationSection").child(std::move(thread_area));
  if (!vertical) return dore::into_any_element(std::move(root));

  // The input layer: the entrance's start time lives while the input is drawn.
  dore::ElementId input_id = dore::ElementId::name(dore::SharedString::from_static("ConversationInputSection"));
  // The stored value is a shared pointer, so this local copy and the one kept in element state
  // point to the same optional. Setting the start time through the copy therefore lasts into the
  // next frame; a plain optional would be set on the copy alone.
  Entrance entrance = element_state<Entrance>(
      window, state_key(input_id, "renderer"),
      [](const dore::UniqueElementId&) { return std::make_shared<std::optional<scheduler::Instant>>(); });
  const scheduler::Instant now = app.background_executor().now();
  // Set on the first frame alone, which then has 0 ms elapsed and shows the input in the middle at
  // 32 rems.
  if (!*entrance) *entrance = now;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - **entrance);
  EntranceFrame frame = entrance_frame(s, window.viewport_size().height.value, elapsed);
  // Each frame asks for the next until the entrance is over. Without this the input would stand
  // still until something else caused a redraw.
  if (!frame.done) window.request_animation_frame();

  dore::Div input_layer = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::absolute_fill(st);
    xstyle::width_full(st);
  });
  input_layer = std::move(input_layer)
                    .element_id(input_id)
                    .key_context("ConversationInput")
                    .on_action<conversation_input::Send>(
                        [text_area, state, app_state](const conversation_input::Send&, dore::Window& window, dore::App& app) {
                          // Checked before `clear_message_text`, since that call takes the text
                          // out of the input: when the check fails, what was typed stays where it
                          // is.
                          if (!enter_sends_from(text_area, window, app)) return;
                          send_message_from_input(app, clear_message_text(text_area), state, app_state);
                        })
                    .child(input_section(theme, frame, text_area, state, app_state, window, app));
  return dore::into_any_element(std::move(root).child(std::move(input_layer)));
}

// Reuses the two control rows of the card, here stacked above the text box. There is no entrance
// state, no frame request and no call that focuses the input.
dore::AnyElement vertical_conversation_input_section(const MessageTextArea& text_area,
                                                     const dore::Entity<AIChatWindowState>& state,
                                                     const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                                     dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  dore::Div controls = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::padding_rems(st, 0.75f, 0.75f);
    xstyle::gap_rems(st, 0.5f);
    xstyle::border(st, theme.border_color(), 0, 0, 1, 0);
  });
  controls = std::move(controls)
                 .child(top_actions_row(theme, state, app))
                 .child(actions_row(theme, state, app_state, text_area, window, app));
  // Takes the height the controls leave over. It is positioned relative so that the send button's
  // insets below count from this box.
  dore::Div text_box = xstyle::styled([](dore::StyleRefinement& st) {
    st.position = dore::Position::Relative;
    st.flex_grow = 1.0f;
    xstyle::width_full(st);
    xstyle::padding_rems(st, 0.75f, 0.75f);
  });
  // Taken out of the flow and pinned to the lower right corner, so the button uses up none of the
  // text area's height. It is added after the text area and thus lies over it.
  dore::Div send = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.position = dore::Position::Absolute;
    st.inset.right = dore::Length::rems(0.75f);
    st.inset.bottom = dore::Length::rems(0.75f);
  });
  text_box = std::move(text_box)
                 .child(message_text_area(text_area, state, std::nullopt, true, window, app))
                 .child(std::move(send).child(send_button(theme, send_handler(text_area, state, app_state))));
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::size_full(st);
  });
  // Same key context and same action as the floating input, so one key binding serves both
  // layouts.
  return dore::into_any_element(
      std::move(column)
          .id("VerticalConversationInputSection")
          .key_context("ConversationInput")
          .on_action<conversation_input::Send>(
              [text_area, state, app_state](const conversation_input::Send&, dore::Window& window, dore::App& app) {
                if (!enter_sends_from(text_area, window, app)) return;
                send_message_from_input(app, clear_message_text(text_area), state, app_state);
              })
          .child(std::move(controls))
          .child(std::move(text_box)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
