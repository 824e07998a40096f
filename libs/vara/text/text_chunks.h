// The text helpers over a text held in pieces (a rope's chunks): conversion between UTF-8 byte
// offsets and UTF-16 offsets, which input methods speak, and grapheme stepping.
//
// `TextChunks` is anything iterable whose elements convert to std::string_view, taken in order as
// one UTF-8 text; a character may even be split between two chunks. The conversions walk from the
// start without copying and are linear in the offset. A character counts 1 UTF-16 unit below
// U+10000 and 2 from there; an offset inside a character counts that whole character, and an
// offset past the end gives the whole text's length, so a byte offset converted to UTF-16 and
// back lands on the end of its character, clamped to the text. The grapheme forms copy the whole
// text and step over it as graphemes.h does.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>

#include "vara/text/graphemes.h"

namespace vara {

template <typename C>
concept TextChunks = std::ranges::input_range<const C&> &&
    std::convertible_to<std::ranges::range_reference_t<const C&>, std::string_view>;

// A half-open range of offsets in one unit (bytes or UTF-16 units, as the operation says).
struct OffsetRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const OffsetRange&) const = default;
};

namespace detail {

inline bool is_lead_byte(unsigned char b) { return (b & 0xC0) != 0x80; }
// UTF-16 units of the character led by `b`.
inline std::size_t utf16_units(unsigned char b) { return b >= 0xF0 ? 2 : 1; }

}  // namespace detail

// The UTF-16 units of the characters that start before `byte_offset`.
template <TextChunks C>
std::size_t utf16_offset_from_byte_offset(const C& chunks, std::size_t byte_offset) {
  std::size_t bytes = 0;
  std::size_t units = 0;
  for (std::string_view chunk : chunks) {
    std::size_t n = chunk.size();
    if (bytes + n > byte_offset) n = byte_offset - bytes;
    for (std::size_t i = 0; i < n; ++i) {
      auto b = static_cast<unsigned char>(chunk[i]);
      if (detail::is_lead_byte(b)) units += detail::utf16_units(b);
    }
    bytes += n;
    if (bytes >= byte_offset) break;
  }
  return units;
}

// The UTF-8 bytes of the characters whose UTF-16 position lies before `utf16_offset`.
template <TextChunks C>
std::size_t byte_offset_from_utf16_offset(const C& chunks, std::size_t utf16_offset) {
  std::size_t bytes = 0;
  std::size_t units = 0;
  for (std::string_view chunk : chunks) {
    for (char c : chunk) {
      auto b = static_cast<unsigned char>(c);
      if (detail::is_lead_byte(b)) {
        if (units >= utf16_offset) return bytes;
        units += detail::utf16_units(b);
      }
      ++bytes;
    }
  }
  return bytes;
}

template <TextChunks C>
OffsetRange utf16_range_from_byte_range(const C& chunks, OffsetRange bytes) {
  return {utf16_offset_from_byte_offset(chunks, bytes.start), utf16_offset_from_byte_offset(chunks, bytes.end)};
}

template <TextChunks C>
OffsetRange byte_range_from_utf16_range(const C& chunks, OffsetRange units) {
  return {byte_offset_from_utf16_offset(chunks, units.start), byte_offset_from_utf16_offset(chunks, units.end)};
}

template <TextChunks C>
std::string chunks_to_string(const C& chunks) {
  std::string text;
  for (std::string_view chunk : chunks) text.append(chunk);
  return text;
}

template <TextChunks C>
std::size_t next_grapheme_boundary(const C& chunks, std::size_t offset) {
  return next_grapheme_boundary(std::string_view(chunks_to_string(chunks)), offset);
}

template <TextChunks C>
std::size_t prev_grapheme_boundary(const C& chunks, std::size_t offset) {
  return prev_grapheme_boundary(std::string_view(chunks_to_string(chunks)), offset);
}

}  // namespace vara
