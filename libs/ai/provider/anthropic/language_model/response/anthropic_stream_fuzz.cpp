// Reads arbitrary bytes as the body of a streamed Messages reply, through the reader a user's
// reply takes: every item it answers is text or an error, and it ends with the body.
#include <cstddef>
#include <cstdint>

#include "ai/provider/anthropic/language_model/response/response_stream.h"
#include "ai/test_support/fuzz_body.h"

using namespace ai::provider::anthropic::response;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ai::test::decode_fuzz_body<AnthropicResponseStream>(data, size, [](const Item& item) {
    if (item && (!item->content || !item->content->as_text() || item->provider_message_id)) __builtin_trap();
  });
  return 0;
}
