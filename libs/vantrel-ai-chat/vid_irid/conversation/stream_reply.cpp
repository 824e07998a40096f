#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"
#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vantrel-ai-chat/xai/response/response_content.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::vid_irid::conversation::send_language_model_message";

using Item = ai::language_model::LanguageModelResponseStream::Item;

// An item that adds nothing: empty text, or no parts (the last item of a reply often is).
bool is_empty(const Content& content) {
  if (const auto* text = content.as_text()) return text->text.empty();
  return content.as_parts()->empty();
}

// The items read ahead on the runtime and not yet taken by the main thread, in stream order.
struct Arrivals {
  std::mutex mutex;
  std::vector<Item> items;
  bool ended = false;  // nothing follows the items: the stream ended or its last item is an error
  scheduler::Waker waker;

  void put(std::optional<Item> item) {
    scheduler::Waker woken;
    {
      std::lock_guard lock(mutex);
      ended = !item || !*item;
      if (item) items.push_back(std::move(*item));
      woken = std::move(waker);
    }
    woken.wake();
  }
};

// What the main thread takes at once: every item that has arrived.
struct Batch {
  std::vector<Item> items;
  bool ended = false;
};

// Ready once an item has arrived or the stream has ended; yields all that arrived.
class TakeArrived {
 public:
  explicit TakeArrived(std::shared_ptr<Arrivals> arrivals) : arrivals_(std::move(arrivals)) {}

  bool poll_ready() {
    std::lock_guard lock(arrivals_->mutex);
    return ready_locked();
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(arrivals_->mutex);
    if (ready_locked()) return false;
    arrivals_->waker = std::move(waker);
    return true;
  }
  Batch poll_resume() {
    std::lock_guard lock(arrivals_->mutex);
    arrivals_->waker.reset();
    return Batch{std::exchange(arrivals_->items, {}), arrivals_->ended};
  }

 private:
  bool ready_locked() const { return !arrivals_->items.empty() || arrivals_->ended; }

  std::shared_ptr<Arrivals> arrivals_;
};

scheduler::Task<std::optional<Item>> next_item(std::shared_ptr<LiveReply> reply, Services services) {
  auto item = co_await reply->stream->next();
  if (item && *item) {
    co_await xai::compute_response_content(**item, services.http_client, services.files_dir, services.blocking());
    XLOG_DEBUG(kTarget, "response_next={}", ai::language_model::debug_text(**item));
  }
  co_return item;
}

// Queues the awaiting task again behind the main thread's other work. A reply whose next items
// have always arrived by the time the last ones are shown would otherwise go on without ever
// suspending, and the main loop would neither present a frame nor handle input until it ended.
struct GiveTheLoopATurn {
  bool poll_ready() { return false; }
  bool poll_suspend(scheduler::Waker waker) {
    waker.wake();
    return true;
  }
  void poll_resume() {}
};

// Reads the stream on the runtime, each item's media stored, without waiting for the main thread:
// a main thread busy drawing a frame finds every item that came meanwhile. Stops at the end or at
// the first error item; dropping it (a stopped generation) closes the stream.
scheduler::Task<void> read_ahead(std::shared_ptr<LiveReply> reply, Services services,
                                 std::shared_ptr<Arrivals> arrivals) {
  for (;;) {
    auto next = next_item(reply, services);
    auto item = co_await next;
    bool last = !item || !*item;
    arrivals->put(std::move(item));
    if (last) co_return;
  }
}

// The texts of consecutive items, joined before they reach the message, so that a batch of deltas
// is one change of the message however many it holds.
struct PendingText {
  bool any = false;
  std::string text;
  std::optional<SharedString> provider_message_id;
};

}  // namespace

scheduler::Task<vara::Result<std::shared_ptr<LiveReply>>> open_reply(ai::provider::Provider provider,
                                                                     ai::language_model::LanguageModelRequest request) {
  auto reply = std::make_shared<LiveReply>(LiveReply{std::move(provider), std::nullopt});
  auto stream = co_await ai::language_model::request_language_model(reply->provider, std::move(request));
  reply->stream.emplace(CO_TRY(std::move(stream)));
  co_return reply;
}

