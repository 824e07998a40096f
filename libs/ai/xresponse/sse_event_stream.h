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
// are dropped); an empty data field and "[DONE]" are skipped and do not end the stream, which
// ends only with the body. A line that fails or does not decode becomes an error item
// ("Unexpected error: ...") and reading goes on.
//
// For the family's reader to tell how the body ended, the framing also keeps whether a data line
// or "[DONE]" arrived, whether reading the body failed, and the other lines that came before the
// first data line (a body that never has one is no event stream: an error page, say).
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
    std::string_view payload;
    if (next_known_valid(payload)) return Poll<Payload>::ready(payload);
    return next_checked();
  }

  // The common case of next() without building its answer: the payload of the next data line
  // when it lies within the current chunk and needs no check of its own; false when next() must
  // be asked (for a line that does, a failure, more bytes or the end).
  bool next_known_valid(std::string_view& payload) {
    return lines_.next_known_valid_taken(payload, [this](std::string_view& line) { return take_payload(line); });
  }

  // Whether a data line has arrived (an empty one and "[DONE]" included).
  bool saw_data() const { return saw_data_; }
  // Whether any line of an event stream has arrived: a data line, a comment or another field.
  bool saw_stream() const { return saw_data_ || saw_field_; }
  // Whether a "[DONE]" data line has arrived.
  bool saw_done() const { return saw_done_; }
  // Whether reading the body failed (its error item has been given or is due).
  bool read_failed() const { return read_failed_; }
  // The lines before the first data line, each followed by a line feed, as far as the limit.
  const std::string& preamble() const { return preamble_; }

 private:
  // Cuts a data line down to its payload and answers true; false for any other line, an empty
  // data field and "[DONE]".
  bool take_payload(std::string_view& line) {
    constexpr std::string_view kDataField = "data:";
    if (!line.starts_with(kDataField)) {
      if (!saw_data_) keep_in_preamble(line);
      return false;
    }
    saw_data_ = true;
    line.remove_prefix(kDataField.size());
    if (line.starts_with(' ')) line.remove_prefix(1);  // the space after the colon is optional
    if (xlog::enabled(xlog::Level::Debug)) log_payload(line);
    if (line.empty()) return false;
    if (line == "[DONE]") {
      saw_done_ = true;
      return false;
    }
    return true;
  }
  static void log_payload(std::string_view payload);
  void keep_in_preamble(std::string_view line);
  Poll<Payload> next_checked();

  LineSplitter lines_;
  bool saw_data_ = false;
  bool saw_field_ = false;
  bool saw_done_ = false;
  bool read_failed_ = false;
  std::string preamble_;
};

// Whether the line is one of an event stream other than a data line: a comment (":") or the
// field "event", "id" or "retry".
bool is_stream_field(std::string_view line);

// The error item of a payload that did not decode; logs the failure with the payload.
vara::Error invalid_response_format(std::string_view decoder_error, std::string_view payload);
// The error item of a failed body read: "Unexpected error: " and its innermost cause (at most ten
// steps down), or "Unexpected error" without a cause; logs the failure.
vara::Error read_failure(const vara::Error& error);

// How the JSON text of each data line becomes an Event: strictly, by the Event's records
// (xjson::from_str), its strings unescaped into room reused from one line to the next. A family
// whose lines can be read faster gives SseEventStream a parser of its own with the same parse(),
// which must give exactly what this one gives. parse() is handed the payloads of lines only,
// which the framing has checked as UTF-8.
template <typename Event>
class JsonEvents {
 public:
  vara::Result<Event> parse(std::string_view text) { return xjson::from_str<Event>(text, scratch_); }

 private:
  xjson::TextScratch scratch_;
};

template <typename Event, typename Parser = JsonEvents<Event>>
class SseEventStream {
 public:
  using Item = vara::Result<Event>;

  void feed(std::string_view chunk) { data_.feed(chunk); }
  void finish() { data_.finish(); }
  void fail(vara::Error error) { data_.fail(std::move(error)); }

  // The framing's account of the body (see SseDataLines).
  const SseDataLines& lines() const { return data_; }

  Poll<Item> next() {
    std::string_view text;
    if (!data_.next_known_valid(text)) {
      auto payload = data_.next();
      if (payload.is_pending()) return Poll<Item>::pending();
      if (payload.is_end()) return Poll<Item>::end();
      if (!payload.value()) return Poll<Item>::ready(tl::unexpected(std::move(payload.value()).error()));
      text = *payload.value();
    }
    auto event = parser_.parse(text);
    if (!event) return Poll<Item>::ready(tl::unexpected(invalid_response_format(event.error().message(), text)));
    return Poll<Item>::ready(std::move(*event));
  }

 private:
  SseDataLines data_;
  Parser parser_;
};

}  // namespace ai::xresponse
