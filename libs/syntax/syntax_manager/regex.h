// Regex: one compiled regular expression of a query predicate (PCRE2, UTF-8 with Unicode
// classes, unanchored like `#match?` in the published queries). Compiled once, then matched from
// the UI thread; each thread keeps its own match buffer. A match that hits the backtracking limit
// counts as no match, so a pathological text cannot stall highlighting.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vara/error/error.h"

struct pcre2_real_code_8;

namespace syntax {

class Regex {
 public:
  static vara::Result<Regex> compile(std::string_view pattern);
  // `pattern` in the dialect of `#lua-match?`: its %-classes become the regular ones.
  static vara::Result<Regex> compile_lua_pattern(std::string_view pattern);

  bool is_match(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }

 private:
  struct Free {
    void operator()(pcre2_real_code_8* code) const;
  };
  Regex(std::string pattern, std::shared_ptr<pcre2_real_code_8> code)
      : pattern_(std::move(pattern)), code_(std::move(code)) {}

  std::string pattern_;
  std::shared_ptr<pcre2_real_code_8> code_;
};

}  // namespace syntax
