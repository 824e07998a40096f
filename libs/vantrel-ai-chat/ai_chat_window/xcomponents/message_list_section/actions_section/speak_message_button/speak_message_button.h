// The speak button of a message's action row: the Volume icon, the tooltip "Speak", disabled while
// the message has no text or is being generated. A click reads the text aloud (speak_message) on
// the async runtime; a failure is shown as a toast with the error's text. The button keeps no
// state: it cannot stop a speech, and each click starts one of its own.
#pragma once

#include <optional>

#include "dore/app/app.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

// `button` is the row's shared compact icon button.
vantrel_ui::button::Button speak_message_button(vantrel_ui::button::Button button,
                                                std::optional<vara::SharedString> markdown, bool is_loading,
                                                app::ProviderEntity speech_provider, xtoaster::Toaster toaster);

// The program's playback: the system's temporary folder, the runtime's blocking pool and the
// default sound output.
SpeechPlayback default_speech_playback(dore::App& app);

// The click: without text nothing happens; otherwise the provider's value is copied and the
// speech started, with a continuation on the main thread that shows a failure on `toaster`.
void speak_message_click(const std::optional<vara::SharedString>& markdown, const app::ProviderEntity& speech_provider,
                         const xtoaster::Toaster& toaster, SpeechPlayback playback, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
