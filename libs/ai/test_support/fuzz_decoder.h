// The check the stream decoders' fuzz targets share: a body decodes to the same items whether it
// arrives whole or cut into pieces at any bytes, every text item and error message is valid
// UTF-8, and the decoder ends once the body has.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ai/language_model/response.h"
#include "vara/text/utf8.h"

namespace ai::test {

template <typename Decoder>
std::vector<std::string> fuzz_items(std::string_view body, const std::vector<std::size_t>& cuts) {
  Decoder decoder;
  std::vector<std::string> items;
  auto drain = [&] {
    for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) {
      const auto& value = item.value();
      if (!value) {
        if (!vara::is_valid_utf8(value.error().message())) std::abort();
        items.push_back("error:" + value.error().message());
      } else if (value->content) {
        const auto* text = value->content->as_text();
        if (!text || !vara::is_valid_utf8(text->text.view())) std::abort();
        items.push_back("text:" + text->text.str());
      } else {
        items.push_back("id:" + (value->provider_message_id ? value->provider_message_id->str() : std::string()));
      }
    }
  };
  std::vector<std::string> pieces;  // the decoder may hold views into them
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    if (cut <= at || cut >= body.size()) continue;
    pieces.emplace_back(body.substr(at, cut - at));
    at = cut;
  }
  pieces.emplace_back(body.substr(at));
  for (const auto& piece : pieces) {
    decoder.feed(piece);
    drain();
  }
  decoder.finish();
  drain();
  if (!decoder.next().is_end()) std::abort();
  return items;
}

// Runs `Decoder` over the input whole and cut at three places the input itself chooses.
template <typename Decoder>
int fuzz_decoder(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < 3 && i < size; ++i) cuts.push_back(size ? (data[i] * 7919u + i * 104729u) % size : 0);
  std::sort(cuts.begin(), cuts.end());
  if (fuzz_items<Decoder>(body, {}) != fuzz_items<Decoder>(body, cuts)) std::abort();
  return 0;
}

}  // namespace ai::test
