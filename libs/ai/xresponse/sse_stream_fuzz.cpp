// Fuzzes the server-sent-event reader with the Hugging Face stream events as its records. The
// first byte says how many of the following bytes are chunk lengths; the rest is the body, fed
// in chunks of those lengths in turn. However the body is cut, the items (events and error
// items) must be those of the body fed whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ai/provider/hugging_face/language_model/responses_api/stream_event.h"
#include "ai/xresponse/fuzz_chunked_input.h"
#include "ai/xresponse/sse_event_stream.h"

namespace {

using Stream = ai::xresponse::SseEventStream<ai::provider::hugging_face::responses_api::ResponseStream>;

void take_ready(Stream& stream, std::vector<std::string>& items) {
  for (auto item = stream.next(); item.is_ready(); item = stream.next()) {
    items.push_back(item.value() ? "event " + xjson::debug_text(*item.value())
                                 : "error " + item.value().error().message());
  }
}

std::vector<std::string> read(std::string_view body, const std::vector<std::size_t>& cuts) {
  Stream stream;
  std::vector<std::string> items;
  std::size_t turn = 0;
  // Each chunk is a buffer of its own, as the HTTP client hands them over; the stream holds no
  // view of it once it answers pending.
  std::string chunk;
  while (!body.empty()) {
    std::size_t length = cuts.empty() ? body.size() : cuts[turn++ % cuts.size()];
    if (length > body.size()) length = body.size();
    chunk.assign(body.substr(0, length));
    body.remove_prefix(length);
    stream.feed(chunk);
    take_ready(stream, items);
  }
  stream.finish();
  take_ready(stream, items);
  if (!stream.next().is_end()) std::abort();
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = ai::xresponse::split_fuzz_input(data, size);
  if (input && read(input->body, input->cuts) != read(input->body, {})) std::abort();
  return 0;
}
