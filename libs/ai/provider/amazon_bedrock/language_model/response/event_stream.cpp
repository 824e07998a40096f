/*
 * Collects body bytes and cuts them into frames, testing a checksum before the bytes it covers are
 * used. Bytes enter through feed, and next reads at offset_, which moves past a frame once that
 * frame is wholly buffered. A fault inside a frame of known length costs that frame alone, and
 * next carries on behind it. A fault that leaves the next frame's start unknown goes through
 * broken, after which feed drops its input and next reports the end.
 */
#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"

#include <array>

namespace ai::provider::amazon_bedrock::language_model::response {
namespace {

constexpr std::size_t kPrelude = 12;  // two lengths and the prelude checksum
// The size of a frame with neither headers nor payload, 16 bytes, and so the smallest total length
// accepted.
constexpr std::size_t kOverhead = kPrelude + 4;

constexpr std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto kCrcTable = make_crc_table();

// The caller makes sure four bytes exist at `at`. The cast through unsigned char keeps bytes from
// 0x80 up from being sign-extended into the higher bits.
std::uint32_t read_u32(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}
std::uint16_t read_u16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                    static_cast<unsigned char>(bytes[at + 1]));
}

// The headers of a frame, or none when they do not parse.
std::optional<std::vector<std::pair<std::string, std::string>>> parse_headers(std::string_view bytes) {
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t name_length = static_cast<unsigned char>(bytes[at++]);
    // The extra 1 is the type byte behind the name, so reading the type below needs no check of
    // its own.
    if (name_length == 0 || bytes.size() - at < name_length + 1) return std::nullopt;
    std::string name(bytes.substr(at, name_length));
    at += name_length;
    auto type = static_cast<unsigned char>(bytes[at++]);
    std::size_t fixed = 0;
    switch (type) {
      case 0:  // true
      case 1:  // false
        // Continues the while loop, not the switch: these two kinds have no value bytes, the type
        // itself is the value.
        continue;
      case 2: fixed = 1; break;   // byte
      case 3: fixed = 2; break;   // short
      case 4: fixed = 4; break;   // integer
      case 5:                     // long
      case 8: fixed = 8; break;   // timestamp
      case 9: fixed = 16; break;  // uuid
      case 6:                     // byte array
      case 7: {                   // string
        if (bytes.size() - at < 2) return std::nullopt;
        std::size_t length = read_u16(bytes, at);
        at += 2;
        if (bytes.size() - at < length) return std::nullopt;
        headers.emplace_back(std::move(name), std::string(bytes.substr(at, length)));
        at += length;
        continue;
      }
      default: return std::nullopt;
    }
    if (bytes.size() - at < fixed) return std::nullopt;
    at += fixed;
  }
  return headers;
}

vara::Error frame_error(std::string_view reason) {
  return vara::Error("Unexpected error: Invalid event stream: " + std::string(reason));
}

}  // namespace

// Undoing the final inversion on entry is what lets one call's result be passed as `crc` to the
// next.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (char byte : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

const std::string* Frame::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (key == name) return &value;
  return nullptr;
}

void EventStreamDecoder::feed(std::string_view bytes) {
  if (broken_) return;
  // Consumed bytes are erased once they make up half the buffer, which keeps the moving of the
  // remainder cheap: with 100 bytes held, an offset of 60 triggers it and one of 40 does not.
  if (offset_ > 0 && offset_ * 2 >= buffer_.size()) {
    buffer_.erase(0, offset_);
    offset_ = 0;
  }
  buffer_.append(bytes);
}

xresponse::Poll<EventStreamDecoder::Item> EventStreamDecoder::broken(std::string reason) {
  broken_ = true;
  buffer_.clear();
  offset_ = 0;
  return xresponse::Poll<Item>::ready(tl::unexpected(frame_error(reason)));
}

xresponse::Poll<EventStreamDecoder::Item> EventStreamDecoder::next() {
  if (broken_) return xresponse::Poll<Item>::end();
  std::string_view rest = std::string_view(buffer_).substr(offset_);
  if (rest.size() < kPrelude) {
    if (!finished_) return xresponse::Poll<Item>::pending();
    if (rest.empty()) return xresponse::Poll<Item>::end();
    return broken("truncated frame");
  }
  std::uint32_t total = read_u32(rest, 0);
  std::uint32_t headers_length = read_u32(rest, 4);
  // Checked before the lengths are used, since a damaged total would decide how many bytes to wait
  // for.
  if (crc32(rest.substr(0, 8)) != read_u32(rest, 8)) return broken("prelude checksum mismatch");
  saw_prelude_ = true;
  // The lower bound comes first so that the subtraction cannot wrap. A total of 16 leaves room for
  // 0 header bytes, so a headers length of 1 is refused.
  if (total < kOverhead || total > kMaxFrameLength || headers_length > total - kOverhead)
    return broken("frame length " + std::to_string(total) + " out of range");
  if (rest.size() < total) {
    if (!finished_) return xresponse::Poll<Item>::pending();
    return broken("truncated frame");
  }
  std::string_view message = rest.substr(0, total);
  // Moved before the remaining checks, so that a frame failing them is already skipped. `message`
  // stays valid because buffer_ itself is not touched here.
  offset_ += total;
  if (crc32(message.substr(0, total - 4)) != read_u32(message, total - 4))
    return xresponse::Poll<Item>::ready(tl::unexpected(frame_error("message checksum mismatch")));
  auto headers = parse_headers(message.substr(kPrelude, headers_length));
  if (!headers) return xresponse::Poll<Item>::ready(tl::unexpected(frame_error("malformed headers")));
  // For a total of 29 without headers the payload is 29 - 16 - 0 = 13 bytes.
  Frame frame{std::move(*headers),
              std::string(message.substr(kPrelude + headers_length, total - kOverhead - headers_length))};
  return xresponse::Poll<Item>::ready(std::move(frame));
}

}  // namespace ai::provider::amazon_bedrock::language_model::response
