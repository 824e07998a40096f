// Decodes arbitrary text as one Responses stream event, through the record decoder and through
// the stream reader's handling of it, which must give from the members it uses what the event's
// whole decoding gives (item and end alike). An output item that decodes must decode again, unchanged,
// from what it writes (the request side writes these records back as input items).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"
#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

using namespace ai::provider::open_ai::responses_api;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ai::xresponse::ReplyEnd read_end;
  ai::xresponse::ReplyEnd whole_end;
  auto read = read_event(text, read_end);
  auto whole = read_event_whole(text, whole_end);
  if (read.has_value() != whole.has_value() || read_end.closed() != whole_end.closed()) __builtin_trap();
  if (read && (read->has_value() != whole->has_value() ||
               (*read ? !(**read == **whole) : read->error().message() != whole->error().message())))
    __builtin_trap();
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
