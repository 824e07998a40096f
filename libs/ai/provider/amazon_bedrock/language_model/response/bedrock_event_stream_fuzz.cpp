// Reads arbitrary bytes as the event stream of a Converse reply, through the frame decoder and the
// reader a user's reply takes: whole or cut into pieces it gives the same items, and it ends with
// the bytes.
#include <cstddef>
#include <cstdint>

#include "ai/provider/amazon_bedrock/language_model/response/response_stream.h"
#include "ai/test_support/fuzz_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ai::test::fuzz_decoder<ai::provider::amazon_bedrock::language_model::response::BedrockResponseStream>(data,
                                                                                                               size);
}
