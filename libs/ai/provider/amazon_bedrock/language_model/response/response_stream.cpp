/*
 * Turns the frames of a reply body into text items and error items. Chunks pass through feed to
 * the frame decoder, and next pulls frames out, maps each through item_of and loops past those
 * that yield nothing. Until a prelude has checked out, the raw bytes are kept as well, so that a
 * body that was never an event stream can be reported by its content. The read step tells end_
 * when the reply has closed, and at_end asks it whether the end of the body is an error.
 */
#include "ai/provider/amazon_bedrock/language_model/response/response_stream.h"

#include <array>
#include <string>

#include "ai/language_model/body_stream.h"
#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/sse_event_stream.h"
#include "vara/text/text.h"
#include "xjson/describe/context.h"
#include "xlog/log/log.h"

namespace ai::provider::amazon_bedrock::language_model::response {
namespace {

constexpr std::string_view kTarget = "ai::provider::xresponse::response_stream";
constexpr std::size_t kLoggedPayload = 512;

using Member = std::optional<StreamError> StreamEvent::*;

// One row serves both directions: `type` and `member` choose where an exception's payload is read
// to, and `member` and `prefix` turn it into an error text. `fallback` stands in when the payload
// has no message.
struct Exception {
  std::string_view type;
  Member member;
  std::string_view prefix;
  std::string_view fallback;
};
constexpr std::array<Exception, 4> kExceptions = {{
    {"internalServerException", &StreamEvent::internal_server_exception,
     "Bedrock internal server error: ", "Unknown error"},
    {"modelStreamErrorException", &StreamEvent::model_stream_error_exception,
     "Bedrock model stream error: ", "Unknown error"},
    {"throttlingException", &StreamEvent::throttling_exception, "Bedrock throttling: ", "Request throttled"},
    {"validationException", &StreamEvent::validation_exception, "Bedrock validation error: ", "Validation error"},
}};

// Parses the payload as the member's own type, so the payload carries no outer member name, and
// exactly one member of the event is set on success.
template <typename T>
vara::Result<StreamEvent> read_member(std::string_view payload, std::optional<T> StreamEvent::*member) {
  StreamEvent event;
  auto record = xjson::from_str<T>(payload);
  if (!record) return tl::unexpected(std::move(record).error());
  event.*member = std::move(*record);
  return event;
}

// The event a frame's payload fills, or none for an event type this reader does not know.
std::optional<vara::Result<StreamEvent>> event_of(std::string_view message_type, std::string_view type,
                                                  std::string_view payload) {
  // Exception types are looked up in their own table, so one that happens to share an event's name
  // is not read as that event.
  if (message_type == "exception") {
    for (const auto& exception : kExceptions)
      if (exception.type == type) return read_member(payload, exception.member);
    return std::nullopt;
  }
  if (type == "contentBlockStart") return read_member(payload, &StreamEvent::content_block_start);
  if (type == "contentBlockDelta") return read_member(payload, &StreamEvent::content_block_delta);
  if (type == "contentBlockStop") return read_member(payload, &StreamEvent::content_block_stop);
  if (type == "messageStart") return read_member(payload, &StreamEvent::message_start);
  if (type == "messageStop") return read_member(payload, &StreamEvent::message_stop);
  if (type == "metadata") return read_member(payload, &StreamEvent::metadata);
  return std::nullopt;
}

Item error_item(std::string text) { return tl::unexpected(vara::Error(std::move(text))); }

// An exception this reader has no member for: its type and the service's message.
Item other_exception(std::string_view type, std::string_view payload) {
  // A payload that does not parse is no separate error here; the exception is still reported, with
  // the fallback text.
  auto error = xjson::from_str<StreamError>(payload);
  std::string message = error && error->message ? error->message->str() : "Unknown error";
  return error_item("Bedrock " + std::string(type) + ": " + message);
}

std::string header_or_empty(const Frame& frame, std::string_view name) {
  const std::string* value = frame.header(name);
  return value ? *value : std::string();
}

}  // namespace

std::optional<Item> item_of(const StreamEvent& event) {
  for (const auto& exception : kExceptions) {
    if (const auto& error = event.*exception.member) {
      std::string text(exception.prefix);
      // The fallback is for a missing message. One that is present but empty stays empty, giving
      // "Bedrock throttling: ".
      text += error->message ? error->message->view() : exception.fallback;
      return error_item(std::move(text));
    }
  }
  // Tests that the text is present, not that it has length, so a delta with "" still gives an
  // item.
  if (event.content_block_delta && event.content_block_delta->delta && event.content_block_delta->delta->text)
    return ai::language_model::LanguageModelResponse{
        std::nullopt, xcontent::Content{xcontent::Content::Text{*event.content_block_delta->delta->text}}};
  return std::nullopt;
}

std::optional<Item> item_of(const Frame& frame) {
  std::string message_type = header_or_empty(frame, ":message-type");
  // An error frame keeps its code and message in headers, so its payload is not parsed.
  if (message_type == "error") {
    return error_item("Bedrock error: " + header_or_empty(frame, ":error-code") + ": " +
                      header_or_empty(frame, ":error-message"));
  }
  std::string type = header_or_empty(frame, message_type == "exception" ? ":exception-type" : ":event-type");
  // Logged before parsing, so that payloads which then fail to read have been logged too.
  XLOG_DEBUG(kTarget, "{}: {}", type, vara::truncate_with_ellipsis(frame.payload, kLoggedPayload));
  auto event = event_of(message_type, type, frame.payload);
  // Two layers: an empty optional means the type is unknown, while a filled one holding an error
  // means the payload of a known type did not read.
  if (!event) {
    if (message_type == "exception") return other_exception(type, frame.payload);
    return std::nullopt;
  }
  if (!*event) return tl::unexpected(xresponse::invalid_response_format(event->error().message(), frame.payload));
  return item_of(**event);
}

// The raw copy is bounded by kMaxReplyPartBytes. Once the body is known not to be framed, the
// decoder gets no more bytes but the copy may still grow, since the final error is made from it.
void BedrockResponseStream::feed(std::string_view chunk) {
  if (!frames_.saw_prelude() && unframed_.size() + chunk.size() <= xresponse::kMaxReplyPartBytes)
    unframed_.append(chunk);
  if (!unframed_body_) frames_.feed(chunk);
}

void BedrockResponseStream::finish() {
  finished_ = true;
  frames_.finish();
}

// Finishing the decoder as well makes a half-received frame come out as an error instead of
// pending, so next can move on to the read error.
void BedrockResponseStream::fail(vara::Error error) {
  read_error_ = std::move(error);
  finished_ = true;
  frames_.finish();
}

// Closes the reply from the headers alone, before the payload is parsed: a "messageStop" whose
// payload is refused still counts as the end of the reply.
std::optional<Item> BedrockResponseStream::read(const Frame& frame) {
  std::string message_type = header_or_empty(frame, ":message-type");
  if (message_type == "exception" || message_type == "error" ||
      (message_type == "event" && header_or_empty(frame, ":event-type") == "messageStop"))
    end_.close();
  return item_of(frame);
}

xresponse::Poll<Item> BedrockResponseStream::at_end() {
  // Set before the check, so that an error found here is the last item and the next poll gives the
  // end.
  ended_ = true;
  if (auto error = end_.error(frames_.saw_prelude(), false, unframed_))
    return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*error)));
  return xresponse::Poll<Item>::end();
}

