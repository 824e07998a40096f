// The edit drawer of a message: opened by the row's Edit button, it lists the message's parts as
// they stood when it opened (a text content as one text part), each text part in a text area of its
// own, attached files as a small preview (images only), links as their address. Save writes the
// texts back: one text part alone becomes a text content again, anything else a parts content with
// the other parts unchanged. The message entity changes at once, its row in the background; the
// status stays as it was and no reply is regenerated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ui/components/button/button.h"
#include "xcontent/content/content.h"

namespace vantrel_ai_chat::ai_chat_window {

// The parts the drawer edits: none without content, one text part for a text content.
std::vector<xcontent::Part> edit_parts_snapshot(const std::optional<xcontent::Content>& content);

// The content that Save stores: `texts` holds the edited text of each text part by its index.
xcontent::Content edited_content(const std::vector<xcontent::Part>& parts,
                                 const std::map<std::size_t, std::string>& texts);

// Save: false (nothing changes) when the conversation on screen no longer holds the message.
bool save_message_edit(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                       std::int64_t message_id, const std::vector<xcontent::Part>& parts,
                       const std::map<std::size_t, std::string>& texts);

// The Edit button as the drawer's trigger.
dore::AnyElement edit_message_drawer(vantrel_ui::button::Button trigger,
                                     const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                                     std::int64_t message_id, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
