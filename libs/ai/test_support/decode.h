// Runs an incremental reply decoder over a body fed in pieces, the way the HTTP client hands it
// over, and describes what comes out: text items as their text, identifier-only items as
// "id: " + the identifier, error items as "error: " + the message.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/language_model/response.h"

namespace ai::test {

inline std::string describe_item(const language_model::LanguageModelResponseStream::Item& item) {
  if (!item) return "error: " + item.error().message();
  if (!item->content) return "id: " + (item->provider_message_id ? item->provider_message_id->str() : "<none>");
  EXPECT_FALSE(item->provider_message_id) << "a text item carries no identifier";
  const auto* text = item->content->as_text();
  return text ? text->text.str() : "<not text>";
}

// `body` fed in pieces of `size` bytes (0: whole), then ended; every item in order.
template <typename Decoder>
std::vector<std::string> decode_in_pieces(const std::string& body, std::size_t size = 0) {
  Decoder decoder;
  std::vector<std::string> items;
  auto drain = [&] {
    for (auto item = decoder.next(); item.is_ready(); item = decoder.next())
      items.push_back(describe_item(item.value()));
  };
  if (size == 0) size = body.size() + 1;
  std::vector<std::string> pieces;  // the decoder may hold views into them
  for (std::size_t at = 0; at < body.size(); at += size) pieces.push_back(body.substr(at, size));
  for (const auto& piece : pieces) {
    decoder.feed(piece);
    drain();
  }
  decoder.finish();
  drain();
  EXPECT_TRUE(decoder.next().is_end());
  return items;
}

inline std::string data_line(std::string_view payload) { return "data: " + std::string(payload) + "\n\n"; }

}  // namespace ai::test
