#include "ai/xresponse/line_feeds.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "vara/text/utf8.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ai::xresponse {

namespace {

// The last short block of the bytes, zero-padded, so that no load reads past them.
struct Tail {
  alignas(64) char bytes[64] = {};
};

Tail padded_tail(const char* bytes, std::size_t size) {
  Tail tail;
  std::memcpy(tail.bytes, bytes + size / 64 * 64, size % 64);
  return tail;
}

// Appends to the `count` offsets at `out` those of the line feeds in the 64-byte block at
// `first` whose bits are `bits`; answers the new count. Writes four offsets at a time whether the
// block holds them or not (the caller leaves room for them), so that a block costs no branch.
inline std::size_t append_offsets(std::uint64_t bits, std::size_t first, std::uint16_t* out, std::size_t count) {
  std::uint16_t* to = out + count;
  count += static_cast<std::size_t>(std::popcount(bits));
  for (;;) {
    for (int i = 0; i < 4; ++i) {
      to[i] = static_cast<std::uint16_t>(first + static_cast<std::size_t>(std::countr_zero(bits)));
      bits &= bits - 1;
    }
    if (bits == 0) return count;
    to += 4;
  }
}

[[maybe_unused]] std::uint64_t block_scalar(const char* p) {
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 64; ++i) bits |= std::uint64_t{p[i] == '\n'} << i;
  return bits;
}

[[maybe_unused]] std::size_t fill_scalar(const char* bytes, std::size_t size, std::uint16_t* out) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < size / 64; ++w) count = append_offsets(block_scalar(bytes + 64 * w), 64 * w, out, count);
  if (size % 64 != 0) count = append_offsets(block_scalar(padded_tail(bytes, size).bytes), size / 64 * 64, out, count);
  return count;
}

// Where a character ending the run may start at the earliest: three bytes before it, not before
// the check's start.
const char* character_search_start(const char* bytes, const char* check_from) {
  if (check_from >= bytes) return check_from;
  return bytes - std::min<std::ptrdiff_t>(3, bytes - check_from);
}

// `end`, or the start of a multi-byte character that `end` cuts short (not before `from`).
const char* complete_characters_end(const char* from, const char* end) {
  for (const char* p = end; p > from && end - p < 4;) {
    auto byte = static_cast<unsigned char>(*--p);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    std::ptrdiff_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return end - p < length ? p : end;
  }
  return end;
}

#if defined(__x86_64__)

// SSE2 is part of every x86-64 processor.
std::uint64_t block_sse2(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 4; ++i) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))} << (16 * i);
  }
  return bits;
}

std::size_t fill_sse2(const char* bytes, std::size_t size, std::uint16_t* out) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < size / 64; ++w) count = append_offsets(block_sse2(bytes + 64 * w), 64 * w, out, count);
  if (size % 64 != 0) count = append_offsets(block_sse2(padded_tail(bytes, size).bytes), size / 64 * 64, out, count);
  return count;
}

__attribute__((target("avx2"))) inline std::uint64_t block_avx2(const char* p) {
  const __m256i lf = _mm256_set1_epi8('\n');
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  auto low_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
  auto high_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
  return std::uint64_t{low_bits} | std::uint64_t{high_bits} << 32;
}

__attribute__((target("avx2"))) std::size_t fill_avx2(const char* bytes, std::size_t size, std::uint16_t* out) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < size / 64; ++w) count = append_offsets(block_avx2(bytes + 64 * w), 64 * w, out, count);
  if (size % 64 != 0) count = append_offsets(block_avx2(padded_tail(bytes, size).bytes), size / 64 * 64, out, count);
  return count;
}

