// AIChatTitleBar: the top row of the chat window, inside the kit's TitleBar (drag area and window
// buttons). At its start: toggle the sidebar, a new conversation, the title "Vantrel AI Chat". At
// its end: for an open conversation, delete it and add a thread (disabled at three); on the
// new-conversation page, a thread that turns the draft into a conversation of two threads; always,
// the bookmarks (disabled when there are none), light or dark, and the settings.
//
// It keeps no state: every frame reads which buttons to show from the window's entities, and the
// ids and models its buttons act on are those of the frame they were drawn in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "dore/app/app.h"
#include "title-bar/title_bar/title_bar.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ui/components/sidebar_animator/sidebar_animator.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {

// What the end of the row shows this frame.
struct TitleBarEnd {
  enum class NewThread : std::uint8_t { Hidden, AddToConversation, FromDraft };
  // The conversation on screen, when one is open (its id is not 0).
  std::optional<std::int64_t> open_conversation_id;
  NewThread new_thread = NewThread::Hidden;
  bool new_thread_disabled = false;
  std::size_t bookmark_count = 0;
  // The light/dark switch: `Moon` and "Light mode" when the effective mode is dark.
  bool is_dark = false;
};

TitleBarEnd title_bar_end(const vid_irid::AIChatWindowState& state, const app::AppState& app_state,
                          const dore::App& app);

// The provider and model of a thread added from the title bar: the first enabled model of the
// provider-model list; none when no model is enabled.
struct NewThreadModel {
  std::optional<vara::SharedString> provider_id;
  std::optional<vara::SharedString> model_id;
};
NewThreadModel new_thread_model(const app::AppState& app_state, const dore::App& app);

// The new-conversation page's "New thread": a conversation of two threads from the draft, shown
// once stored; the draft's settings but its provider and model are reset then. A failure shows
// "Unable to create conversation" and keeps the draft and the page.
void create_conversation_thread(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                vara::SourceLocation at = vara::SourceLocation::current());

// The light/dark switch.
void change_binary_app_theme_mode(dore::App& app, const app::AppState& app_state);

title_bar::TitleBar ai_chat_title_bar(const vantrel_ui::sidebar_animator::SidebarAnimatorRendererEntity& sidebar,
                                      const dore::Entity<vid_irid::AIChatWindowState>& state,
                                      const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                      dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
