// The binary event stream a Converse stream reply comes in, cut into frames as its bytes arrive.
// A frame is: total length and headers length (4 bytes each, big-endian), a CRC-32 of those 8
// bytes, the headers, the payload, and a CRC-32 of everything before it. A header is a name (1
// length byte), a value type (1 byte) and the value; string and byte-array values are kept, the
// other kinds are read past. A frame whose message checksum fails or whose headers do not parse
// is an error and is skipped; a broken prelude (bad checksum, impossible lengths) loses the
// framing, so that error ends the stream, as does a frame the body ends inside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/xresponse/poll.h"
#include "vara/error/error.h"

namespace ai::provider::amazon_bedrock::language_model::response {

// The CRC-32 (ISO-HDLC, as zlib computes it) of `bytes`, continuing from `crc`.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

struct Frame {
  std::vector<std::pair<std::string, std::string>> headers;  // string and byte-array values
  std::string payload;

  // The value of the header `name`, if the frame has it.
  const std::string* header(std::string_view name) const;
};

// The largest frame accepted, as the service limits its messages.
inline constexpr std::uint32_t kMaxFrameLength = 16 * 1024 * 1024;

class EventStreamDecoder {
 public:
  using Item = vara::Result<Frame>;

  void feed(std::string_view bytes);
  void finish() { finished_ = true; }
  // Pending until a whole frame has arrived, a frame or a frame's error, or the end.
  xresponse::Poll<Item> next();
  // Whether a frame's prelude has checked out: the bytes are an event stream.
  bool saw_prelude() const { return saw_prelude_; }
  // Whether the framing broke: its error was the last item.
  bool broken() const { return broken_; }

 private:
  xresponse::Poll<Item> broken(std::string reason);

  std::string buffer_;
  std::size_t offset_ = 0;  // where the next frame starts in buffer_
  bool finished_ = false;
  bool broken_ = false;
  bool saw_prelude_ = false;
};

}  // namespace ai::provider::amazon_bedrock::language_model::response
