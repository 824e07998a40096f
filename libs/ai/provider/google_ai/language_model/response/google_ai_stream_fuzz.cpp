// Reads arbitrary bytes as the body of a streamed generate-content reply, in two chunks cut where
// the first byte says, through the reader a user's reply takes. Every poll must answer, and the
// stream must end once the body has.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/provider/google_ai/language_model/response/response_stream.h"

using namespace ai::provider::google_ai::language_model::response;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = body.empty() ? 0 : data[0] % (body.size() + 1);
  std::string first = body.substr(0, cut);
  std::string second = body.substr(cut);
  GoogleAIResponseStream stream;
  auto drain = [&] {
    for (auto item = stream.next(); item.is_ready(); item = stream.next()) {
      if (item.value() && item.value()->provider_message_id) __builtin_trap();
    }
  };
  stream.feed(first);
  drain();
  stream.feed(second);
  drain();
  stream.finish();
  drain();
  if (!stream.next().is_end()) __builtin_trap();
  return 0;
}
