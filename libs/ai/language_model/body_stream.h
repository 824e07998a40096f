// The response stream over an HTTP body read in chunks: the body is read only as the caller asks
// for items, each chunk is handed to an incremental decoder, and a failed read reaches the
// decoder as a failure (it then yields the error as an item and ends). Every family whose reply
// is framed line by line over the program's HTTP client uses it.
//
// A Decoder has feed(string_view), finish(), fail(vara::Error) and next() answering
// xresponse::Poll<LanguageModelResponseStream::Item>; a fed chunk stays valid until next()
// answers pending.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ai/language_model/response.h"
#include "ai/xresponse/poll.h"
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

// The decoder of a server-sent-event reply whose events each become at most one item through
// `Map`; failed lines and undecodable events are error items of their own.
template <typename Event, std::optional<LanguageModelResponseStream::Item> (*Map)(Event)>
class SseItemDecoder {
 public:
  using Item = LanguageModelResponseStream::Item;

  void feed(std::string_view chunk) { events_.feed(chunk); }
  void finish() { events_.finish(); }
  void fail(vara::Error error) { events_.fail(std::move(error)); }

  xresponse::Poll<Item> next() {
    for (;;) {
      auto event = events_.next();
      if (event.is_pending()) return xresponse::Poll<Item>::pending();
      if (event.is_end()) return xresponse::Poll<Item>::end();
      if (!event.value()) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(event.value()).error()));
      if (auto item = Map(std::move(*event.value()))) return xresponse::Poll<Item>::ready(std::move(*item));
    }
  }

 private:
  xresponse::SseEventStream<Event> events_;
};

template <typename Decoder>
LanguageModelResponseStream body_response_stream(http_client::HttpBody body, Decoder decoder) {
  return LanguageModelResponseStream(std::make_unique<BodyDecoderSource<Decoder>>(std::move(body), std::move(decoder)));
}

}  // namespace ai::language_model
