// The bytes that travel through the clipboard, in and out, as pure functions over byte strings:
// the text hash that ties metadata to its text, the text encodings of the text targets, and the
// checks on what other programs send. Everything read from another program is untrusted: sizes
// and headers are checked before anything is believed, and invalid text is repaired, never
// passed on as it came.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dore_linux {

// SeaHash with its standard keys over the bytes.
std::uint64_t seahash(std::span<const std::uint8_t> bytes);
// The hash a text's metadata carries: SeaHash over the text's UTF-8 bytes and one 0xFF byte.
std::uint64_t text_hash(std::string_view text);
// The 8 little-endian bytes of the text hash target.
std::string text_hash_bytes(std::string_view text);
// The hash target's value: its first 8 bytes, little-endian; none when it is shorter.
std::optional<std::uint64_t> read_text_hash(std::span<const std::uint8_t> bytes);

// UTF-8 from another program, with every invalid sequence replaced by U+FFFD and cut at the
// first NUL (a C string's end).
std::string repair_utf8(std::span<const std::uint8_t> bytes);
// STRING (ISO 8859-1) to UTF-8, and back (characters outside Latin-1 become '?').
std::string latin1_to_utf8(std::span<const std::uint8_t> bytes);
std::string utf8_to_latin1(std::string_view text);

// Whether bytes are a BMP file whose headers are consistent with its size: the "BM" signature,
// a known info-header size, sane dimensions and bit depth, and pixel data that starts after the
// headers and colour table and fits in the file.
bool is_valid_bmp(std::span<const std::uint8_t> bytes);

}  // namespace dore_linux
