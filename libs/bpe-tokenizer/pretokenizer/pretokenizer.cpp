#include "bpe-tokenizer/pretokenizer/pretokenizer.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace bpe_tokenizer {

struct Pretokenizer::Code {
  pcre2_code* pattern = nullptr;
};

void Pretokenizer::CodeDeleter::operator()(Code* code) const {
  pcre2_code_free(code->pattern);
  delete code;
}

namespace {

std::string pcre2_message(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// The end of the character starting at `at`: one byte when it is not valid UTF-8.
std::size_t next_character(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  if (static_cast<unsigned char>(text[at]) >= 0xC0) {
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return end;
}

}  // namespace

vara::Result<Pretokenizer> Pretokenizer::compile(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                       PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &error_offset, nullptr);
  if (!compiled) {
    return vara::fail("the pre-tokenisation pattern does not compile at offset {}: {}", error_offset,
                      pcre2_message(error));
  }
  // Without the JIT (a machine that forbids executable memory) matching still works, more slowly.
  pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
  return Pretokenizer(new Code{compiled});
}

void Pretokenizer::split(std::string_view text, std::vector<std::string_view>& pieces) const {
  MatchData match(pcre2_match_data_create_from_pattern(code_->pattern, nullptr), pcre2_match_data_free);
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    int found = pcre2_match(code_->pattern, subject, text.size(), at, 0, match.get(), nullptr);
    if (found == PCRE2_ERROR_NOMATCH) {
      pieces.push_back(text.substr(at));
      return;
    }
    if (found < 0) {
      // A match limit hit: this character alone, and on from the next.
      std::size_t end = next_character(text, at);
      pieces.push_back(text.substr(at, end - at));
      at = end;
      continue;
    }
    PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(match.get());
    std::size_t start = bounds[0], end = bounds[1];
    if (start > at) pieces.push_back(text.substr(at, start - at));
    if (end == start) {
      // The pattern matched nothing here: take the character, so the search moves on.
      end = next_character(text, start);
    }
    pieces.push_back(text.substr(start, end - start));
    at = end;
  }
}

}  // namespace bpe_tokenizer
