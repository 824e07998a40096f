// Reads arbitrary bytes as the body of a streamed generate-content reply, through the reader a
// user's reply takes: no item carries a message id, and it ends with the body.
#include <cstddef>
#include <cstdint>

#include "ai/provider/google_ai/language_model/response/response_stream.h"
#include "ai/test_support/fuzz_body.h"

using namespace ai::provider::google_ai::language_model::response;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ai::test::decode_fuzz_body<GoogleAIResponseStream>(data, size, [](const Item& item) {
    if (item && item->provider_message_id) __builtin_trap();
  });
  return 0;
}
