// FuzzyMatcher: the matcher of the search fields (the model picker, the sidebar and prompt
// searches). A search text matches a candidate when all its characters occur in the candidate in
// the same order, not necessarily next to each other; the match has a score, higher for a better
// match, and the best of all alignments is taken.
//
// Characters are Unicode scalars (malformed UTF-8 reads as U+FFFD). Case is smart: a search text
// holding an upper-case ASCII letter matches case for case, any other ignores the case of ASCII
// letters. Scoring, for each matched character:
//   16, plus its position's bonus: 8 at the head of a word (the candidate's start, or after white
//   space), 7 after a break inside a word (after punctuation such as "_" "-" "/" "."), 6 at a
//   lower-to-upper case step or a letter-to-digit step; the bonus at the candidate's first
//   character counts twice;
//   4 more when it directly follows the previous matched character;
//   -2 when it matched a character of the other case;
// and -(3 + k) for every gap of k > 0 skipped characters between two matched ones. Characters
// before the first and after the last matched character are free.
//
// A matcher keeps its work buffers between calls, so one matcher serves a whole search pass;
// it is not for sharing between threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fuzzy {

class FuzzyMatcher {
 public:
  // The score of the best match of `pattern` in `candidate`, or none. An empty pattern matches
  // with 0.
  std::optional<std::int64_t> match(std::string_view candidate, std::string_view pattern);

 private:
  std::vector<char32_t> pattern_;
  std::vector<char32_t> candidate_;
  std::vector<std::int32_t> bonus_;
  std::vector<std::int64_t> previous_;  // best score with the previous pattern character at j
  std::vector<std::int64_t> current_;
};

}  // namespace fuzzy
