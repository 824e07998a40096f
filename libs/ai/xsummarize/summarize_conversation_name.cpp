/*
 * Drains a streamed model reply into one string, strips its line feeds and passes the result to
 * the caller's store function. The name is returned only after the store has succeeded, so a
 * returned name is a stored one.
 */
#include "ai/xsummarize/summarize_conversation_name.h"

#include <algorithm>
#include <optional>

#include "ai/language_model/dispatch.h"
#include "xlog/log/log.h"

namespace ai::xsummarize {

namespace {
constexpr std::string_view kTarget = "ai::xsummarize::summarize_conversation_name";
}

scheduler::Task<vara::Result<std::string>> summarize_conversation_name(language_model::LanguageModelRequest request,
                                                                       provider::Provider provider,
                                                                       std::int64_t conversation_id,
                                                                       StoreConversationName store) {
  auto stream_result = co_await language_model::request_language_model(provider, std::move(request));
  auto stream = CO_TRY(std::move(stream_result));

  std::string name;
  std::optional<vara::Error> first_error;
  // An empty item ends the stream; a present one may still hold an error, which is why the body
  // tests again.
  while (auto item = co_await stream.next()) {
    if (!*item) {
      XLOG_DEBUG(kTarget, "error item passed over: {}", item->error().message());
      // Reading goes on after an error, so later text can still make a name, and this error is
      // then dropped.
      if (!first_error) first_error = std::move(*item).error();
      continue;
    }
    if (!(*item)->content) continue;
    if (const auto* text = (*item)->content->as_text()) name += text->text.view();
  }
  // Runs before the emptiness test, so a reply of line feeds alone counts as having no text.
  name.erase(std::remove(name.begin(), name.end(), '\n'), name.end());

  // An empty name would replace the conversation's name with nothing.
  if (name.empty()) {
    if (first_error) co_return vara::Unexpected(std::move(*first_error));
    co_return vara::fail("the summary reply held no text");
  }

  auto stored = co_await store(conversation_id, name);
  CO_TRY(std::move(stored));
  co_return name;
}

}  // namespace ai::xsummarize
