// Text handed to an input from outside (typed, composed, pasted) as valid UTF-8: every malformed
// sequence becomes U+FFFD, so that the rope only ever holds whole characters.
#pragma once

#include <string>
#include <string_view>

namespace headless::text_input {

std::string sanitize_utf8(std::string_view text);

}  // namespace headless::text_input
