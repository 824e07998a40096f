// The body a fuzz target reads: the input after its first byte, fed in two chunks cut where that
// byte says, then ended. Every answered item goes to `check`; the decoder must end with the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ai::test {

template <typename Decoder, typename Check>
void decode_fuzz_body(const std::uint8_t* data, std::size_t size, Check check) {
  if (size == 0) return;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = body.empty() ? 0 : data[0] % (body.size() + 1);
  std::string first = body.substr(0, cut);
  std::string second = body.substr(cut);
  Decoder decoder;
  auto drain = [&] {
    for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) check(item.value());
  };
  decoder.feed(first);
  drain();
  decoder.feed(second);
  drain();
  decoder.finish();
  drain();
  if (!decoder.next().is_end()) __builtin_trap();
}

}  // namespace ai::test
