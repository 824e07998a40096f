#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

namespace ai::provider::open_ai::responses_api {

vara::Result<ResponseStream> decode_event(std::string_view text) { return xjson::from_str<ResponseStream>(text); }

}  // namespace ai::provider::open_ai::responses_api
