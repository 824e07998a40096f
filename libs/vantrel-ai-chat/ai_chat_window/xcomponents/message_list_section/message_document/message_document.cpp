#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

#include <string_view>
#include <utility>

#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "vantrel-ai-chat/vid_irid/content/content_md.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::rich_text::RichTextRenderer;
using xmodels::Message;

constexpr std::string_view kUserTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::user_message";
constexpr std::string_view kAssistantTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::assistant_message";

}  // namespace

MessageDocuments::Entry& MessageDocuments::entry_for(const dore::Entity<Message>& entity, std::int64_t id,
                                                     dore::App& app) {
  auto found = entries_.find(id);
  if (found != entries_.end() && found->second.entity_id == entity.entity_id()) {
    recent_.splice(recent_.begin(), recent_, found->second.recent);
    return found->second;
  }
  if (found != entries_.end()) {
    // The conversation was opened again: the id now belongs to a new entity.
    recent_.erase(found->second.recent);
    entries_.erase(found);
  }
  recent_.push_front(id);
  Entry& entry = entries_[id];
  entry.entity_id = entity.entity_id();
  entry.version = std::make_shared<std::uint64_t>(1);
  std::weak_ptr<std::uint64_t> version = entry.version;
  entry.subscription = app.observe(entity, [version](dore::Entity<Message>, dore::App&) {
    if (auto v = version.lock()) ++*v;
  });
  entry.recent = recent_.begin();
  evict_beyond_capacity();
  return entries_.at(id);
}

void MessageDocuments::evict_beyond_capacity() {
  while (entries_.size() > capacity_ && !recent_.empty()) {
    entries_.erase(recent_.back());
    recent_.pop_back();
  }
}

std::shared_ptr<const headless::rich_text::RichTextMarkups> MarkdownMarkups::markups(
    const vara::SharedString& markdown) {
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->markdown.view() != markdown.view()) continue;
    recent_.splice(recent_.begin(), recent_, it);
    return recent_.front().markups;
  }
  ++conversions_;
  recent_.push_front(Converted{markdown, std::make_shared<const headless::rich_text::RichTextMarkups>(
                                             headless::rich_text::markdown_to_rich_text(markdown.view()))});
  while (recent_.size() > capacity_) recent_.pop_back();
  return recent_.front().markups;
}

MessageDocument MessageDocuments::document(const dore::Entity<Message>& entity, dore::App& app) {
  return document_with(entity, app, nullptr);
}

MessageDocument MessageDocuments::document(const dore::Entity<Message>& entity, dore::App& app,
                                           MarkdownMarkups& shared) {
  return document_with(entity, app, &shared);
}

MessageDocument MessageDocuments::document_with(const dore::Entity<Message>& entity, dore::App& app,
                                                MarkdownMarkups* shared) {
  const Message& message = entity.read(app);
  Entry& entry = entry_for(entity, message.id, app);
  if (!entry.renderer) entry.renderer = RichTextRenderer::create(app);
  if (entry.built_version != *entry.version) {
    entry.built_version = *entry.version;
    const bool is_assistant = message.role == xdb::Role::Assistant;
    if (message.content) {
      vara::SharedString markdown = vid_irid::content_md(is_assistant, *message.content);
      // A change that leaves the Markdown as it was (the sent message's content written back
      // once its attachments and links are in) keeps the renderer's markup.
      if (!entry.markdown || entry.markdown->view() != markdown.view()) {
        ++conversions_;
        // No notification: the row asking is being drawn and draws the renderer after this, in the
        // same frame. A notification from inside the frame would only draw the window once more.
        app.update(*entry.renderer, [&](RichTextRenderer& renderer, dore::Context<RichTextRenderer>&) {
          if (shared) {
            renderer.set_content(markdown, shared->markups(markdown));
          } else {
            renderer.set_markdown(markdown);
          }
        });
      }
      entry.markdown = std::move(markdown);
    } else {
      entry.markdown.reset();
    }
    XLOG_DEBUG(is_assistant ? kAssistantTarget : kUserTarget, "markdown={:?}",
               entry.markdown ? entry.markdown->view() : std::string_view());
  }
  return MessageDocument{entry.markdown, *entry.renderer};
}

}  // namespace vantrel_ai_chat::ai_chat_window
