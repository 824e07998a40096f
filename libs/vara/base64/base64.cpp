/*
 * Converts bytes to base64 text and back, taking three bytes as four characters of six bits. Both
 * encoders share one routine and differ in alphabet and padding. The decoder knows the standard
 * alphabet and needs full groups of four, so what encode_base64_url writes is not in general
 * readable by it.
 */
#include "vara/base64/base64.h"

#include <array>
#include <cstdint>

namespace vara {

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps a byte to its place in the alphabet (A to 0, / to 63) and everything else to -1. With 256
// entries, every unsigned char is a valid index.
constexpr std::array<std::int8_t, 256> decode_table() {
  std::array<std::int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  for (std::size_t i = 0; i < kStandard.size(); ++i)
    table[static_cast<unsigned char>(kStandard[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = decode_table();

}  // namespace

// Empty text decodes to an empty string; nullopt is kept for malformed text.
std::optional<std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    bool last = at + 4 == text.size();
    std::size_t padding = 0;
    // Only the last group may be padded: QUI= has a padding of 1 and QQ== of 2. A = anywhere else
    // goes through the table, where it is -1, and fails the decoding.
    if (last && text[at + 3] == '=') padding = text[at + 2] == '=' ? 2 : 1;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // A padded place adds six zero bits, which keeps the group 24 bits wide.
      std::int8_t value = 0;
      if (i < 4 - padding) {
        value = kDecode[static_cast<unsigned char>(text[at + i])];
        if (value < 0) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    // Bits below the last whole byte must be zero, so that each text has one decoding.
    if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) return std::nullopt;
    // For QUI= the values 16, 20, 8 and 0 make 0x414200, which gives 0x41 and 0x42, the text AB;
    // the third byte is left out.
    out.push_back(static_cast<char>(group >> 16));
    if (padding < 2) out.push_back(static_cast<char>((group >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(group & 0xFF));
  }
  return out;
}

namespace {

std::string encode(std::string_view bytes, std::string_view alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t at = 0;
  // Goes through unsigned char because a plain char may be signed: 0xFF would otherwise widen to
  // 0xFFFFFFFF and spoil the other bytes of its group.
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  for (; at + 3 <= bytes.size(); at += 3) {
    std::uint32_t group = (byte(at) << 16) | (byte(at + 1) << 8) | byte(at + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(alphabet[(group >> shift) & 0x3F]);
  }
  std::size_t rest = bytes.size() - at;
  // One byte left over fills two characters, the second ending in four zero bits: 0x41 becomes QQ.
  if (rest == 1) {
    std::uint32_t group = byte(at) << 16;
    out.push_back(alphabet[(group >> 18) & 0x3F]);
    out.push_back(alphabet[(group >> 12) & 0x3F]);
    if (pad) out += "==";
  } else if (rest == 2) {
    // Two bytes left over fill three characters, the last ending in two zero bits: AB becomes QUI.
    std::uint32_t group = (byte(at) << 16) | (byte(at + 1) << 8);
    out.push_back(alphabet[(group >> 18) & 0x3F]);
    out.push_back(alphabet[(group >> 12) & 0x3F]);
    out.push_back(alphabet[(group >> 6) & 0x3F]);
    if (pad) out += "=";
  }
  return out;
}

}  // namespace

std::string encode_base64(std::string_view bytes) { return encode(bytes, kStandard, true); }
std::string encode_base64_url(std::string_view bytes) { return encode(bytes, kUrlSafe, false); }

}  // namespace vara
