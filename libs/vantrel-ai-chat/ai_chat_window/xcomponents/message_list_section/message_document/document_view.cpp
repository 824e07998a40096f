/*
 * Wraps a message document in a selectable rich text element that may show only local media from
 * the given folder.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/document_view.h"

#include <utility>

#include "vantrel-ui/components/rich_text/rich_text.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::AnyElement document_view(const MessageDocument& document, const std::filesystem::path& files_dir) {
  // The renderer is passed downgraded, so the document has to keep it alive while the element is
  // in use.
  return dore::into_any_element(vantrel_ui::rich_text::RichText::create("RichText")
                                    .renderer(document.renderer.downgrade())
                                    .markdown(*document.markdown)
                                    .selectable(true)
                                    .files_dir(files_dir)
                                    .local_media_only());
}

}  // namespace vantrel_ai_chat::ai_chat_window
