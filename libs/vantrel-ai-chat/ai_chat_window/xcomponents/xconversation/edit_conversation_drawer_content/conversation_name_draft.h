// Renaming a stored conversation: the drawer's draft name and its Save. The draft starts as the
// preview's name (none when the conversation has no name or no preview) and follows the "Name"
// field; an emptied field is an empty name, not none. Save with no draft (an unnamed
// conversation, the field never changed) writes nothing; otherwise the preview and the
// conversation on screen (when it is this one) take the name at once, exactly as typed, and the
// row's name is stored in the background, its `updated_at` untouched, so the conversation keeps
// its place in the sidebar.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

struct ConversationNameDraft {
  std::optional<vara::SharedString> name;
};
// Shared by the drawer's closures; main thread only.
using SharedNameDraft = std::shared_ptr<ConversationNameDraft>;

SharedNameDraft open_conversation_name_draft(const dore::App& app, const vid_irid::AIChatWindowState& state,
                                             std::int64_t conversation_id);

// The "Name" field's change callback: the draft becomes the field's whole text. A change that
// leaves the text as the draft shows it (an unnamed draft shows empty) keeps the draft.
void edit_conversation_name_on_change(const SharedNameDraft& draft, std::string_view text);

void save_conversation_name(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                            std::int64_t conversation_id, const ConversationNameDraft& draft,
                            vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
