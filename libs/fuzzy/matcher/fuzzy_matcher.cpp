/*
 * Scores how well a pattern fits a candidate as a subsequence, by dynamic programming over pattern
 * characters and candidate positions. Both texts are decoded to scalars, a cheap scan refuses
 * candidates that cannot match, and each position's bonus is computed once before the scoring rows
 * are filled. Only two rows are kept, so time grows with the product of the lengths but memory
 * only with their sum. The buffers are members refilled by each call, so no result depends on an
 * earlier one.
 */
#include "fuzzy/matcher/fuzzy_matcher.h"

#include <algorithm>
#include <limits>

#include "vara/text/text.h"

namespace fuzzy {
namespace {

constexpr std::int64_t kMatch = 16;
constexpr std::int64_t kGapStart = -3;
constexpr std::int64_t kGapExtension = -1;
constexpr std::int32_t kHead = 8;
constexpr std::int32_t kBreak = 7;
constexpr std::int32_t kCamel = 6;
constexpr std::int64_t kConsecutive = 4;
constexpr std::int64_t kCaseMismatch = -2;
constexpr std::int32_t kFirstCharMultiplier = 2;
// Marks a cell no alignment reaches. It lies far below any real score, and sums are formed only
// from values above it.
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min() / 4;

enum class Kind { Lower, Upper, Digit, Space, Punctuation };

Kind kind_of(char32_t c) {
  if (c >= 'a' && c <= 'z') return Kind::Lower;
  if (c >= 'A' && c <= 'Z') return Kind::Upper;
  if (c >= '0' && c <= '9') return Kind::Digit;
  // Must come before the ASCII test, which would otherwise class a plain space as punctuation.
  if (vara::is_white_space(c)) return Kind::Space;
  if (c < 0x80) return Kind::Punctuation;
  return Kind::Lower;  // other scripts count as letters without case
}

bool is_word(Kind kind) { return kind == Kind::Lower || kind == Kind::Upper || kind == Kind::Digit; }

std::int32_t bonus(Kind previous, Kind current) {
  if (!is_word(current)) return 0;
  if (previous == Kind::Space) return kHead;
  if (previous == Kind::Punctuation) return kBreak;
  if (previous == Kind::Lower && current == Kind::Upper) return kCamel;
  // Only the step into a digit counts: in "gpt4o" the "4" earns the bonus, the "o" after it none.
  if (previous != Kind::Digit && is_word(previous) && current == Kind::Digit) return kCamel;
  return 0;
}

char32_t fold(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

void decode(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  for (std::size_t at = 0; at < text.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(text, at);
    out.push_back(c.value);
    at += c.len;
  }
}

}  // namespace

std::optional<std::int64_t> FuzzyMatcher::match(std::string_view candidate, std::string_view pattern) {
  decode(pattern, pattern_);
  if (pattern_.empty()) return 0;
  const bool case_sensitive =
      std::any_of(pattern_.begin(), pattern_.end(), [](char32_t c) { return c >= 'A' && c <= 'Z'; });
  auto same = [&](char32_t p, char32_t c) { return case_sensitive ? p == c : fold(p) == fold(c); };

  decode(candidate, candidate_);
  const std::size_t m = pattern_.size();
  const std::size_t n = candidate_.size();
  // Quick refusal: the pattern must be a subsequence at all.
  std::size_t next = 0;
  // Taking the earliest fit for each pattern character is enough to decide whether a match exists,
  // though not to find the best one.
  for (std::size_t j = 0; j < n && next < m; ++j) next += same(pattern_[next], candidate_[j]) ? 1 : 0;
  if (next < m) return std::nullopt;

  bonus_.resize(n);
  Kind previous = Kind::Space;  // the candidate's start is a word head
  for (std::size_t j = 0; j < n; ++j) {
    Kind current = kind_of(candidate_[j]);
    bonus_[j] = bonus(previous, current) * (j == 0 ? kFirstCharMultiplier : 1);
    previous = current;
  }
  auto score_at = [&](std::size_t i, std::size_t j) -> std::int64_t {
    if (!same(pattern_[i], candidate_[j])) return kNone;
    // The characters can differ here only when case is ignored, so a case-sensitive search never
    // pays the mismatch penalty.
    return kMatch + bonus_[j] + (pattern_[i] != candidate_[j] ? kCaseMismatch : 0);
  };

  // previous_[j]: the best score of pattern[0..i) with pattern[i-1] matched at j.
  previous_.assign(n, kNone);
  current_.assign(n, kNone);
  for (std::size_t j = 0; j < n; ++j) previous_[j] = score_at(0, j);
  for (std::size_t i = 1; i < m; ++i) {
    // gapped: the best of previous_[k] + kGapStart + kGapExtension * (j - 1 - k) over k < j - 1,
    // carried along j.
    std::int64_t gapped = kNone;
    for (std::size_t j = 0; j < n; ++j) {
      std::int64_t best = kNone;
      if (j >= 1 && previous_[j - 1] > kNone) best = previous_[j - 1] + kConsecutive;
      // For "ab" in "acb", "a" scores 32; passing "c" turns that into a gapped 28, and "b" adds 16
      // for 44.
      if (gapped > kNone) best = std::max(best, gapped);
      std::int64_t here = best > kNone ? score_at(i, j) : kNone;
      current_[j] = here > kNone ? best + here : kNone;
      // Moving on to j + 1 widens every gap by one and opens one after a match at j - 1.
      if (gapped > kNone) gapped += kGapExtension;
      if (j >= 1 && previous_[j - 1] > kNone) {
        gapped = std::max(gapped, previous_[j - 1] + kGapStart + kGapExtension);
      }
    }
    // The finished row becomes the input of the next one; the old row is overwritten cell by cell
    // without being read.
    std::swap(previous_, current_);
  }
  // Taking the maximum over every end position leaves trailing characters free. The row is not
  // empty, since a non-empty pattern got past the scan.
  std::int64_t best = *std::max_element(previous_.begin(), previous_.end());
  if (best <= kNone) return std::nullopt;
  return best;
}

}  // namespace fuzzy
