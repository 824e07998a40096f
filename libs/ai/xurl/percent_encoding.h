// Percent-encoding of URL components and the joining of a provider's base URL with a request
// path. Encoding keeps the unreserved characters (ASCII letters, digits, "-", ".", "_", "~") and
// writes every other byte as "%" and two upper-case hexadecimal digits; decoding turns each "%"
// followed by two hexadecimal digits into its byte and leaves any other "%" as it stands.
#pragma once

#include <string>
#include <string_view>

namespace ai::xurl {

std::string percent_encode(std::string_view text);
// The decoded bytes; they need not be UTF-8.
std::string percent_decode(std::string_view text);

// `base` followed by `path` with exactly one "/" between them, however many the base ends with
// or the path starts with; the base is otherwise used as stored (query and all).
std::string join_endpoint(std::string_view base, std::string_view path);

}  // namespace ai::xurl
