#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

#include <string_view>
#include <utility>

#include "vantrel-ai-chat/vid_irid/content/content_md.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::rich_text::RichTextMarkups;
using headless::rich_text::RichTextRenderer;
using xmodels::Message;

using headless::rich_text::MarkdownStream;

// On the pool: the parse and the markup read only the text and the stream, which is the task's
// until it lands.
scheduler::Task<std::shared_ptr<const RichTextMarkups>> convert(std::shared_ptr<MarkdownStream> stream,
                                                                vara::SharedString markdown) {
  co_return std::make_shared<const RichTextMarkups>(stream->convert(markdown));
}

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

std::shared_ptr<const RichTextMarkups> MarkdownMarkups::State::recent_markups(std::string_view markdown) {
  for (auto it = recent.begin(); it != recent.end(); ++it) {
    if (it->markdown.view() != markdown) continue;
    recent.splice(recent.begin(), recent, it);
    return recent.front().markups;
  }
  return nullptr;
}

void MarkdownMarkups::State::add(vara::SharedString markdown, std::shared_ptr<const RichTextMarkups> markups) {
  recent.push_front(Converted{std::move(markdown), std::move(markups)});
  while (recent.size() > capacity) recent.pop_back();
}

std::shared_ptr<MarkdownStream> MarkdownMarkups::State::take_stream(std::string_view markdown) {
  auto best = streams.end();
  for (auto it = streams.begin(); it != streams.end(); ++it) {
    if ((best == streams.end() || (*it)->kept_bytes() > (*best)->kept_bytes()) && (*it)->may_continue(markdown)) {
      best = it;
    }
  }
  if (best == streams.end()) return std::make_shared<MarkdownStream>();
  std::shared_ptr<MarkdownStream> stream = std::move(*best);
  streams.erase(best);
  return stream;
}

void MarkdownMarkups::State::give_back(std::shared_ptr<MarkdownStream> stream) {
  streams.push_front(std::move(stream));
  while (streams.size() > capacity) streams.pop_back();
}

std::shared_ptr<const RichTextMarkups> MarkdownMarkups::markups(const vara::SharedString& markdown) {
  if (auto found = state_->recent_markups(markdown.view())) return found;
  ++state_->conversions;
  std::shared_ptr<MarkdownStream> stream = state_->take_stream(markdown.view());
  state_->add(markdown, std::make_shared<const RichTextMarkups>(stream->convert(markdown)));
  state_->give_back(std::move(stream));
  return state_->recent.front().markups;
}

std::shared_ptr<const RichTextMarkups> MarkdownMarkups::markups_from_pool(const vara::SharedString& markdown,
                                                                          dore::App& app) {
  if (auto found = state_->recent_markups(markdown.view())) return found;
  for (const vara::SharedString& converting : state_->converting) {
    if (converting.view() == markdown.view()) return nullptr;
  }
  ++state_->conversions;
  state_->converting.push_back(markdown);
  app.spawn([state = std::weak_ptr<State>(state_), stream = state_->take_stream(markdown.view()),
             markdown](dore::AsyncApp cx) { return convert_on_pool(std::move(cx), state, stream, markdown); })
      .detach();
  return nullptr;
}

scheduler::Task<void> MarkdownMarkups::convert_on_pool(dore::AsyncApp cx, std::weak_ptr<State> state,
                                                       std::shared_ptr<MarkdownStream> stream,
                                                       vara::SharedString markdown) {
  std::shared_ptr<const RichTextMarkups> markups =
      co_await cx.background_executor().spawn(convert(stream, markdown));
  // The rows waiting for it ask for frames until they take it.
  (void)cx.update([&](dore::App&) {
    if (auto shared = state.lock()) {
      shared->converting.remove_if([&](const vara::SharedString& s) { return s.view() == markdown.view(); });
      shared->add(markdown, std::move(markups));
      shared->give_back(std::move(stream));
    }
  });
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
      if (shared && !entry.markdown && markdown.size() >= kPoolConversionBytes) {
        // A long first text: its parse goes to the pool, its layout to a later frame. A text that
        // changed while its markup was on the pool is taken anew; the old one's is never shown.
        entry.converting = std::move(markdown);
        entry.next.reset();
      } else if (shared && entry.markdown && markdown.size() >= kPoolUpdateBytes &&
                 entry.markdown->view() != markdown.view()) {
        // A long shown text that changed (a streamed reply): the frame keeps drawing the text
        // shown while the new one is converted on the pool, one text at a time, the latest next.
        if (entry.converting) {
          entry.next = std::move(markdown);
        } else {
          entry.converting = std::move(markdown);
        }
      } else {
        entry.converting.reset();
        entry.next.reset();
        // A change that leaves the Markdown as it was (the sent message's content written back
        // once its attachments and links are in) keeps the renderer's markup.
        if (!entry.markdown || entry.markdown->view() != markdown.view()) {
          ++conversions_;
          // No notification: the row asking is being drawn and draws the renderer after this, in
          // the same frame. A notification from inside the frame would only draw the window once
          // more.
          app.update(*entry.renderer, [&](RichTextRenderer& renderer, dore::Context<RichTextRenderer>&) {
            if (shared) {
              renderer.set_content(markdown, shared->markups(markdown));
            } else {
              renderer.set_markdown(markdown);
            }
          });
        }
        entry.markdown = std::move(markdown);
      }
    } else {
      entry.markdown.reset();
      entry.converting.reset();
      entry.next.reset();
    }
    XLOG_DEBUG(is_assistant ? kAssistantTarget : kUserTarget, "markdown={:?}",
               entry.markdown ? entry.markdown->view() : std::string_view());
  }
  if (entry.converting && shared) {
    if (auto markups = shared->markups_from_pool(*entry.converting, app)) {
      ++conversions_;
      app.update(*entry.renderer, [&](RichTextRenderer& renderer, dore::Context<RichTextRenderer>&) {
        renderer.set_content(*entry.converting, std::move(markups));
      });
      entry.markdown = std::move(entry.converting);
      entry.converting = std::move(entry.next);
      entry.next.reset();
      if (entry.converting) shared->markups_from_pool(*entry.converting, app);
    }
  }
  return MessageDocument{entry.markdown, *entry.renderer, entry.converting.has_value()};
}

}  // namespace vantrel_ai_chat::ai_chat_window