xresponse::Poll<Item> BedrockResponseStream::next() {
  if (ended_) return xresponse::Poll<Item>::end();
  // Waits for the end of the body, because the error is drawn from all the bytes kept.
  if (unframed_body_) return finished_ ? at_end() : xresponse::Poll<Item>::pending();
  for (;;) {
    // Swapping with a temporary releases the memory, which clear would not promise. It sits inside
    // the loop because polling the decoder is what finds the prelude.
    if (frames_.saw_prelude() && !unframed_.empty()) std::string().swap(unframed_);
    if (read_error_) {
      // The frame the read broke off in is lost; what came before it is still delivered.
      auto frame = frames_.next();
      // The first poll that gives no good frame falls through to the read error, which is then the
      // last item.
      if (frame.is_ready() && frame.value()) {
        if (auto item = read(*frame.value())) return xresponse::Poll<Item>::ready(std::move(*item));
        continue;
      }
      ended_ = true;
      return xresponse::Poll<Item>::ready(tl::unexpected(xresponse::read_failure(*read_error_)));
    }
    auto frame = frames_.next();
    if (frame.is_pending()) return xresponse::Poll<Item>::pending();
    if (frame.is_end()) return at_end();
    if (!frame.value()) {
      if (frames_.broken()) {
        if (!frames_.saw_prelude()) {
          // Never a frame: the body is something else (an error record, a page), read whole.
          unframed_body_ = true;
          // Recurses once at most: the flag just set makes the inner call return near its top.
          return next();
        }
        end_.close();  // the framing is lost, and its error says so
      }
      // After a bad message checksum or malformed headers the decoder is not broken, so later
      // calls go on to the following frames.
      return xresponse::Poll<Item>::ready(tl::unexpected(std::move(frame.value()).error()));
    }
    if (auto item = read(*frame.value())) return xresponse::Poll<Item>::ready(std::move(*item));
  }
}

ai::language_model::LanguageModelResponseStream amazon_bedrock_response_stream(http_client::HttpBody body,
                                                                               std::uint16_t status) {
  return ai::language_model::body_response_stream(std::move(body), BedrockResponseStream(status));
}

}  // namespace ai::provider::amazon_bedrock::language_model::response
