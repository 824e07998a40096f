// Fuzzes the Hugging Face responses reader over any body, whole and cut into pieces (see
// test_support/fuzz_decoder.h).
#include "ai/provider/hugging_face/language_model/responses_api/response_stream.h"
#include "ai/test_support/fuzz_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ai::test::fuzz_decoder<ai::provider::hugging_face::responses_api::HuggingFaceDecoder>(data, size);
}
