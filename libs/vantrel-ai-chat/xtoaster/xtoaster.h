// show_toast: the one way the chat engine reports a failed user action. The toast shows the text,
// has no time-out (the user dismisses it) and the tabler icon "x". An error is shown by its own
// message, without its causes.
#pragma once

#include <string_view>

#include "dore/app/app.h"
#include "vantrel-ui/toast/toast.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xtoaster {

using Toaster = dore::Entity<vantrel_ui::Toaster>;

void show_toast(std::string_view message, const Toaster& toaster, dore::App& app);
inline void show_toast(const vara::Error& error, const Toaster& toaster, dore::App& app) {
  show_toast(error.message(), toaster, app);
}

// The engine's fixed texts.
void show_select_model_toast(const Toaster& toaster, dore::App& app);            // "Please select a model"
void show_enter_message_toast(const Toaster& toaster, dore::App& app);           // "Please enter a message"
void show_message_not_found_toast(const Toaster& toaster, dore::App& app);       // "Message not found"
void show_user_message_not_found_toast(const Toaster& toaster, dore::App& app);  // "User message not found"
void show_create_conversation_toast(const Toaster& toaster, dore::App& app);     // "Unable to create conversation"

}  // namespace vantrel_ai_chat::xtoaster
