// The pieces of a rope: chunks of at most kMaxChunkBytes bytes of UTF-8, each ending on a
// character boundary, and their summary (bytes, UTF-16 units, line feeds), which the rope's tree
// sums so that any of the three can be sought in logarithmic time.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rope {

inline constexpr std::size_t kMaxChunkBytes = 256;

struct TextSummary {
  std::size_t bytes = 0;
  std::size_t utf16 = 0;
  std::size_t newlines = 0;

  void add_summary(const TextSummary& other) {
    bytes += other.bytes;
    utf16 += other.utf16;
    newlines += other.newlines;
  }
  bool operator==(const TextSummary&) const = default;
};

TextSummary summarize(std::string_view text);

class Chunk {
 public:
  using Summary = TextSummary;

  Chunk() = default;
  // `text` is at most kMaxChunkBytes long.
  explicit Chunk(std::string_view text);

  std::string_view text() const { return {bytes_.data(), len_}; }
  Summary summary() const { return summarize(text()); }

 private:
  std::uint16_t len_ = 0;
  std::array<char, kMaxChunkBytes> bytes_;
};

// Seek targets over one field of a rope's summary.
template <std::size_t TextSummary::*Field>
struct SummaryTarget {
  std::size_t value = 0;
  std::weak_ordering cmp(const TextSummary& position) const { return value <=> position.*Field; }
};
using ByteTarget = SummaryTarget<&TextSummary::bytes>;
using Utf16Target = SummaryTarget<&TextSummary::utf16>;
using NewlineTarget = SummaryTarget<&TextSummary::newlines>;

}  // namespace rope
