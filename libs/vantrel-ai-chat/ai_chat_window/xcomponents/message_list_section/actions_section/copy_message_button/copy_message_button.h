// The Copy button of a message (its action row, the bookmark list): an icon button whose click puts
// the message's Markdown on the clipboard as one plain-text entry, and nothing else. Without a
// Markdown (a message without content) it is disabled.
#pragma once

#include <optional>

#include "dore/app/app.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

// What the click does.
void copy_message(dore::App& app, const vara::SharedString& markdown);

vantrel_ui::button::Button copy_message_button(vantrel_ui::button::Button button,
                                               std::optional<vara::SharedString> markdown);

}  // namespace vantrel_ai_chat::ai_chat_window
