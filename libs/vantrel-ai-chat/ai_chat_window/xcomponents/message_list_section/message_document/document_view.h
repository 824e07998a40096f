// A message document drawn through the application's rich text (Velmor UI or Brennet, read from
// the Theme at each frame), selectable, over the document's own renderer. Its media are the files
// folder's only (MediaOpener::local_only): images as cards 200 to 400 px wide that open on a double
// click (an image the user attached as a file card with a thumbnail), a model's videos in a player
// (a video the user attached draws nothing of its own) and PDF files as a card with their name. A
// refused image shows its alternative text, or its title, instead; a refused video its title, a
// refused file its name.
#pragma once

#include <filesystem>

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

namespace vantrel_ai_chat::ai_chat_window {

// `document.markdown` must be present.
dore::AnyElement document_view(const MessageDocument& document, const std::filesystem::path& files_dir);

}  // namespace vantrel_ai_chat::ai_chat_window
