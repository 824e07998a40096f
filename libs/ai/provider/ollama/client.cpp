/*
 * Makes the two HTTP calls and turns the line-delimited chat reply into items. Both calls check
 * the status first and hand a failed response to error_of, which picks the message; a good chat
 * response passes its body to a ChatStream, a good list is read whole and decoded. The stream
 * pulls: next() asks the splitter for a line and reads another chunk only when it has neither a
 * line nor the end. Its members advance together across awaits, so one next() must finish before
 * another starts.
 */
#include "ai/provider/ollama/client.h"

#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "ai/xresponse/status_text.h"
#include "ai/xurl/percent_encoding.h"
#include "http-client/http_client/http_client.h"
#include "xjson/value/utf8.h"
#include "xlog/log/log.h"

namespace ai::provider::ollama {
namespace {
struct ErrorBody {
  std::string error;
};
}  // namespace
}  // namespace ai::provider::ollama

template <>
struct xjson::Describe<ai::provider::ollama::ErrorBody> {
  static auto description() {
    using T = ai::provider::ollama::ErrorBody;
    return record<T>("ErrorBody", field("error", &T::error));
  }
};

namespace ai::provider::ollama {
namespace {

constexpr std::string_view kTarget = "ai::provider::ollama::client";

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The server's text for a failed call.
scheduler::Task<vara::Error> error_of(http_client::Response response) {
  std::string body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  XLOG_ERROR(kTarget, "status={}, body={}", response.status, body);
  // {"error":"model not found"} gives just that text. An empty "error" or a body of another shape
  // falls through to the raw body, and a blank or non-UTF-8 body to the status text, so the
  // message isn't left empty by an empty reply.
  if (auto record = xjson::from_str<ErrorBody>(body); record && !record->error.empty())
    co_return vara::Error(record->error);
  if (!is_blank(body) && xjson::is_valid_utf8(body)) co_return vara::Error(body);
  co_return vara::Error(xresponse::status_text(response.status));
}

}  // namespace

scheduler::Task<std::optional<ChatStream::Item>> ChatStream::next() {
  for (;;) {
    auto line = lines_.next();
    if (line.is_end()) {
      if (auto error = end_.error(true, lines_.body_failed(), {})) co_return Item(tl::unexpected(std::move(*error)));
      co_return std::nullopt;
    }
    if (line.is_ready()) {
      if (!line.value()) co_return Item(tl::unexpected(std::move(line.value()).error()));
      std::string_view text = *line.value();
      // A blank line is no JSON value and would otherwise come out as a decoding error.
      if (is_blank(text)) continue;
      auto response = xjson::from_str<ChatResponse>(text);
      if (!response) {
        XLOG_ERROR(kTarget, "failed to decode a chat line: {}, line={}", response.error().message(), text);
        co_return Item(vara::fail("invalid Ollama response: {}", response.error().message()));
      }
      if (response->error) {
        // Closed before returning, so that the end of the body isn't reported as a second error
        // for the same reply.
        end_.close();
        co_return Item(vara::fail("{}", *response->error));
      }
      if (response->done) end_.close();
      co_return Item(std::move(*response));
    }
    auto chunk = co_await body_.next_chunk();
    if (!chunk) {
      // The failure goes through the splitter instead of being returned here; the next turn of the
      // loop hands it out as a line without a value.
      lines_.fail(std::move(chunk).error());
    } else if (!*chunk) {
      lines_.finish();
    } else {
      // Stored in the member before feeding, since a local string would die while the splitter
      // still refers to it. Replacing the old chunk is possible only here, where no line is ready.
      chunk_ = std::move(**chunk);
      lines_.feed(chunk_);
    }
  }
}

scheduler::Task<vara::Result<ChatStream>> OllamaClient::chat_stream(std::string base_url, ChatRequest request) const {
  std::string url = xurl::join_endpoint(base_url, "api/chat");
  auto sent_result = co_await http_->post_json(url, http_client::HttpBody::bytes(xjson::to_string(request)));
  auto sent = CO_TRY(std::move(sent_result));
  if (!xresponse::is_success(sent.status)) {
    auto error = co_await error_of(std::move(sent));
    co_return vara::Unexpected(std::move(error));
  }
  co_return ChatStream(std::move(sent.body));
}

scheduler::Task<vara::Result<std::vector<LocalModel>>> OllamaClient::list_local_models(std::string base_url) const {
  std::string url = xurl::join_endpoint(base_url, "api/tags");
  auto sent_result = co_await http_->get(url, http_client::HttpBody(), true);
  auto sent = CO_TRY(std::move(sent_result));
  if (!xresponse::is_success(sent.status)) {
    auto error = co_await error_of(std::move(sent));
    co_return vara::Unexpected(std::move(error));
  }
  auto body_result = co_await http_client::read_to_string(sent.body, xresponse::kMaxReplyPartBytes);
  auto body = CO_TRY(std::move(body_result));
  auto tags = xjson::from_str<TagsResponse>(body);
  if (!tags) co_return vara::fail("invalid Ollama model list: {}", tags.error().message());
  co_return std::move(tags->models);
}

}  // namespace ai::provider::ollama
