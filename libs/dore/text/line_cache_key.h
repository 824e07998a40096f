// The key under which a window caches the layout of one hard line: its text, shaping runs,
// inline elements, wrap width, line clamp and overflow-wrap mode. `LineCacheKeyRef` borrows
// everything (lookups copy nothing); `LineCacheKey` owns copies and is what the cache stores.
//
// Two keys are equal when every field is; floats compare as floats and hash by their bits.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "dore/shared_string/shared_string.h"
#include "dore/text/line.h"
#include "dore/text/line_run.h"
#include "dore/text_style/text_style.h"

namespace dore {

struct LineCacheKeyRef {
  std::string_view text;
  std::span<const LineLayoutRun> line_layout_runs;
  std::optional<std::span<const SpanElementLayout>> span_element_layouts;
  std::optional<Pixels> wrap_width;
  std::optional<std::size_t> line_clamp;
  std::optional<OverflowWrap> overflow_wrap;  // absent wraps as WrapNormal
  // The text as a shared string when the caller has one, so storing the key copies no text.
  const SharedString* shared_text = nullptr;

  friend bool operator==(const LineCacheKeyRef& a, const LineCacheKeyRef& b);
};

struct LineCacheKey {
  SharedString text;
  std::vector<LineLayoutRun> line_layout_runs;
  std::optional<std::vector<SpanElementLayout>> span_element_layouts;
  std::optional<Pixels> wrap_width;
  std::optional<std::size_t> line_clamp;
  std::optional<OverflowWrap> overflow_wrap;
  std::size_t hash = 0;  // hash_line_cache_key of the key, computed once

  static LineCacheKey from_ref(const LineCacheKeyRef& key);
  // The same when the key's hash is already known.
  static LineCacheKey from_ref(const LineCacheKeyRef& key, std::size_t hash);
  LineCacheKeyRef as_ref() const;
};

std::size_t hash_line_cache_key(const LineCacheKeyRef& key);
// The same with `text_hash`, hash_line_text of the key's text, already known.
std::size_t hash_line_cache_key(const LineCacheKeyRef& key, std::size_t text_hash);
std::size_t hash_line_text(std::string_view text);

// A borrowed key with its hash, so that looking a long line up in several maps hashes it once.
struct HashedLineCacheKeyRef {
  const LineCacheKeyRef& key;
  std::size_t hash = 0;
};

// Hash and equality over stored keys and borrowed ones alike, for heterogeneous lookup.
struct LineCacheKeyHash {
  using is_transparent = void;
  std::size_t operator()(const LineCacheKeyRef& key) const { return hash_line_cache_key(key); }
  std::size_t operator()(const HashedLineCacheKeyRef& key) const { return key.hash; }
  std::size_t operator()(const std::shared_ptr<const LineCacheKey>& key) const { return key->hash; }
};
struct LineCacheKeyEqual {
  using is_transparent = void;
  static LineCacheKeyRef ref(const LineCacheKeyRef& key) { return key; }
  static LineCacheKeyRef ref(const HashedLineCacheKeyRef& key) { return key.key; }
  static LineCacheKeyRef ref(const std::shared_ptr<const LineCacheKey>& key) { return key->as_ref(); }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return ref(a) == ref(b);
  }
};

}  // namespace dore

template <>
struct fmt::formatter<dore::LineCacheKeyRef> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::LineCacheKeyRef& key, fmt::format_context& context) const;
};
