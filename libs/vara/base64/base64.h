// Base64: strict decoding of the standard alphabet (padding required and canonical, no white
// space), padded encoding of the standard alphabet, and unpadded encoding of the URL-safe
// alphabet, as signed tokens need it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vara {

// The decoded bytes, or none when `text` is not canonical padded standard Base64.
std::optional<std::string> decode_base64(std::string_view text);

std::string encode_base64(std::string_view bytes);
std::string encode_base64_url(std::string_view bytes);

}  // namespace vara
