// Copies that write around the cache, for bulk builds of trees too big to stay in it.
//
// A store to a line that is not in the cache first reads the line in, so a build that writes
// more memory than the cache holds moves each of its bytes twice. A streamed store writes whole
// lines without reading them. Streamed stores are weakly ordered: a build fences them once,
// before anyone else may see its nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace sum_tree {

// Whether this machine has streamed stores (else the copies below are plain ones).
#if defined(__x86_64__)
inline constexpr bool kHasStreamedStores = true;
#else
inline constexpr bool kHasStreamedStores = false;
#endif

// Copies `Bytes` bytes, a multiple of 8, between ends that are 8-byte aligned, with streamed
// stores where the machine has them. The source is read in 8-byte units: a source just written
// in fields of 8 bytes (the usual staged node) is then read from the stores that wrote it, where
// a 16-byte read over two of them would wait for both to reach the cache.
template <std::size_t Bytes>
inline void streamed_copy(void* to, const void* from) {
  static_assert(Bytes % 8 == 0, "streamed copies move whole 8-byte units");
#if defined(__x86_64__)
  auto* out = static_cast<std::byte*>(to);
  const auto* in = static_cast<const std::byte*>(from);
  const auto copy8 = [&](std::size_t at) {
    std::int64_t value;
    std::memcpy(&value, in + at, 8);
    _mm_stream_si64(reinterpret_cast<long long*>(out + at), value);
  };
  const auto load16 = [&](std::size_t at) {
    const __m128d low = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at)));
    return _mm_castpd_si128(_mm_loadh_pd(low, reinterpret_cast<const double*>(in + at + 8)));
  };
  // The 16-byte units start where `to` is 16-byte aligned: at 0, or after an 8-byte head.
  const auto copy16 = [&]<std::size_t... I>(std::size_t start, std::index_sequence<I...>) {
    (_mm_stream_si128(reinterpret_cast<__m128i*>(out + start + 16 * I), load16(start + 16 * I)), ...);
  };
  constexpr std::size_t kUnits = Bytes / 16;
  if constexpr (Bytes % 16 == 0) {
    if ((reinterpret_cast<std::uintptr_t>(to) & 15) == 0) {
      copy16(0, std::make_index_sequence<kUnits>{});
    } else {
      copy8(0);
      copy16(8, std::make_index_sequence<kUnits - 1>{});
      copy8(Bytes - 8);
    }
  } else {
    if ((reinterpret_cast<std::uintptr_t>(to) & 15) == 0) {
      copy16(0, std::make_index_sequence<kUnits>{});
      copy8(Bytes - 8);
    } else {
      copy8(0);
      copy16(8, std::make_index_sequence<kUnits>{});
    }
  }
#else
  std::memcpy(to, from, Bytes);
#endif
}

// Writes `value`, of a size that is a multiple of 8, to 8-byte aligned `to` with streamed 8-byte
// stores where the machine has them (else a plain copy).
template <typename V>
inline void streamed_store(void* to, const V& value) {
  static_assert(sizeof(V) % 8 == 0 && std::is_trivially_copyable_v<V>, "streamed stores write whole 8-byte units");
#if defined(__x86_64__)
  std::int64_t words[sizeof(V) / 8];
  std::memcpy(words, &value, sizeof(V));
  for (std::size_t i = 0; i < sizeof(V) / 8; ++i) {
    _mm_stream_si64(reinterpret_cast<long long*>(static_cast<std::byte*>(to) + 8 * i), words[i]);
  }
#else
  std::memcpy(to, &value, sizeof(V));
#endif
}

// Orders every streamed store before the stores that follow, so that a thread that is handed
// the memory through them sees it written.
inline void streamed_fence() {
#if defined(__x86_64__)
  _mm_sfence();
#endif
}

}  // namespace sum_tree
