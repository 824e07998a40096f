#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

// The event decoder is instantiated here alone (and its diagnostic text in stream_event_debug.cpp):
// it is large, and every user goes through these.
namespace ai::provider::open_ai::responses_api {

vara::Result<ResponseStream> decode_event(std::string_view text) { return xjson::from_str<ResponseStream>(text); }

vara::Result<ResponseStream> decode_event(const xjson::Document& parsed) {
  return xjson::from_document<ResponseStream>(parsed);
}

}  // namespace ai::provider::open_ai::responses_api
