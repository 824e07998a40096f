#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

#include <string_view>
#include <utility>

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

MessageDocument MessageDocuments::document(const dore::Entity<Message>& entity, dore::App& app) {
  const Message& message = entity.read(app);
  Entry& entry = entry_for(entity, message.id, app);
  if (!entry.renderer) entry.renderer = RichTextRenderer::create(app);
  if (entry.built_version != *entry.version) {
    entry.built_version = *entry.version;
    const bool is_assistant = message.role == xdb::Role::Assistant;
    if (message.content) {
      entry.markdown = vid_irid::content_md(is_assistant, *message.content);
      ++conversions_;
      vara::SharedString markdown = *entry.markdown;
      app.update(*entry.renderer, [&](RichTextRenderer& renderer, dore::Context<RichTextRenderer>& cx) {
        renderer.set_markdown(markdown);
        cx.notify();
      });
    } else {
      entry.markdown.reset();
    }
    XLOG_DEBUG(is_assistant ? kAssistantTarget : kUserTarget, "markdown={:?}",
               entry.markdown ? entry.markdown->view() : std::string_view());
  }
  return MessageDocument{entry.markdown, *entry.renderer};
}

}  // namespace vantrel_ai_chat::ai_chat_window
