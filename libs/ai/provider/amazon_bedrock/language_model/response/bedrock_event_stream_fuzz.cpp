// Reads arbitrary bytes as an event stream, in two chunks cut where the first byte says. The
// decoder must answer every poll, keep every payload within the frame it came in, and end once
// the bytes have.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"

using namespace ai::provider::amazon_bedrock::language_model::response;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = body.empty() ? 0 : data[0] % (body.size() + 1);
  std::string first = body.substr(0, cut);
  std::string second = body.substr(cut);
  EventStreamDecoder decoder;
  std::size_t payload_bytes = 0;
  auto drain = [&] {
    for (auto frame = decoder.next(); frame.is_ready(); frame = decoder.next())
      if (frame.value()) payload_bytes += frame.value()->payload.size();
  };
  decoder.feed(first);
  drain();
  decoder.feed(second);
  drain();
  decoder.finish();
  drain();
  if (!decoder.next().is_end() || payload_bytes > body.size()) __builtin_trap();
  return 0;
}
