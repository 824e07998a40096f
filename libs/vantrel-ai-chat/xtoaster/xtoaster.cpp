/*
 * Builds a toast entity, sets its text, icon and missing time-out, and then hands it to the
 * toaster. The functions with fixed texts hold nothing but their wording and go through
 * show_toast, so a change made there reaches each of them.
 */
#include "vantrel-ai-chat/xtoaster/xtoaster.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::xtoaster {

void show_toast(std::string_view message, const Toaster& toaster, dore::App& app) {
  XLOG_DEBUG("vantrel_ai_chat::xtoaster", "toast: {}", message);
  auto toast = vantrel_ui::new_toast(app);
  // The fields are set before add_toast, because the handle is moved away there and can't be used
  // afterwards.
  app.update(toast, [&](vantrel_ui::Toast& t, dore::Context<vantrel_ui::Toast>&) {
    t.content = vara::SharedString(message);
    t.timeout = std::nullopt;
    t.icon = vara::SharedString("x");
  });
  vantrel_ui::add_toast(app, toaster, std::move(toast));
}

void show_select_model_toast(const Toaster& toaster, dore::App& app) {
  show_toast("Please select a model", toaster, app);
}
void show_enter_message_toast(const Toaster& toaster, dore::App& app) {
  show_toast("Please enter a message", toaster, app);
}
void show_message_not_found_toast(const Toaster& toaster, dore::App& app) {
  show_toast("Message not found", toaster, app);
}
void show_user_message_not_found_toast(const Toaster& toaster, dore::App& app) {
  show_toast("User message not found", toaster, app);
}
void show_create_conversation_toast(const Toaster& toaster, dore::App& app) {
  show_toast("Unable to create conversation", toaster, app);
}

}  // namespace vantrel_ai_chat::xtoaster
