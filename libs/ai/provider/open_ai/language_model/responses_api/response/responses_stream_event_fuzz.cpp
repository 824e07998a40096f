// Decodes arbitrary text as one Responses stream event, through the record decoder and through
// the stream reader's handling of it. An output item that decodes must decode again, unchanged,
// from what it writes (the request side writes these records back as input items).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"
#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

using namespace ai::provider::open_ai::responses_api;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)read_event(text);
  auto event = decode_event(text);
  if (!event) return 0;
  (void)xjson::debug_text(*event);
  const OutputItem* item = nullptr;
  if (const auto* added = std::get_if<ResponseOutputItemAdded>(&*event)) item = &added->item;
  if (const auto* done = std::get_if<ResponseOutputItemDone>(&*event)) item = &done->item;
  if (item) {
    std::string written = xjson::to_string(*item);
    auto again = xjson::from_str<OutputItem>(written);
    if (!again || !(static_cast<const OutputItem::variant&>(*again) == static_cast<const OutputItem::variant&>(*item)))
      __builtin_trap();
  }
  return 0;
}
