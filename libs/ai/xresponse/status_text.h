// The display text of an HTTP status ("404 Not Found"), shared with the HTTP client.
#pragma once

#include "http-client/http_client/status_text.h"

namespace ai::xresponse {

using http_client::status_text;

}  // namespace ai::xresponse
