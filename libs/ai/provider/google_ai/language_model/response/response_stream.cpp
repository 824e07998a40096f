/*
 * Turns the lines of a streamed reply into items. next() pulls lines until one carries data, and
 * read_chunk parses it into a `Response`, from which item_of takes the content and refusal_of the
 * error, if any. A chunk with both gives two results, the error waiting in refusal_ for the
 * following call. Along the way the stream notes whether it saw event lines, a failed read or a
 * closing chunk, and at_end judges from these whether the body ended properly.
 */
#include "ai/provider/google_ai/language_model/response/response_stream.h"

#include <array>
#include <string>

#include "ai/language_model/body_stream.h"
#include "ai/provider/google_ai/response_error.h"
#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/sse_event_stream.h"
#include "vara/text/text.h"
#include "xjson/describe/context.h"
#include "xlog/log/log.h"

namespace ai::provider::google_ai::language_model::response {
namespace {

constexpr std::string_view kTarget = "ai::provider::google_ai::language_model::response::response_stream";
constexpr std::size_t kLoggedLine = 1024;
constexpr std::string_view kDataPrefix = "data: ";

// The finish reasons of a candidate that the service stopped before its reply was done: for
// safety or policy, for reciting a source, for a malformed tool call or for a reason it does not
// name.
constexpr std::array<std::string_view, 9> kRefusedStops = {
    "SAFETY", "PROHIBITED_CONTENT",     "BLOCKLIST", "SPII", "IMAGE_SAFETY", "IMAGE_PROHIBITED_CONTENT", "RECITATION",
    "OTHER",  "MALFORMED_FUNCTION_CALL"};

std::string quoted(std::string_view text) {
  std::string out;
  xjson::append_debug_quoted(out, text);
  return out;
}

// The match is exact and case-sensitive. A reason not listed, such as STOP or MAX_TOKENS, is an
// ordinary end.
bool is_refused_stop(std::string_view reason) {
  for (std::string_view stop : kRefusedStops)
    if (reason == stop) return true;
  return false;
}

// Whether the chunk ends the reply: a candidate's finish reason, or a blocked prompt.
bool closes(const Response& chunk) {
  if (chunk.prompt_feedback && chunk.prompt_feedback->block_reason) return true;
  if (!chunk.candidates) return false;
  for (const auto& candidate : *chunk.candidates)
    if (candidate.finish_reason) return true;
  return false;
}

// SAFETY with the message "try again" gives "The prompt was blocked (SAFETY): try again"; an
// absent or empty message leaves out the colon too.
vara::Error refusal(std::string_view what, std::string_view reason, const std::optional<SharedString>& message) {
  std::string text = std::string(what) + " (" + std::string(reason) + ")";
  if (message && !message->empty()) text += ": " + message->str();
  return vara::Error(std::move(text));
}

// A content still a single text first becomes a list whose first part is that text.
void append(xcontent::Content& content, xcontent::Part part) {
  // `text` points into `content`, so the new list is built in full from it before the assignment
  // replaces what it points to.
  if (const auto* text = content.as_text())
    content = xcontent::Content::parts({xcontent::Part{xcontent::Part::Text{text->text}}});
  std::get<xcontent::Content::Parts>(content.value).push_back(std::move(part));
}

}  // namespace

// Merges all candidates into one item: the first content is taken as it is, later ones are
// appended part by part. Texts "a" and "b" from two candidates become a list of two text parts,
// while "a" alone stays a single text.
ai::language_model::LanguageModelResponse item_of(const Response& chunk) {
  ai::language_model::LanguageModelResponse item;
  if (!chunk.candidates) return item;
  for (const auto& candidate : *chunk.candidates) {
    if (!candidate.content) continue;
    xcontent::Content content = message_content_from_google_content(*candidate.content);
    if (!item.content) {
      item.content = std::move(content);
    } else if (const auto* parts = content.as_parts()) {
      for (const auto& part : *parts) append(*item.content, part);
    } else {
      append(*item.content, xcontent::Part{xcontent::Part::Text{content.as_text()->text}});
    }
  }
  return item;
}

// A blocked prompt takes precedence over any candidate; among candidates the first refused one in
// list order supplies the error.
std::optional<vara::Error> refusal_of(const Response& chunk) {
  if (chunk.prompt_feedback && chunk.prompt_feedback->block_reason)
    return refusal("The prompt was blocked", *chunk.prompt_feedback->block_reason,
                   chunk.prompt_feedback->block_reason_message);
  if (!chunk.candidates) return std::nullopt;
  for (const auto& candidate : *chunk.candidates)
    if (candidate.finish_reason && is_refused_stop(*candidate.finish_reason))
      return refusal("The response was stopped", *candidate.finish_reason, candidate.finish_message);
  return std::nullopt;
}

xresponse::Poll<Item> GoogleAIResponseStream::next() {
  // An error held back by the previous chunk goes out before another line is read. The reset is
  // needed because a moved-from optional still counts as set, and the error would be given again.
  if (refusal_) {
    vara::Error error = std::move(*refusal_);
    refusal_.reset();
    return xresponse::Poll<Item>::ready(tl::unexpected(std::move(error)));
  }
  for (;;) {
    auto line = lines_.next();
    if (line.is_pending()) return xresponse::Poll<Item>::pending();
    if (line.is_end()) return at_end();
    // The detail goes to the log and the caller gets a fixed text. Whether the body itself failed
    // is kept for at_end.
    if (!line.value()) {
      XLOG_ERROR(kTarget, "Error from server, error={}", line.value().error());
      read_failed_ = lines_.body_failed();
      return xresponse::Poll<Item>::ready(tl::unexpected(vara::Error("Unexpected error from server")));
    }
    std::string_view text = *line.value();
    XLOG_DEBUG(kTarget, "text={}", vara::truncate_with_ellipsis(text, kLoggedLine));
    if (!text.starts_with(kDataPrefix)) {
      if (xresponse::is_stream_field(text)) saw_stream_ = true;  // a comment or a field: a stream, though no chunk yet
      // Lines before any sign of a stream are collected, for at_end to explain a body that was no
      // stream. The strict comparison leaves room for the newline, so the text never exceeds the
      // limit; a line that doesn't fit is left out whole.
      if (!saw_stream_ && preamble_.size() + text.size() < xresponse::kMaxReplyPartBytes) {
        preamble_ += text;
        preamble_ += '\n';
      }
      continue;
    }
    saw_stream_ = true;
    text.remove_prefix(kDataPrefix.size());
    return read_chunk(text);
  }
}

xresponse::Poll<Item> GoogleAIResponseStream::read_chunk(std::string_view text) {
  auto invalid = [&](const vara::Error& error) {
    XLOG_ERROR(kTarget, "Invalid response format, error={}, text={}", quoted(error.message()), quoted(text));
    return xresponse::Poll<Item>::ready(tl::unexpected(vara::Error("Unexpected error: Invalid response format")));
  };
  auto doc = xjson::parse(text);
  if (!doc) return invalid(doc.error());
  auto chunk = xjson::from_document<Response>(*doc);
  if (!chunk) return invalid(chunk.error());
  XLOG_DEBUG(kTarget, "response={}", xjson::debug_text(*chunk));
  // Only a chunk with none of the known members is tried as an error record. If that fails too, as
  // with {}, it goes on as an item without content.
  if (!chunk->candidates && !chunk->prompt_feedback && !chunk->usage_metadata) {
    // A failure in the middle of the reply: the error record of a failed reply, in a data line.
    if (auto failure = xjson::from_document<google_ai::ResponseError>(*doc)) {
      end_.close();
      return xresponse::Poll<Item>::ready(tl::unexpected(vara::Error(failure->error.message.str())));
    }
  }
  // Done ahead of both returns below, so that a refused chunk closes the reply as well.
  if (closes(*chunk)) end_.close();
  auto item = item_of(*chunk);
  auto refused = refusal_of(*chunk);
  // Without content the refusal is the result. With content, the item goes first: "Hel" stopped
  // for SAFETY gives the text now and the error on the next call.
  if (refused && !item.content) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*refused)));
  refusal_ = std::move(refused);
  return xresponse::Poll<Item>::ready(std::move(item));
}

// A body that ran out is not yet a clean end: an error found by end_ is given in place of the end.
xresponse::Poll<Item> GoogleAIResponseStream::at_end() {
  if (auto error = end_.error(saw_stream_, read_failed_, preamble_))
    return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*error)));
  return xresponse::Poll<Item>::end();
}

ai::language_model::LanguageModelResponseStream google_ai_response_stream(http_client::HttpBody body,
                                                                          std::uint16_t status) {
  return ai::language_model::body_response_stream(std::move(body), GoogleAIResponseStream(status));
}

}  // namespace ai::provider::google_ai::language_model::response
