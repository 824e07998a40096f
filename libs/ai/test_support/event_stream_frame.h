// Event-stream frames as a Converse stream reply carries them, built by tests: string headers,
// the payload and both checksums.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"

namespace ai::test {

inline void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline std::string encode_frame(const std::vector<std::pair<std::string, std::string>>& headers,
                                std::string_view payload) {
  using provider::amazon_bedrock::language_model::response::crc32;
  std::string header_bytes;
  for (const auto& [name, value] : headers) {
    header_bytes.push_back(static_cast<char>(name.size()));
    header_bytes += name;
    header_bytes.push_back(7);  // a string
    header_bytes.push_back(static_cast<char>((value.size() >> 8) & 0xFF));
    header_bytes.push_back(static_cast<char>(value.size() & 0xFF));
    header_bytes += value;
  }
  std::string out;
  put_u32(out, static_cast<std::uint32_t>(16 + header_bytes.size() + payload.size()));
  put_u32(out, static_cast<std::uint32_t>(header_bytes.size()));
  put_u32(out, crc32(out));
  out += header_bytes;
  out += payload;
  put_u32(out, crc32(out));
  return out;
}

// An event frame as the service sends it.
inline std::string event_frame(std::string_view type, std::string_view payload) {
  return encode_frame(
      {{":event-type", std::string(type)}, {":content-type", "application/json"}, {":message-type", "event"}}, payload);
}

// An exception frame as the service sends it.
inline std::string exception_frame(std::string_view type, std::string_view payload) {
  return encode_frame(
      {{":exception-type", std::string(type)}, {":content-type", "application/json"}, {":message-type", "exception"}},
      payload);
}

}  // namespace ai::test
