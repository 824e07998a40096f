#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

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

scheduler::Task<std::optional<Item>> next_item(std::shared_ptr<LiveReply> reply, Services services) {
  auto item = co_await reply->stream->next();
  if (item && *item) {
    co_await xai::compute_response_content(**item, services.http_client, services.files_dir, services.blocking());
    XLOG_DEBUG(kTarget, "response_next={}", ai::language_model::debug_text(**item));
  }
  co_return item;
}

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
  vara::Result<void> streamed;  // the failure that ended the stream early
  for (;;) {
    auto polled = CO_TRY(spawn_runtime(cx, next_item(reply, services)));
    auto item = co_await polled;
    if (!item) break;
    if (!*item) {
      streamed = vara::Unexpected(std::move(*item).error());
      break;
    }

    auto appended = cx.update([&](dore::App& app) -> vara::Result<void> {
      auto& response = **item;
      auto message = find_message(app, thread, message_id);
      if (!message) {
        // Deleted meanwhile: what this item stored belongs to nothing.
        if (response.content) remove_content_files(app, services, *response.content);
        return {};
      }
      if (keeps_old_reply) {
        if (!response.content || is_empty(*response.content)) {
          if (response.provider_message_id) held_provider_message_id = std::move(response.provider_message_id);
          return {};
        }
        // The new reply begins: the old one goes.
        app.update(*message, [](xmodels::Message& m, dore::Context<xmodels::Message>&) { m.content.reset(); });
        if (!response.provider_message_id) response.provider_message_id = std::move(held_provider_message_id);
        keeps_old_reply = false;
      }
      TRY(xmodels::thread::append_message_content(app, thread.read(app).message_vec_entity, message_id,
                                                  std::move(response.content),
                                                  std::move(response.provider_message_id)));
      app.notify(thread.entity_id());
      const auto& value = message->read(app);
      writer.update(ReplyRowWriter::Row{value.content, value.provider_message_id});
      return {};
    });
    auto shown = CO_TRY(std::move(appended));
    if (!shown) {
      streamed = std::move(shown);
      break;
    }
    if (writer.failed()) break;  // its error is the result below
  }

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
