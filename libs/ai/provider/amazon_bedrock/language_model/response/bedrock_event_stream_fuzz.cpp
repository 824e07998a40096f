// Reads arbitrary bytes as an event stream: the decoder answers every poll, keeps every payload
// within the bytes it was given, and ends with them.
#include <cstddef>
#include <cstdint>

#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"
#include "ai/test_support/fuzz_body.h"

using namespace ai::provider::amazon_bedrock::language_model::response;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t payload_bytes = 0;
  ai::test::decode_fuzz_body<EventStreamDecoder>(data, size, [&](const EventStreamDecoder::Item& frame) {
    if (frame) payload_bytes += frame->payload.size();
  });
  if (size > 0 && payload_bytes > size - 1) __builtin_trap();
  return 0;
}
