#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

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
  for (;;) {
    auto polled = CO_TRY(spawn_runtime(cx, next_item(reply, services)));
    auto item = co_await polled;
    if (!item) break;
    if (!*item) co_return vara::Unexpected(std::move(*item).error());

    // What the row must hold after this item, read back from the message; none when there is
    // nothing to write (the message is gone, or it still holds the old reply).
    struct Row {
      std::optional<Content> content;
      std::optional<SharedString> provider_message_id;
    };
    auto appended = cx.update([&](dore::App& app) -> vara::Result<std::optional<Row>> {
      auto& response = **item;
      auto message = find_message(app, thread, message_id);
      if (!message) {
        // Deleted meanwhile: what this item stored belongs to nothing.
        if (response.content) remove_content_files(app, services, *response.content);
        return std::optional<Row>{};
      }
      if (keeps_old_reply) {
        if (!response.content || is_empty(*response.content)) {
          if (response.provider_message_id) held_provider_message_id = std::move(response.provider_message_id);
          return std::optional<Row>{};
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
      return std::optional<Row>(Row{value.content, value.provider_message_id});
    });
    auto row_result = CO_TRY(std::move(appended));
    auto row = CO_TRY(std::move(row_result));
    if (!row) continue;

    auto write = CO_TRY(spawn_runtime(
        cx, write_message_row(services, message_id, std::move(row->content), std::move(row->provider_message_id))));
    auto written = co_await write;
    CO_TRY(std::move(written));
  }
  if (keeps_old_reply) co_return vara::Result<void>{};  // nothing of a new reply came

  // The whole content once more, now that the reply is complete.
  auto content = cx.update([&](dore::App& app) -> std::optional<std::optional<Content>> {
    auto message = find_message(app, thread, message_id);
    if (!message) return std::nullopt;
    return message->read(app).content;
  });
  auto found = CO_TRY(std::move(content));
  if (found) {
    auto write = CO_TRY(spawn_runtime(cx, write_message_content(services, message_id, std::move(*found))));
    auto written = co_await write;
    CO_TRY(std::move(written));
  }
  co_return vara::Result<void>{};
}

}  // namespace vantrel_ai_chat::vid_irid
