// The most the program holds of one part of a reply: one line of a streamed reply, one error
// body, one model list. A base64 image inside a reply stays far below it; beyond it the reply is
// refused, so memory stays bounded whatever a server sends.
#pragma once

#include <cstddef>

namespace ai::xresponse {

inline constexpr std::size_t kMaxReplyPartBytes = std::size_t{64} << 20;

}  // namespace ai::xresponse
