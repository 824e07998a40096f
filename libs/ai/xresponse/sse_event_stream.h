// Server-sent-event framing shared by the streamed replies of the language-model families. The
// HTTP client feeds the body in chunks as they arrive; the family's reader asks for items:
//
//   xresponse::SseEventStream<ResponseStream> stream;
//   stream.feed(chunk);                     // or finish() at the end, fail(error) on a read failure
//   for (auto item = stream.next(); item.is_ready(); item = stream.next()) handle(item.value());
//   // next() answered pending (feed the next chunk) or the end
//
// Only lines beginning with "data:" carry an event (one space after the colon is dropped), one
// whole JSON event per line (data lines are never joined; event names, ids, retries and comments
// are dropped); "[DONE]" is skipped and does not end the stream, which ends only with the body.
// A line that fails or does not decode becomes an error item ("Unexpected error: ...") and
// reading goes on.
#pragma once

#include <string>
#include <string_view>

#include "ai/xresponse/line_splitter.h"
#include "ai/xresponse/poll.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"
#include "xlog/log/log.h"

namespace ai::xresponse {

// The framing without decoding: yields the payloads of data lines (views valid until the next
// call) and the error items of failed lines.
class SseDataLines {
 public:
  using Payload = vara::Result<std::string_view>;

  void feed(std::string_view chunk) { lines_.feed(chunk); }
  void finish() { lines_.finish(); }
  void fail(vara::Error error) { lines_.fail(std::move(error)); }

  // Inline for the lines of the current chunk that need no check of their own, the common case
  // of every streamed reply.
  Poll<Payload> next() {
    std::string_view line;
    while (lines_.next_known_valid(line))
      if (take_payload(line)) return Poll<Payload>::ready(line);
    return next_checked();
  }

 private:
  // Cuts a data line down to its payload and answers true; false for any other line and for
  // "[DONE]".
  static bool take_payload(std::string_view& line) {
    constexpr std::string_view kDataField = "data:";
    if (!line.starts_with(kDataField)) return false;
    line.remove_prefix(kDataField.size());
    if (line.starts_with(' ')) line.remove_prefix(1);  // the space after the colon is optional
    if (xlog::enabled(xlog::Level::Debug)) log_payload(line);
    return line != "[DONE]";
  }
  static void log_payload(std::string_view payload);
  Poll<Payload> next_checked();

  LineSplitter lines_;
};

// The error item of a payload that did not decode; logs the failure with the payload.
vara::Error invalid_response_format(std::string_view decoder_error, std::string_view payload);
// The error item of a failed body read: "Unexpected error: " and its innermost cause (at most ten
// steps down), or "Unexpected error" without a cause; logs the failure.
vara::Error read_failure(const vara::Error& error);

template <typename Event>
class SseEventStream {
 public:
  using Item = vara::Result<Event>;

  void feed(std::string_view chunk) { data_.feed(chunk); }
  void finish() { data_.finish(); }
  void fail(vara::Error error) { data_.fail(std::move(error)); }

  Poll<Item> next() {
    auto payload = data_.next();
    if (payload.is_pending()) return Poll<Item>::pending();
    if (payload.is_end()) return Poll<Item>::end();
    if (!payload.value()) return Poll<Item>::ready(tl::unexpected(std::move(payload.value()).error()));
    std::string_view text = *payload.value();
    auto event = xjson::from_str<Event>(text);
    if (!event) return Poll<Item>::ready(tl::unexpected(invalid_response_format(event.error().message(), text)));
    return Poll<Item>::ready(std::move(*event));
  }

 private:
  SseDataLines data_;
};

}  // namespace ai::xresponse