scheduler::Task<vara::Result<void>> stream_reply(std::shared_ptr<LiveReply> reply, dore::Entity<xmodels::Thread> thread,
                                                 std::int64_t message_id, StreamInto into, Services services,
                                                 dore::AsyncApp cx) {
  bool keeps_old_reply = into == StreamInto::OldReply;
  std::optional<SharedString> held_provider_message_id;
  auto writer = CO_TRY(ReplyRowWriter::start(cx, services, message_id));
  auto arrivals = std::make_shared<Arrivals>();
  auto reader = CO_TRY(spawn_runtime(cx, read_ahead(reply, services, arrivals)));
  vara::Result<void> streamed;  // the failure that ended the stream early
  for (bool ended = false; !ended && streamed;) {
    TakeArrived take(arrivals);
    Batch batch = co_await take;
    ended = batch.ended;

    // Every item that arrived, in order, in one update: the window draws them in one frame.
    auto applied = cx.update([&](dore::App& app) -> vara::Result<void> {
      auto message = find_message(app, thread, message_id);
      if (!message) {
        // Deleted meanwhile: what these items stored belongs to nothing.
        for (auto& item : batch.items)
          if (item && item->content) remove_content_files(app, services, *item->content);
        return {};
      }
      const auto& messages = thread.read(app).message_vec_entity;
      PendingText pending;
      auto append_pending = [&]() -> vara::Result<void> {
        if (!pending.any && !pending.provider_message_id) return {};
        std::optional<Content> delta;
        if (pending.any) delta = Content::text(pending.text);
        auto appended = xmodels::thread::append_message_content(app, messages, message_id, std::move(delta),
                                                                std::move(pending.provider_message_id));
        pending = PendingText{};
        return appended;
      };
      vara::Result<void> result;
      bool changed = false;
      for (auto& item : batch.items) {
        if (!item) {
          result = vara::Unexpected(std::move(item).error());
          break;
        }
        auto& response = *item;
        if (keeps_old_reply) {
          if (!response.content || is_empty(*response.content)) {
            if (response.provider_message_id) held_provider_message_id = std::move(response.provider_message_id);
            continue;
          }
          // The new reply begins: the old one goes.
          app.update(*message, [](xmodels::Message& m, dore::Context<xmodels::Message>&) { m.content.reset(); });
          if (!response.provider_message_id) response.provider_message_id = std::move(held_provider_message_id);
          keeps_old_reply = false;
        }
        changed = true;
        if (response.provider_message_id) pending.provider_message_id = std::move(response.provider_message_id);
        if (!response.content) continue;
        if (const auto* text = response.content->as_text()) {
          pending.any = true;
          pending.text += text->text.view();
          continue;
        }
        result = append_pending();
        if (!result) break;
        result = xmodels::thread::append_message_content(app, messages, message_id, std::move(response.content),
                                                         std::nullopt);
        if (!result) break;
      }
      // What came before an error item stays.
      if (auto appended = append_pending(); result) result = std::move(appended);
      if (!changed) return result;
      app.notify(thread.entity_id());
      const auto& value = message->read(app);
      writer.update(ReplyRowWriter::Row{value.content, value.provider_message_id});
      return result;
    });
    streamed = CO_TRY(std::move(applied));
    if (writer.failed()) break;  // its error is the result below
    // The main thread's other work, its loop's frames among it, runs before the next items are taken.
    if (!ended) co_await GiveTheLoopATurn{};
  }
  reader = {};  // what is left of the stream is not read

  // The finished row at once, unless the message is gone or still holds the old reply. After a
  // failure the row still gets what arrived before it.
  std::optional<ReplyRowWriter::Row> row;
  if (streamed) {
    auto last = cx.update([&](dore::App& app) -> std::optional<ReplyRowWriter::Row> {
      auto message = find_message(app, thread, message_id);
      if (!message || keeps_old_reply) return std::nullopt;
      const auto& value = message->read(app);
      return ReplyRowWriter::Row{value.content, value.provider_message_id};
    });
    row = CO_TRY(std::move(last));
  }
  auto written = co_await writer.finish(std::move(row));
  if (!streamed) co_return streamed;
  co_return written;
}

}  // namespace vantrel_ai_chat::vid_irid