// The UTF-8 check of 32 bytes at a time, after the lookup-table method of Keiser and Lemire
// ("Validating UTF-8 in less than one instruction per byte", 2021): each byte is classified
// with the one before it by three 16-entry tables, whose flags meet only for a fault, and the
// continuation bytes that a three- or four-byte lead asks for are checked apart.
namespace avx2_utf8 {

constexpr std::uint8_t kTooShort = 1 << 0;      // a lead not followed by a continuation byte
constexpr std::uint8_t kTooLong = 1 << 1;       // a continuation byte after an ASCII byte
constexpr std::uint8_t kOverlong3 = 1 << 2;     // E0 followed by 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;      // above U+10FFFF: F4 90.. and beyond
constexpr std::uint8_t kSurrogate = 1 << 4;     // ED followed by A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;     // C0 or C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;  // F5 and above followed by 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;     // F0 followed by 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;      // a continuation byte after a continuation byte
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("avx2"))) inline __m256i table(std::uint8_t t0, std::uint8_t t1, std::uint8_t t2, std::uint8_t t3,
                                                     std::uint8_t t4, std::uint8_t t5, std::uint8_t t6, std::uint8_t t7,
                                                     std::uint8_t t8, std::uint8_t t9, std::uint8_t t10,
                                                     std::uint8_t t11, std::uint8_t t12, std::uint8_t t13,
                                                     std::uint8_t t14, std::uint8_t t15) {
  auto c = [](std::uint8_t v) { return static_cast<char>(v); };
  return _mm256_setr_epi8(c(t0), c(t1), c(t2), c(t3), c(t4), c(t5), c(t6), c(t7), c(t8), c(t9), c(t10), c(t11), c(t12),
                          c(t13), c(t14), c(t15), c(t0), c(t1), c(t2), c(t3), c(t4), c(t5), c(t6), c(t7), c(t8), c(t9),
                          c(t10), c(t11), c(t12), c(t13), c(t14), c(t15));
}

// The 32 bytes ending `n` bytes before the end of `input`, the first of them from `prev`.
template <int N>
__attribute__((target("avx2"))) inline __m256i previous(__m256i input, __m256i prev) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(prev, input, 0x21), 16 - N);
}

__attribute__((target("avx2"))) inline __m256i high_nibbles(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Nonzero bytes where `input`, after the 32 bytes `prev`, holds a fault.
__attribute__((target("avx2"))) inline __m256i faults(__m256i input, __m256i prev) {
  const __m256i byte_1_high_table =
      table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts, kTwoConts,
            kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
            kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
  constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
  const __m256i byte_1_low_table =
      table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry, kCarry | kTooLarge,
            kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge | kSurrogate, kLarge, kLarge);
  constexpr std::uint8_t kAfterLead = kTooLong | kOverlong2 | kTwoConts;
  const __m256i byte_2_high_table =
      table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
            kAfterLead | kOverlong3 | kTooLarge1000 | kOverlong4, kAfterLead | kOverlong3 | kTooLarge,
            kAfterLead | kSurrogate | kTooLarge, kAfterLead | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort,
            kTooShort);
  __m256i prev1 = previous<1>(input, prev);
  __m256i byte_1_high = _mm256_shuffle_epi8(byte_1_high_table, high_nibbles(prev1));
  __m256i byte_1_low = _mm256_shuffle_epi8(byte_1_low_table, _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
  __m256i byte_2_high = _mm256_shuffle_epi8(byte_2_high_table, high_nibbles(input));
  __m256i special = _mm256_and_si256(_mm256_and_si256(byte_1_high, byte_1_low), byte_2_high);
  // A byte two after a lead of three or four bytes, or three after one of four, must continue it.
  __m256i third = _mm256_subs_epu8(previous<2>(input, prev), _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
  __m256i fourth = _mm256_subs_epu8(previous<3>(input, prev), _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
  __m256i must_continue = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  return _mm256_xor_si256(must_continue, special);
}

// Nonzero when the last bytes of `input` start a character that does not end within them.
__attribute__((target("avx2"))) inline __m256i cut_short(__m256i input) {
  const __m256i limits = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                                          static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
  return _mm256_subs_epu8(input, limits);
}

// 0xFF in the first `n` (0 to 32) bytes, 0 in the others.
alignas(64) constexpr std::uint8_t kFirstBytes[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
__attribute__((target("avx2"))) inline __m256i first_bytes(std::ptrdiff_t n) {
  n = std::clamp<std::ptrdiff_t>(n, 0, 32);
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirstBytes + 32 - n));
}

// The line feeds and the UTF-8 check of consecutive 64-byte blocks.
struct Utf8Blocks {
  __m256i prev;            // the 32 bytes before the next block
  __m256i fault;           // nonzero once a block held a fault
  __m256i prev_cut_short;  // nonzero when `prev` ends with a character cut short

  // The line-feed bits of the block at `p`, of which `valid_bytes` are its own (the others pad
  // the run's last block) and the first `skipped` lie before the check's start.
  __attribute__((target("avx2"))) std::uint64_t block(const char* p, std::ptrdiff_t valid_bytes,
                                                      std::ptrdiff_t skipped) {
    const __m256i lf = _mm256_set1_epi8('\n');
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    auto low_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
    auto high_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
    std::uint64_t bits = std::uint64_t{low_bits} | std::uint64_t{high_bits} << 32;
    // The bytes before the check's start read as ASCII.
    if (skipped > 0) {
      low = _mm256_andnot_si256(first_bytes(skipped), low);
      high = _mm256_andnot_si256(first_bytes(skipped - 32), high);
    }
    if (valid_bytes == 64 && _mm256_movemask_epi8(_mm256_or_si256(low, high)) == 0) {
      fault = _mm256_or_si256(fault, prev_cut_short);
      prev = high;
      prev_cut_short = _mm256_setzero_si256();
      return bits;
    }
    // In the run's last block, faults past its bytes are the zeros after a character cut short.
    __m256i found = _mm256_or_si256(_mm256_and_si256(faults(low, prev), first_bytes(valid_bytes)),
                                    _mm256_and_si256(faults(high, low), first_bytes(valid_bytes - 32)));
    fault = _mm256_or_si256(fault, found);
    prev = high;
    prev_cut_short = cut_short(high);
    return bits;
  }
};

}  // namespace avx2_utf8

