/*
 * Compares, hashes, copies and prints the keys of laid-out lines. Stored and borrowed keys are
 * both compared as a LineCacheKeyRef, and from_ref and as_ref convert between the two forms. Equal
 * keys must hash alike in either form, or a lookup would miss a stored line, so whatever the hash
 * mixes in must count in the comparison too. The text's hash is the starting seed, which lets a
 * caller reuse it for several keys of one text.
 */
#include "dore/text/line_cache_key.h"

#include <algorithm>
#include <bit>

#include <fmt/ranges.h>

namespace dore {

namespace {

// The seed's own shifted bits take part, so the order of calls matters: the same two runs swapped
// normally give another hash.
void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
// +0 and -0 are equal keys, so they must hash alike.
std::size_t bits(Pixels value) { return value.value == 0 ? 0 : std::bit_cast<std::uint32_t>(value.value); }
bool same_float(Pixels a, Pixels b) { return a.value == b.value; }

// An absent list and an empty one make different keys.
bool same_elements(const std::optional<std::span<const SpanElementLayout>>& a,
                   const std::optional<std::span<const SpanElementLayout>>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::equal(a->begin(), a->end(), b->begin(), b->end());
}

}  // namespace

bool operator==(const LineCacheKeyRef& a, const LineCacheKeyRef& b) {
  const auto& runs_a = a.line_layout_runs;
  const auto& runs_b = b.line_layout_runs;
  // Texts in one buffer are equal without a look at their bytes: a long line is often compared
  // with the stored key that shares its text.
  bool same_text = a.text.size() == b.text.size() && (a.text.data() == b.text.data() || a.text == b.text);
  if (!same_text || !std::equal(runs_a.begin(), runs_a.end(), runs_b.begin(), runs_b.end())) return false;
  // Presence is compared first, so that a width in `a` guarantees one in `b` for the dereference
  // that follows.
  if (a.wrap_width.has_value() != b.wrap_width.has_value()) return false;
  if (a.wrap_width && !same_float(*a.wrap_width, *b.wrap_width)) return false;
  return same_elements(a.span_element_layouts, b.span_element_layouts) && a.line_clamp == b.line_clamp &&
         a.overflow_wrap == b.overflow_wrap;
}

LineCacheKey LineCacheKey::from_ref(const LineCacheKeyRef& key) { return from_ref(key, hash_line_cache_key(key)); }

// `hash` must be hash_line_cache_key of this same key: the map takes the stored value as it is,
// and with a wrong one an equal borrowed key would not find the entry. A shared text is taken in
// place of `key.text`, so both must hold the same text.
LineCacheKey LineCacheKey::from_ref(const LineCacheKeyRef& key, std::size_t hash) {
  LineCacheKey owned{key.shared_text ? *key.shared_text : SharedString(key.text),
                     {key.line_layout_runs.begin(), key.line_layout_runs.end()},
                     std::nullopt,
                     key.wrap_width,
                     key.line_clamp,
                     key.overflow_wrap,
                     hash};
  if (key.span_element_layouts) {
    owned.span_element_layouts.emplace(key.span_element_layouts->begin(), key.span_element_layouts->end());
  }
  return owned;
}

// The views point into this key, so the result must not outlive it or a change to its members.
// Passing `&text` along lets a later from_ref start from the shared string.
LineCacheKeyRef LineCacheKey::as_ref() const {
  LineCacheKeyRef key{text.view(), line_layout_runs, std::nullopt, wrap_width, line_clamp, overflow_wrap, &text};
  if (span_element_layouts) key.span_element_layouts = std::span<const SpanElementLayout>(*span_element_layouts);
  return key;
}

// Kept text hashes and fresh ones seed the same keys, so both must come from this function.
std::size_t hash_line_text(std::string_view text) { return std::hash<std::string_view>{}(text); }

std::size_t hash_line_cache_key(const LineCacheKeyRef& key) {
  return hash_line_cache_key(key, hash_line_text(key.text));
}

std::size_t hash_line_cache_key(const LineCacheKeyRef& key, std::size_t text_hash) {
  std::size_t seed = text_hash;
  for (const auto& run : key.line_layout_runs) {
    mix(seed, run.len);
    mix(seed, run.font_id.value);
    mix(seed, bits(run.font_size));
    mix(seed, bits(run.line_height));
  }
  if (key.span_element_layouts) {
    // The added 1 sets an empty list, which mixes in 1, apart from an absent one, which mixes in
    // nothing.
    mix(seed, key.span_element_layouts->size() + 1);
    for (const auto& element : *key.span_element_layouts) {
      mix(seed, bits(element.bounds.origin.x));
      mix(seed, bits(element.bounds.origin.y));
      mix(seed, bits(element.bounds.size.width));
      mix(seed, bits(element.bounds.size.height));
      mix(seed, element.utf8_ix);
    }
  }
  // Absent values mix in 0 and present ones are raised by 1: no width gives 0 and a width of 0
  // gives 1, no clamp gives 0 and a clamp of 2 gives 3.
  mix(seed, key.wrap_width ? bits(*key.wrap_width) + 1 : 0);
  mix(seed, key.line_clamp ? *key.line_clamp + 1 : 0);
  mix(seed, key.overflow_wrap ? static_cast<std::size_t>(*key.overflow_wrap) + 1 : 0);
  return seed;
}

}  // namespace dore

fmt::format_context::iterator fmt::formatter<dore::LineCacheKeyRef>::format(const dore::LineCacheKeyRef& key,
                                                                            fmt::format_context& context) const {
  // Absent fields print as None and present ones as Some(...), so a missing width and a width of 0
  // can be told apart in the output.
  std::string elements = "None";
  if (key.span_element_layouts) elements = fmt::format("Some([{}])", fmt::join(*key.span_element_layouts, ", "));
  return fmt::format_to(
      context.out(),
      "LineCacheKey {{ text: \"{}\", line_layout_runs: [{}], span_element_layouts: {}, wrap_width: {}, line_clamp: {}, overflow_wrap: {} }}",
      key.text, fmt::join(key.line_layout_runs, ", "), elements,
      key.wrap_width ? fmt::format("Some({})", *key.wrap_width) : std::string("None"),
      key.line_clamp ? fmt::format("Some({})", *key.line_clamp) : std::string("None"),
      key.overflow_wrap ? fmt::format("Some({})", *key.overflow_wrap) : std::string("None"));
}
