#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"
#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vantrel-ai-chat/xai/response/response_content.h"
#include "xlog/log/log.h"
#include "xruntime/runtime/io_driver.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::vid_irid::conversation::send_language_model_message";

using Item = ai::language_model::LanguageModelResponseStream::Item;

// An item that adds nothing: empty text, or no parts (the last item of a reply often is).
bool is_empty(const Content& content) {
  if (const auto* text = content.as_text()) return text->text.empty();
  return content.as_parts()->empty();
}

// The items read ahead on the runtime and not yet taken by the main thread, in stream order. The
// main thread takes them at most once a display frame while the reply streams (a fast stream would
// otherwise change the message, and draw the window, many times in one frame's time); the end of
// the stream is taken at once.
struct Arrivals {
  std::mutex mutex;
  std::vector<Item> items;
  bool ended = false;                        // nothing follows the items: the stream ended or its last item is an error
  xruntime::Clock::time_point not_before{};  // the next change of the message, at the earliest
  scheduler::Waker waker;

  bool ready_locked(xruntime::Clock::time_point now) const { return ended || (!items.empty() && now >= not_before); }
  // Every wake goes through here and takes the one waker, so a task is woken once for each wait.
  void wake_if_ready() {
    scheduler::Waker woken;
    {
      std::lock_guard lock(mutex);
      if (ready_locked(xruntime::Clock::now())) woken = std::move(waker);
    }
    woken.wake();
  }
  void put(std::optional<Item> item) {
    {
      std::lock_guard lock(mutex);
      ended = !item || !*item;
      if (item) items.push_back(std::move(*item));
    }
    wake_if_ready();
  }
};

// The runtime timer's wake at the end of a frame's wait: the items that came during it are ready.
class FrameTimerWake final : public scheduler::WakeTarget {
 public:
  static scheduler::Waker make(std::weak_ptr<Arrivals> arrivals) {
    return scheduler::Waker(new FrameTimerWake(std::move(arrivals)));
  }
  void wake() override {
    if (auto arrivals = arrivals_.lock()) arrivals->wake_if_ready();
  }
  void retain() override { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() override {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 private:
  explicit FrameTimerWake(std::weak_ptr<Arrivals> arrivals) : arrivals_(std::move(arrivals)) {}
  ~FrameTimerWake() = default;

  std::weak_ptr<Arrivals> arrivals_;
  std::atomic<int> references_{0};
};

// What the main thread takes at once: every item that has arrived.
struct Batch {
  std::vector<Item> items;
  bool ended = false;
};

// Ready once an item has arrived and a frame's time has passed since the last batch, or once the
// stream has ended; yields all that arrived.
class TakeArrived {
 public:
  TakeArrived(std::shared_ptr<Arrivals> arrivals, xruntime::IoDriver& io) : arrivals_(std::move(arrivals)), io_(io) {}

  bool poll_ready() {
    std::lock_guard lock(arrivals_->mutex);
    return arrivals_->ready_locked(xruntime::Clock::now());
  }
  bool poll_suspend(scheduler::Waker waker) {
    xruntime::Clock::time_point wait_until;
    {
      std::lock_guard lock(arrivals_->mutex);
      auto now = xruntime::Clock::now();
      if (arrivals_->ready_locked(now)) return false;
      arrivals_->waker = std::move(waker);
      if (now >= arrivals_->not_before) return true;  // the next item wakes it
      wait_until = arrivals_->not_before;
    }
    // A timer left from an earlier wait finds nothing to wake or wakes a ready wait: harmless.
    io_.add_timer(wait_until, FrameTimerWake::make(arrivals_));
    return true;
  }
  Batch poll_resume() {
    std::lock_guard lock(arrivals_->mutex);
    arrivals_->waker.reset();
    arrivals_->not_before = xruntime::Clock::now() + kFrame;
    return Batch{std::exchange(arrivals_->items, {}), arrivals_->ended};
  }

 private:
  // A 60 Hz display's frame.
  static constexpr std::chrono::microseconds kFrame{16'667};

  std::shared_ptr<Arrivals> arrivals_;
  xruntime::IoDriver& io_;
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
    TakeArrived take(arrivals, services.runtime->io());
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
