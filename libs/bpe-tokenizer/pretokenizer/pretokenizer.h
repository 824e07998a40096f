// Splits text into the pieces that byte-pair merging works on, by a vocabulary's
// pre-tokenisation pattern: each match of the pattern, searched from the end of the previous one,
// is a piece. The pattern is compiled by PCRE2 in UTF mode with Unicode properties, so `\p{..}`
// classes, `\s` and case-insensitive groups follow Unicode, and JIT-compiled where the machine
// allows.
//
// The pieces always cover the text exactly, in order: bytes that are not valid UTF-8, which the
// pattern never matches, stand as pieces of their own between the matches. A compiled pattern is
// read-only, so several threads may split with it at once.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace bpe_tokenizer {

class Pretokenizer {
 public:
  static vara::Result<Pretokenizer> compile(std::string_view pattern);

  // Appends the pieces of `text` to `pieces`.
  void split(std::string_view text, std::vector<std::string_view>& pieces) const;

 private:
  struct Code;
  struct CodeDeleter {
    void operator()(Code* code) const;
  };
  explicit Pretokenizer(Code* code) : code_(code) {}

  std::unique_ptr<Code, CodeDeleter> code_;
};

}  // namespace bpe_tokenizer
