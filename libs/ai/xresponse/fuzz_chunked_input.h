// The input layout of the stream fuzz targets: the first byte says how many of the following
// bytes are chunk lengths (each one more than the byte), the rest is the body to cut with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ai::xresponse {

struct FuzzChunkedInput {
  std::vector<std::size_t> cuts;
  std::string_view body;
};

// None when the input is too short to hold its lengths.
inline std::optional<FuzzChunkedInput> split_fuzz_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return std::nullopt;
  const std::size_t count = data[0] % 8;
  if (size < 1 + count) return std::nullopt;
  FuzzChunkedInput input;
  for (std::size_t i = 0; i < count; ++i) input.cuts.push_back(std::size_t{data[1 + i]} + 1);
  input.body = std::string_view(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);
  return input;
}

}  // namespace ai::xresponse
