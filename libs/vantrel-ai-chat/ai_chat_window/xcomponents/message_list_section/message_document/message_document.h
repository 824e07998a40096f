// The documents that a thread's message rows draw: for each message, its Markdown (`content_md`
// of its content and role) and a rich-text renderer holding that Markdown converted to markup.
// A document is converted when first asked for and again only after its message entity notified
// and its Markdown differs, so a frame without a change converts nothing, a change that leaves the
// Markdown as it was converts nothing, and a streaming reply converts at most once per frame
// however many deltas arrived. Documents are kept by message id beyond the list's visible
// range, up to a bound; the least recently drawn one goes first. A message without content has no
// Markdown and leaves its renderer as it was. Main thread.
//
// A message first shown with a long Markdown text (kPoolConversionBytes or more) is converted on
// the pool, so that its parse and its layout fall in different frames: until the markup is there
// the document has no Markdown (the row draws its bubble without text, as for a reply awaiting its
// first delta) and says it is converting, and its row asks for frames until the markup is taken.
// Later changes of a shown message (a streamed reply) are converted in the frame while the text is
// short; from kPoolUpdateBytes on they go to the pool too, one at a time: the row draws the text
// shown until the new markup lands, and the latest text that came meanwhile goes next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "dore/app/app.h"
#include "headless/components/rich_text/xmarkdown/markdown_stream.h"
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::size_t kMessageDocumentCapacity = 512;
inline constexpr std::size_t kMarkdownMarkupsCapacity = 8;
inline constexpr std::size_t kPoolConversionBytes = 256 * 1024;
inline constexpr std::size_t kPoolUpdateBytes = 32 * 1024;

// The markup of the Markdown texts converted last, shared by the documents of every thread of a
// window: a message sent to several threads at once shows the same text in each, and is
// converted once. The markup is never changed in place, so renderers share it. A text that grows
// from one converted before (a reply being written) is converted from its last open block on,
// keeping the blocks before it (headless::rich_text::MarkdownStream), in the frame or on the pool.
class MarkdownMarkups {
 public:
  explicit MarkdownMarkups(std::size_t capacity = kMarkdownMarkupsCapacity)
      : state_(std::make_shared<State>(capacity)) {}

  // The markup of `markdown`, converted unless one of the last texts converted was the same.
  std::shared_ptr<const headless::rich_text::RichTextMarkups> markups(const vara::SharedString& markdown);
  // The same if it is there; otherwise none, and `markdown` is converted on the pool (once however
  // often it is asked for meanwhile): it is there once the pool's work has landed.
  std::shared_ptr<const headless::rich_text::RichTextMarkups> markups_from_pool(const vara::SharedString& markdown,
                                                                                dore::App& app);
  // How many texts were converted (on the pool or not).
  std::uint64_t conversions() const { return state_->conversions; }

 private:
  struct Converted {
    vara::SharedString markdown;
    std::shared_ptr<const headless::rich_text::RichTextMarkups> markups;
  };
  // Shared with the conversions on the pool, which may land after this value is gone.
  struct State {
    explicit State(std::size_t capacity) : capacity(capacity) {}
    std::shared_ptr<const headless::rich_text::RichTextMarkups> recent_markups(std::string_view markdown);
    void add(vara::SharedString markdown, std::shared_ptr<const headless::rich_text::RichTextMarkups> markups);
    // The stream that `markdown` may continue furthest (MarkdownStream::may_continue), taken out of
    // the list (or a new one), and given back once it has converted.
    std::shared_ptr<headless::rich_text::MarkdownStream> take_stream(std::string_view markdown);
    void give_back(std::shared_ptr<headless::rich_text::MarkdownStream> stream);

    std::size_t capacity;
    std::list<Converted> recent;               // most recently asked first
    std::list<vara::SharedString> converting;  // on the pool
    std::list<std::shared_ptr<headless::rich_text::MarkdownStream>> streams;  // most recently used first
    std::uint64_t conversions = 0;
  };
  static scheduler::Task<void> convert_on_pool(dore::AsyncApp cx, std::weak_ptr<State> state,
                                               std::shared_ptr<headless::rich_text::MarkdownStream> stream,
                                               vara::SharedString markdown);
  std::shared_ptr<State> state_;
};

struct MessageDocument {
  std::optional<vara::SharedString> markdown;
  dore::Entity<headless::rich_text::RichTextRenderer> renderer;
  bool converting = false;  // its new text's markup is being made on the pool
};

class MessageDocuments {
 public:
  explicit MessageDocuments(std::size_t capacity = kMessageDocumentCapacity) : capacity_(capacity) {}
  MessageDocuments(const MessageDocuments&) = delete;
  MessageDocuments& operator=(const MessageDocuments&) = delete;

  // The message's document as of its latest change. Asked for by the row being drawn, which draws
  // the renderer in the same frame: a renderer given new Markdown is not notified.
  MessageDocument document(const dore::Entity<xmodels::Message>& entity, dore::App& app);
  // The same, taking the markup from `shared` (which converts only a text it has not seen last).
  MessageDocument document(const dore::Entity<xmodels::Message>& entity, dore::App& app, MarkdownMarkups& shared);

  std::size_t size() const { return entries_.size(); }
  // How many times a new Markdown text was handed to a renderer since this value was created.
  std::uint64_t conversions() const { return conversions_; }

 private:
  struct Entry {
    dore::EntityId entity_id;
    std::shared_ptr<std::uint64_t> version;  // advanced by the message's observer
    std::uint64_t built_version = 0;
    std::optional<vara::SharedString> markdown;
    std::optional<vara::SharedString> converting;  // a text whose markup comes from the pool
    std::optional<vara::SharedString> next;        // a newer text, for the pool once that lands
    std::optional<dore::Entity<headless::rich_text::RichTextRenderer>> renderer;
    dore::Subscription subscription;
    std::list<std::int64_t>::iterator recent;
  };

  Entry& entry_for(const dore::Entity<xmodels::Message>& entity, std::int64_t id, dore::App& app);
  void evict_beyond_capacity();
  MessageDocument document_with(const dore::Entity<xmodels::Message>& entity, dore::App& app, MarkdownMarkups* shared);

  std::size_t capacity_;
  std::unordered_map<std::int64_t, Entry> entries_;
  std::list<std::int64_t> recent_;  // most recently drawn first
  std::uint64_t conversions_ = 0;
};

}  // namespace vantrel_ai_chat::ai_chat_window
