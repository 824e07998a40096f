/*
 * Turns each decoded event into at most one reply item and marks where the reply ends.
 * `response_stream` wraps the body with a decoder, whose events go through
 * `HuggingFaceReader::read`; that closes the `ReplyEnd` on the four ending kinds, then hands the
 * event to `event_item`. What `event_item` gives is none, a content or id item, or an error, and
 * `read` sorts errors into their own slot.
 */
#include "ai/provider/hugging_face/language_model/responses_api/response_stream.h"

#include "ai/xresponse/reply_end.h"
#include "xlog/log/log.h"

namespace ai::provider::hugging_face::responses_api {

namespace {

constexpr std::string_view kTarget =
    "ai::provider::hugging_face::language_model::responses_api::response::response_stream";

// The "message" of an error value the response reports, when it is an object holding a text there.
std::optional<std::string> error_message(const xjson::JsonValue& error) {
  // Only an object can hold a message: an error of "overloaded" or 500 gives none here, and the
  // caller's general text is used.
  const auto* members = std::get_if<xjson::JsonValue::Object>(&error.value);
  if (!members) return std::nullopt;
  std::optional<std::string> message;
  for (const auto& member : *members) {
    if (member.key != "message") continue;
    const auto* text = std::get_if<std::string>(&member.value.value);
    // The scan goes on after a match, so the last "message" decides: "a" followed by 7 gives none,
    // not "a".
    message = text ? std::optional<std::string>(*text) : std::nullopt;
  }
  return message;
}

}  // namespace

std::optional<language_model::LanguageModelResponseStream::Item> event_item(ResponseStream event) {
  using language_model::LanguageModelResponse;
  XLOG_DEBUG(kTarget, "response_stream={}", xjson::debug_text(event));
  if (auto* created = std::get_if<ResponseCreated>(&event)) {
    XLOG_DEBUG(kTarget, "response.id={}", created->response.id);
    return LanguageModelResponse{std::move(created->response.id), std::nullopt};
  }
  if (auto* delta = std::get_if<ResponseOutputTextDelta>(&event)) {
    XLOG_DEBUG(kTarget, "item_id={}", delta->item_id);
    XLOG_DEBUG(kTarget, "delta={}", delta->delta);
    return LanguageModelResponse{std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(delta->delta)}}};
  }
  if (auto* completed = std::get_if<ResponseCompleted>(&event)) {
    const auto& error = completed->response.error;
    // A null error counts as no error, so a normal completion gives no item.
    if (!error || std::holds_alternative<std::nullptr_t>(error->value)) return std::nullopt;
    return tl::unexpected(vara::Error(error_message(*error).value_or("unknown error from HuggingFace Responses API")));
  }
  if (std::holds_alternative<ResponseFailed>(event))
    return tl::unexpected(vara::Error("HuggingFace Responses API stream failed"));
  if (auto* incomplete = std::get_if<ResponseIncomplete>(&event)) {
    const auto& response = incomplete->response;
    // Null when either the response or its details are absent; the reply is then reported as
    // incomplete without a reason.
    const auto* details = response && response->incomplete_details ? &*response->incomplete_details : nullptr;
    return tl::unexpected(xresponse::incomplete_reply(details ? details->reason.view() : std::string_view()));
  }
  if (auto* error = std::get_if<ErrorEvent>(&event)) {
    const auto& nested = error->error;
    // The top message wins over the nested one whenever it is present, even if empty.
    const auto& message = error->message ? error->message : nested ? nested->message : std::nullopt;
    return tl::unexpected(vara::Error(message ? message->str() : "unknown error from HuggingFace Responses API"));
  }
  return std::nullopt;
}

language_model::EventItems HuggingFaceReader::read(ResponseStream event, xresponse::ReplyEnd& end) {
  // The end is closed by kind, not by item: a completed event without an error gives nothing
  // below, yet still ends the reply.
  if (std::holds_alternative<ResponseCompleted>(event) || std::holds_alternative<ResponseFailed>(event) ||
      std::holds_alternative<ResponseIncomplete>(event) || std::holds_alternative<ErrorEvent>(event))
    end.close();
  auto item = event_item(std::move(event));
  // `item` set with no value inside means an error.
  if (item && !*item) return {std::nullopt, std::move(*item).error()};
  return {std::move(item), std::nullopt};
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status) {
  return language_model::body_response_stream(std::move(body), HuggingFaceDecoder(status));
}

}  // namespace ai::provider::hugging_face::responses_api