__attribute__((target("avx2"))) std::size_t fill_checking_avx2(const char* bytes, std::size_t size,
                                                               const char*& check_from, std::uint16_t* out) {
  using namespace avx2_utf8;
  const char* end = bytes + size;
  // The 32 bytes before the run, as far back as the check goes (zeros stand for the others).
  __m256i prev = _mm256_setzero_si256();
  if (check_from < bytes) {
    if (bytes - check_from >= 32) {
      prev = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes - 32));
    } else {
      alignas(32) char before[32] = {};
      std::memcpy(before + 32 - (bytes - check_from), check_from, static_cast<std::size_t>(bytes - check_from));
      prev = _mm256_load_si256(reinterpret_cast<const __m256i*>(before));
    }
  }
  Utf8Blocks check{prev, _mm256_setzero_si256(), cut_short(prev)};
  std::ptrdiff_t skipped = check_from - bytes;
  std::size_t count = 0;
  for (std::size_t w = 0; w < size / 64; ++w, skipped -= 64)
    count = append_offsets(check.block(bytes + 64 * w, 64, skipped), 64 * w, out, count);
  if (size % 64 != 0) {
    Tail tail = padded_tail(bytes, size);
    count = append_offsets(check.block(tail.bytes, static_cast<std::ptrdiff_t>(size % 64), skipped), size / 64 * 64,
                           out, count);
  }
  check_from = _mm256_testz_si256(check.fault, check.fault)
                   ? complete_characters_end(character_search_start(bytes, check_from), end)
                   : nullptr;
  return count;
}

using Fill = std::size_t (*)(const char*, std::size_t, std::uint16_t*);
using FillChecking = std::size_t (*)(const char*, std::size_t, const char*&, std::uint16_t*);

Fill chosen_fill() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? fill_avx2 : fill_sse2;
}

FillChecking chosen_fill_checking() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? fill_checking_avx2 : detail::find_line_feeds_checking_utf8_portable;
}

#endif

}  // namespace

std::size_t find_line_feeds(const char* bytes, std::size_t size, std::uint16_t* out) {
#if defined(__x86_64__)
  static const Fill fill = chosen_fill();
  return fill(bytes, size, out);
#else
  return fill_scalar(bytes, size, out);
#endif
}

std::size_t find_line_feeds_checking_utf8(const char* bytes, std::size_t size, const char*& check_from,
                                          std::uint16_t* out) {
#if defined(__x86_64__)
  static const FillChecking fill = chosen_fill_checking();
  return fill(bytes, size, check_from, out);
#else
  return detail::find_line_feeds_checking_utf8_portable(bytes, size, check_from, out);
#endif
}

namespace detail {

std::size_t find_line_feeds_checking_utf8_portable(const char* bytes, std::size_t size, const char*& check_from,
                                                   std::uint16_t* out) {
  std::size_t count = find_line_feeds(bytes, size, out);
  // From the start of a character that the bytes before the run cut short.
  const char* from =
      check_from >= bytes ? check_from : complete_characters_end(character_search_start(bytes, check_from), bytes);
  const char* end = complete_characters_end(character_search_start(bytes, check_from), bytes + size);
  bool valid = from >= end || vara::is_valid_utf8(std::string_view(from, static_cast<std::size_t>(end - from)));
  check_from = valid ? end : nullptr;
  return count;
}

}  // namespace detail

}  // namespace ai::xresponse
