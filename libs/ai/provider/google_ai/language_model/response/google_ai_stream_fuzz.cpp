// Reads arbitrary bytes as the body of a streamed generate-content reply, through the reader a
// user's reply takes: whole or cut where the first byte says it gives the same items (text,
// images and errors), none with a message id, and it ends with the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/provider/google_ai/language_model/response/response_stream.h"

using namespace ai::provider::google_ai::language_model::response;

namespace {

std::string describe(const Item& item) {
  if (!item) return "error:" + item.error().message();
  if (item->provider_message_id) std::abort();
  if (!item->content) return "none";
  if (const auto* text = item->content->as_text()) return "text:" + text->text.str();
  std::string out = "parts:";
  for (const auto& part : *item->content->as_parts()) {
    if (const auto* text = std::get_if<xcontent::Part::Text>(&part.kind)) out += "|t:" + text->text.str();
    if (const auto* file = std::get_if<xcontent::Part::Base64File>(&part.kind)) out += "|i:" + file->base64.str();
  }
  return out;
}

std::vector<std::string> items_of(const std::vector<std::string>& pieces) {
  GoogleAIResponseStream stream;
  std::vector<std::string> items;
  auto drain = [&] {
    for (auto item = stream.next(); item.is_ready(); item = stream.next()) items.push_back(describe(item.value()));
  };
  for (const auto& piece : pieces) {
    stream.feed(piece);
    drain();
  }
  stream.finish();
  drain();
  if (!stream.next().is_end()) std::abort();
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = data[0] % (body.size() + 1);
  if (items_of({body}) != items_of({body.substr(0, cut), body.substr(cut)})) std::abort();
  return 0;
}
