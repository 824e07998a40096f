/*
 * Marks the line feeds of a byte run as bits, one 64-bit word for each 64-byte block. Each fill
 * function handles the whole blocks in place and a short last block through a zero-padded copy,
 * and differs from the others only in how it compares a block. On x86-64 the AVX2 or SSE2 form is
 * picked at run time on the first call; other processors use the scalar loop. An empty run writes
 * nothing.
 */
#include "ai/xresponse/line_feed_bits.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ai::xresponse {

namespace {

// The last short block of the bytes, zero-padded, so that no load reads past them.
struct Tail {
  alignas(64) char bytes[64] = {};
};

// `size / 64 * 64` rounds down to the start of the short block: for 130 bytes, the 2 bytes from
// offset 128 are copied. The zeros behind them are not line feeds, so their bits stay clear.
Tail padded_tail(const char* bytes, std::size_t size) {
  Tail tail;
  std::memcpy(tail.bytes, bytes + size / 64 * 64, size % 64);
  return tail;
}

[[maybe_unused]] std::uint64_t block_scalar(const char* p) {
  std::uint64_t bits = 0;
  // The comparison is widened to 64 bits before the shift, since shifting an int by 32 or more is
  // undefined.
  for (unsigned i = 0; i < 64; ++i) bits |= std::uint64_t{p[i] == '\n'} << i;
  return bits;
}

[[maybe_unused]] void fill_scalar(const char* bytes, std::size_t size, std::uint64_t* out) {
  for (std::size_t w = 0; w < size / 64; ++w) out[w] = block_scalar(bytes + 64 * w);
  if (size % 64 != 0) out[size / 64] = block_scalar(padded_tail(bytes, size).bytes);
}

#if defined(__x86_64__)

// SSE2 is part of every x86-64 processor.
std::uint64_t block_sse2(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 4; ++i) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    // Each 16-byte compare gives 16 bits, placed by the shift: the fourth load (i = 3) fills bits
    // 48 to 63.
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))} << (16 * i);
  }
  return bits;
}

void fill_sse2(const char* bytes, std::size_t size, std::uint64_t* out) {
  for (std::size_t w = 0; w < size / 64; ++w) out[w] = block_sse2(bytes + 64 * w);
  if (size % 64 != 0) out[size / 64] = block_sse2(padded_tail(bytes, size).bytes);
}

// The attribute lets the compiler use AVX2 in this function alone, so it may run only after the
// processor check in chosen_fill.
__attribute__((target("avx2"))) inline std::uint64_t block_avx2(const char* p) {
  const __m256i lf = _mm256_set1_epi8('\n');
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  // The mask comes back as a signed int. Without the cast to 32 unsigned bits, a line feed at byte
  // 31 would make it negative, and widening would set all the upper bits.
  auto low_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
  auto high_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
  return std::uint64_t{low_bits} | std::uint64_t{high_bits} << 32;
}

__attribute__((target("avx2"))) void fill_avx2(const char* bytes, std::size_t size, std::uint64_t* out) {
  for (std::size_t w = 0; w < size / 64; ++w) out[w] = block_avx2(bytes + 64 * w);
  if (size % 64 != 0) out[size / 64] = block_avx2(padded_tail(bytes, size).bytes);
}

using Fill = void (*)(const char*, std::size_t, std::uint64_t*);

Fill chosen_fill() {
  // Fills in the processor data that the next line reads, which matters if this runs during early
  // static initialisation.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? fill_avx2 : fill_sse2;
}

#endif

}  // namespace

void find_line_feeds(const char* bytes, std::size_t size, std::uint64_t* out) {
#if defined(__x86_64__)
  // A local static is initialised once, even when several threads call at the same time, so later
  // calls skip the processor check.
  static const Fill fill = chosen_fill();
  fill(bytes, size, out);
#else
  fill_scalar(bytes, size, out);
#endif
}

}  // namespace ai::xresponse
