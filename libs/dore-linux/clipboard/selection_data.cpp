/*
 * Hashes, converts and checks clipboard bytes without keeping any state. The text hash runs over
 * four lanes that are folded together at the end, and its bytes are written and read in
 * little-endian order whatever the host. The text converters walk their input one sequence at a
 * time and always move on by at least one byte, so broken input cannot stall them. The bitmap
 * check reads header fields only after the length that covers them has been confirmed.
 */
#include "dore-linux/clipboard/selection_data.h"

#include <cstring>

#include "vara/text/text.h"
#include "vara/text/utf8.h"

namespace dore_linux {

namespace {

// Multiplication wraps modulo 2^64. The top four bits choose how far the upper half is shifted (0
// to 15) before it is folded into the lower bits: a top digit of 3 gives x ^= (x >> 32) >> 3.
std::uint64_t diffuse(std::uint64_t x) {
  x *= 0x6eed0e9da4d94a4full;
  std::uint64_t a = x >> 32;
  std::uint64_t b = x >> 60;
  x ^= a >> b;
  x *= 0x6eed0e9da4d94a4full;
  return x;
}

// Needs 8 readable bytes. Assembling them one by one works at any alignment and byte order.
std::uint64_t read_u64(const std::uint8_t* p) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// 1 to 7 trailing bytes, little-endian.
std::uint64_t read_int(const std::uint8_t* p, std::size_t n) {
  std::uint64_t value = 0;
  for (std::size_t i = n; i > 0; --i) value = (value << 8) | p[i - 1];
  return value;
}

// The caller must have checked that `at + 3` is inside the span. The casts come before the shifts
// so that a top byte of 0x80 or more does not shift into an int's sign bit.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::uint64_t seahash(std::span<const std::uint8_t> bytes) {
  std::uint64_t a = 0x16f11fe89b0d677cull, b = 0xb480a793d8e6c86cull, c = 0x6fe2e5aaf078ebc9ull,
                d = 0x14f994a4c5259381ull;
  const std::uint8_t* p = bytes.data();
  std::size_t blocks = bytes.size() / 32;
  for (std::size_t i = 0; i < blocks; ++i, p += 32) {
    a = diffuse(a ^ read_u64(p));
    b = diffuse(b ^ read_u64(p + 8));
    c = diffuse(c ^ read_u64(p + 16));
    d = diffuse(d ^ read_u64(p + 24));
  }
  std::size_t rest = bytes.size() % 32;
  std::uint64_t* lanes[] = {&a, &b, &c, &d};
  // At most 31 bytes are left, so four lanes suffice. With 13 left, lane `a` takes 8 and lane `b`
  // takes 5.
  for (std::size_t lane = 0; rest > 0; ++lane) {
    std::size_t n = rest < 8 ? rest : 8;
    *lanes[lane] = diffuse(*lanes[lane] ^ (n == 8 ? read_u64(p) : read_int(p, n)));
    p += n;
    rest -= n;
  }
  a ^= b;
  c ^= d;
  a ^= c;
  // Without the length, "a" and "a" followed by a zero byte would hash alike, since trailing zeros
  // do not change a lane's value.
  a ^= static_cast<std::uint64_t>(bytes.size());
  return diffuse(a);
}

std::uint64_t text_hash(std::string_view text) {
  std::string bytes(text);
  bytes += '\xFF';
  return seahash({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string text_hash_bytes(std::string_view text) {
  std::uint64_t hash = text_hash(text);
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((hash >> (8 * i)) & 0xFF);
  return bytes;
}

std::optional<std::uint64_t> read_text_hash(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8) return std::nullopt;
  return read_u64(bytes.data());
}

std::string repair_utf8(std::span<const std::uint8_t> bytes) {
  const char* p = reinterpret_cast<const char*>(bytes.data());
  const char* end = p + bytes.size();
  if (const void* nul = std::memchr(p, 0, bytes.size())) end = static_cast<const char*>(nul);
  std::string out;
  out.reserve(static_cast<std::size_t>(end - p));
  while (p < end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      out += *p++;
      continue;
    }
    std::size_t n = vara::utf8_sequence_length(p, end);
    // Only one byte is skipped, so the next is examined afresh: ED A0 80 becomes three replacement
    // characters.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++p;
      continue;
    }
    out.append(p, n);
    p += n;
  }
  return out;
}

std::string latin1_to_utf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t byte : bytes) {
    if (byte == 0) break;
    // A Latin-1 byte is its own code point: E9 becomes C3 A9.
    vara::append_utf8(out, byte);
  }
  return out;
}

std::string utf8_to_latin1(std::string_view text) {
  std::string out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      out += *p++;
      continue;
    }
    std::size_t n = vara::utf8_sequence_length(p, end);
    // Two-byte sequences cover U+0080 to U+07FF, so a non-ASCII Latin-1 character can only be one
    // of these. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (n == 2) {
      char32_t cp = (c & 0x1F) << 6 | (static_cast<unsigned char>(p[1]) & 0x3F);
      out += cp < 0x100 ? static_cast<char>(cp) : '?';
    } else {
      out += '?';
    }
    p += n == 0 ? 1 : n;
  }
  return out;
}

bool is_valid_bmp(std::span<const std::uint8_t> b) {
  constexpr std::size_t kFileHeader = 14;
  // 26 bytes hold the smallest header, whose last field ends at byte 25.
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return false;
  std::uint32_t offset = le32(b, 10);
  std::uint32_t info_size = le32(b, 14);
  if (info_size != 12 && info_size != 40 && info_size != 52 && info_size != 56 && info_size != 108 &&
      info_size != 124) {
    return false;
  }
  if (b.size() < kFileHeader + info_size) return false;
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, colours = 0, compression = 0;
  if (info_size == 12) {
    width = le16(b, 18);
    height = le16(b, 20);
    bits = le16(b, 24);
  } else {
    // Read as signed: a negative height means rows stored top to bottom.
    width = static_cast<std::int32_t>(le32(b, 18));
    height = static_cast<std::int32_t>(le32(b, 22));
    bits = le16(b, 28);
    compression = le32(b, 30);
    colours = le32(b, 46);
  }
  // These limits also keep the row arithmetic below far from overflowing 64 bits.
  if (width <= 0 || height == 0 || width > 65535 || height > 65535 || height < -65535) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // The colour table follows the headers: indexed images name their colours, bit-field masks
  // of an old-style header follow it as 12 bytes.
  std::uint64_t table = 0;
  std::uint64_t entry = info_size == 12 ? 3 : 4;
  if (bits <= 8) {
    // A count of 0 means the full table: 8 bits give 256 entries, 1024 bytes with 4-byte entries.
    std::uint64_t count = colours != 0 ? colours : (std::uint64_t{1} << bits);
    if (count > (std::uint64_t{1} << bits)) return false;
    table = count * entry;
  } else if (compression == 3 && info_size == 40) {
    table = 12;
  }
  std::uint64_t headers = kFileHeader + info_size + table;
  // The upper bound must hold before `b.size() - offset` is computed below, or that would wrap.
  if (offset < headers || offset > b.size()) return false;
  // Uncompressed rows, each padded to 4 bytes, must fit.
  if (compression == 0) {
    // Rounds the bits up to whole 32-bit words: 3 pixels of 8 bits are 24 bits, so 4 bytes.
    std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    if (row * rows > b.size() - offset) return false;
  }
  return true;
}

}  // namespace dore_linux
