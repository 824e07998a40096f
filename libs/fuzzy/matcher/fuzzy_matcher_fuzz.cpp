// Fuzzes the matcher over a pattern and a candidate split at the first newline: it matches exactly
// when the pattern is a subsequence under the case rule, a match never scores more than the
// pattern's best case (every character a consecutive word head), and one matcher reused gives
// the same answers as a fresh one.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzzy/matcher/fuzzy_matcher.h"
#include "vara/text/text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::vector<char32_t> scalars(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) {
    auto c = vara::decode_utf8_at(text, at);
    out.push_back(c.value);
    at += c.len;
  }
  return out;
}

bool subsequence(const std::vector<char32_t>& pattern, const std::vector<char32_t>& candidate) {
  bool sensitive = false;
  for (char32_t c : pattern) sensitive |= c >= 'A' && c <= 'Z';
  auto fold = [&](char32_t c) { return !sensitive && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  std::size_t next = 0;
  for (char32_t c : candidate) {
    if (next < pattern.size() && fold(pattern[next]) == fold(c)) ++next;
  }
  return next == pattern.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\n');
  if (split == std::string_view::npos) return 0;
  std::string_view pattern = input.substr(0, split);
  std::string_view candidate = input.substr(split + 1);

  static fuzzy::FuzzyMatcher reused;
  fuzzy::FuzzyMatcher fresh;
  auto score = reused.match(candidate, pattern);
  check(score == fresh.match(candidate, pattern));
  auto p = scalars(pattern);
  check(score.has_value() == subsequence(p, scalars(candidate)));
  if (score && !p.empty()) check(*score <= static_cast<std::int64_t>(p.size()) * (16 + 8 + 4) + 8);
  return 0;
}
