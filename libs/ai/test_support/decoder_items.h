// Drives an incremental reply decoder (see language_model/body_stream.h) the way the HTTP client
// does: the body in chunks of a given size, each in a buffer of its own, then its end; the items
// come back as the test describes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai::test {

// The items of `body` fed in chunks of `size` bytes (0: whole), each as `describe` writes it; the
// decoder must then report its end.
template <typename Decoder, typename Describe>
std::vector<std::string> decode_in_chunks(const std::string& body, std::size_t size, Describe describe) {
  Decoder decoder;
  std::vector<std::string> items;
  auto drain = [&] {
    for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) items.push_back(describe(item.value()));
  };
  if (size == 0) size = body.size() + 1;
  for (std::size_t at = 0; at < body.size(); at += size) {
    std::string chunk = body.substr(at, size);
    decoder.feed(chunk);
    drain();
  }
  decoder.finish();
  drain();
  EXPECT_TRUE(decoder.next().is_end());
  return items;
}

}  // namespace ai::test
