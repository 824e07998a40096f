// The controls of both message inputs' rows, drawn with the chat window's plain buttons until
// the UI kit's buttons, icons, model picker and search menu are in: the send button, the layout,
// temporary and web-search toggles, the reasoning-effort button, the attachment row with its
// chips, and two drop-down lists, the model picker and the quick prompt menu. Each control only
// draws and calls the operation it is given or the chat window's own (attach_files,
// remove_attachment, replace_message_text); the states they change live elsewhere.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ai/provider/provider_model.h"
#include "dore/div/div.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat::ai_chat_window {

using ClickHandler = std::function<void(dore::Window&, dore::App&)>;

dore::AnyElement send_button(const theme::Theme& theme, ClickHandler on_click);
dore::AnyElement layout_toggle(const theme::Theme& theme, const dore::Entity<vid_irid::AIChatWindowState>& state,
                               dore::App& app);
dore::AnyElement temporary_toggle(const theme::Theme& theme, bool is_temporary, ClickHandler on_click);
dore::AnyElement web_search_toggle(const theme::Theme& theme, bool is_enabled, ClickHandler on_click);
dore::AnyElement reasoning_toggle(const theme::Theme& theme, bool supported, std::optional<xdb::ReasoningEffort> effort,
                                  ClickHandler on_click);

// The plus button and one chip per attachment of the draft.
dore::Div attachment_row(const theme::Theme& theme, const dore::Entity<vid_irid::AIChatWindowState>& state,
                         dore::App& app);

// The kit's model picker over the application's provider models, the current one selected;
// `pick(provider id, model id)`.
using PickModel = std::function<void(dore::App&, vara::SharedString, vara::SharedString)>;
dore::AnyElement model_picker(const theme::Theme& theme, dore::ElementId id,
                              const std::optional<vara::SharedString>& provider_id,
                              const std::optional<vara::SharedString>& model_id,
                              const dore::Entity<app::AppState>& app_state, PickModel pick, dore::Window& window,
                              dore::App& app);

// The Bolt button ("Quick prompt") that opens the quick prompt search menu over `prompts`; a pick
// puts the prompt's content in place of the message text.
dore::AnyElement quick_prompt_menu(xmodels::VecHandle<xdb::Prompt> prompts, const MessageTextArea& text_area);

}  // namespace vantrel_ai_chat::ai_chat_window
