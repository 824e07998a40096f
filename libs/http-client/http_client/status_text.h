// The display text of an HTTP status: the three-digit code, a space and the standard reason
// phrase ("404 Not Found"), or "<unknown status code>" in place of a phrase the code lacks.
#pragma once

#include <cstdint>
#include <string>

namespace http_client {

std::string status_text(std::uint16_t code);

}  // namespace http_client
