// Fuzzes decoding one Hugging Face stream event from the data of a server-sent event: any input
// decodes or fails with a message, and a decoded event has its debug text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ai/provider/hugging_face/language_model/responses_api/stream_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ai::provider::hugging_face::responses_api::ResponseStream;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto event = xjson::from_str<ResponseStream>(input);
  if (!event) {
    if (event.error().message().empty()) std::abort();
    return 0;
  }
  if (xjson::debug_text(*event).empty()) std::abort();
  return 0;
}
