// Reads arbitrary bytes as the body of a streamed Messages reply, through the reader a user's
// reply takes: whole or cut into pieces it gives the same items, text or errors, and it ends with
// the body.
#include <cstddef>
#include <cstdint>

#include "ai/provider/anthropic/language_model/response/response_stream.h"
#include "ai/test_support/fuzz_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ai::test::fuzz_decoder<ai::provider::anthropic::response::AnthropicResponseStream>(data, size);
}
