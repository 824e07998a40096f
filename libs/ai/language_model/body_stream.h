// The response stream over an HTTP body read in chunks: the body is read only as the caller asks
// for items, each chunk is handed to an incremental decoder, and a failed read reaches the
// decoder as a failure (it then yields the error as an item and ends). Every family whose reply
// is framed line by line over the program's HTTP client uses it.
//
// A Decoder has feed(string_view), finish(), fail(vara::Error) and next() answering
// xresponse::Poll<LanguageModelResponseStream::Item>; a fed chunk stays valid until next()
// answers pending.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ai/language_model/response.h"
#include "ai/xresponse/poll.h"
#include "ai/xresponse/reply_end.h"
#include "ai/xresponse/sse_event_stream.h"
#include "http-client/http_client/http_body.h"

namespace ai::language_model {

template <typename Decoder>
class BodyDecoderSource final : public LanguageModelResponseStream::Source {
 public:
  using Item = LanguageModelResponseStream::Item;

  BodyDecoderSource(http_client::HttpBody body, Decoder decoder)
      : body_(std::move(body)), decoder_(std::move(decoder)) {}

  scheduler::Task<std::optional<Item>> next() override {
    for (;;) {
      auto polled = decoder_.next();
      if (polled.is_ready()) co_return std::move(polled.value());
      if (polled.is_end()) co_return std::nullopt;
      auto chunk = co_await body_.next_chunk();
      if (!chunk) {
        decoder_.fail(std::move(chunk).error());
      } else if (!*chunk) {
        decoder_.finish();
      } else {
        chunk_ = std::move(**chunk);
        decoder_.feed(chunk_);
      }
    }
  }

 private:
  http_client::HttpBody body_;
  Decoder decoder_;
  std::string chunk_;  // the decoder may hold views into it
};

// What one event gives the consumer: an item, an error the service reports, both (the error
// after the item), or nothing.
struct EventItems {
  std::optional<LanguageModelResponseStream::Item> item;
  std::optional<vara::Error> error;
};

// The decoder of a server-sent-event reply whose events `Reader` turns into items. Failed lines
// and undecodable events are error items of their own; at the end of the body an error item
// follows when the reply was cut short or was no event stream (xresponse::ReplyEnd).
//
// A Reader has `EventItems read(Event, xresponse::ReplyEnd&)`, which closes the reply on the
// family's closing event or a failure the service reports, and `static constexpr bool
// kDoneCloses`: whether a "[DONE]" line closes it too. `Parser` reads each data line's text as an
// Event (xresponse::JsonEvents says what it must give).
template <typename Event, typename Reader, typename Parser = xresponse::JsonEvents<Event>>
class SseItemDecoder {
 public:
  using Item = LanguageModelResponseStream::Item;

  // `status`: the reply's success status.
  explicit SseItemDecoder(std::uint16_t status = 200) : end_(status) {}

  void feed(std::string_view chunk) { events_.feed(chunk); }
  void finish() { events_.finish(); }
  void fail(vara::Error error) { events_.fail(std::move(error)); }

  xresponse::Poll<Item> next() {
    if (due_) return xresponse::Poll<Item>::ready(tl::unexpected(take_due()));
    for (;;) {
      auto event = events_.next();
      if (event.is_pending()) return xresponse::Poll<Item>::pending();
      if (event.is_end()) return at_end();
      if (!event.value()) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(event.value()).error()));
      EventItems items = reader_.read(std::move(*event.value()), end_);
      if (items.item) {
        due_ = std::move(items.error);
        return xresponse::Poll<Item>::ready(std::move(*items.item));
      }
      if (items.error) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*items.error)));
    }
  }

 private:
  vara::Error take_due() {
    vara::Error error = std::move(*due_);
    due_.reset();
    return error;
  }
  xresponse::Poll<Item> at_end() {
    const xresponse::SseDataLines& lines = events_.lines();
    if (Reader::kDoneCloses && lines.saw_done()) end_.close();
    if (auto error = end_.error(lines.saw_stream(), lines.read_failed(), lines.preamble()))
      return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*error)));
    return xresponse::Poll<Item>::end();
  }

  xresponse::SseEventStream<Event, Parser> events_;
  Reader reader_;
  xresponse::ReplyEnd end_;
  std::optional<vara::Error> due_;
};

template <typename Decoder>
LanguageModelResponseStream body_response_stream(http_client::HttpBody body, Decoder decoder) {
  return LanguageModelResponseStream(std::make_unique<BodyDecoderSource<Decoder>>(std::move(body), std::move(decoder)));
}

}  // namespace ai::language_model
