// Base64 for media requests: strict decoding of the standard alphabet, as attached images arrive,
// and unpadded encoding of the URL-safe alphabet, as signed tokens need it.
#pragma once

#include "vara/base64/base64.h"

namespace ai::media {

using vara::decode_base64;
using vara::encode_base64_url;

}  // namespace ai::media
