/*
 * Forwards to xjson's generic printer, so the printing code for events is instantiated here.
 */
#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

namespace ai::provider::open_ai::responses_api {

std::string debug_text(const ResponseStream& event) { return xjson::debug_text(event); }

}  // namespace ai::provider::open_ai::responses_api
