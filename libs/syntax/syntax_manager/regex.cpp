/*
 * Wraps PCRE2 for query predicates: a pattern is compiled once into shared code, and matching
 * borrows a scratch state owned by the calling thread. Patterns in the Lua dialect are first
 * rewritten to PCRE2 syntax and then take the same compile path. Matching answers only yes or no,
 * so no capture positions are kept.
 */
#include "syntax/syntax_manager/regex.h"

// Must come before the include: it maps the generic pcre2 names to the 8-bit functions and types,
// which the header's forward declaration relies on.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>

namespace syntax {

namespace {

// Enough for every expression of the published queries on any node text a user will paste.
constexpr std::uint32_t kMatchLimit = 1'000'000;

struct MatchState {
  // Room for one pair of offsets, the whole match; groups are not reported.
  pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
  pcre2_match_context* context = [] {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, kMatchLimit);
    return context;
  }();
  ~MatchState() {
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
  }
};

MatchState& match_state() {
  thread_local MatchState state;
  return state;
}

// Lua's character classes as POSIX bracket classes (C locale, like Lua's own).
std::string_view lua_class(char c) {
  // An empty result means the letter names no class.
  switch (c) {
    case 'a': return "[:alpha:]";
    case 'c': return "[:cntrl:]";
    case 'd': return "[:digit:]";
    case 'g': return "[:graph:]";
    case 'l': return "[:lower:]";
    case 'p': return "[:punct:]";
    case 's': return "[:space:]";
    case 'u': return "[:upper:]";
    case 'w': return "[:alnum:]";
    case 'x': return "[:xdigit:]";
    default: return {};
  }
}

std::string from_lua_pattern(std::string_view pattern) {
  std::string out;
  bool in_set = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // A lone '%' at the very end fails this test and is copied as it is.
    if (c == '%' && i + 1 < pattern.size()) {
      char next = pattern[++i];
      // An upper-case letter is the complement: "%S" becomes "[^[:space:]]", while "%s" becomes
      // "[[:space:]]".
      bool negated = next >= 'A' && next <= 'Z';
      std::string_view cls = lua_class(static_cast<char>(negated ? next - 'A' + 'a' : next));
      // Not a class, so it is an escaped character: "%." becomes "\.".
      if (cls.empty()) {
        out += '\\';
        out += next;
      } else if (in_set) {
        // A complement inside a set has no bracket form; the positive class is the close one.
        out += cls;
      } else {
        out += negated ? "[^" : "[";
        out += cls;
        out += ']';
      }
      continue;
    }
    // Inside a set a further '[' is an ordinary member. A ']' directly after '[' or '^' does not
    // close the set, so "[]a]" ends at its last bracket.
    if (c == '[' && !in_set) {
      in_set = true;
    } else if (c == ']' && in_set && out.back() != '[' && out.back() != '^') {
      in_set = false;
    }
    out += c;
  }
  return out;
}

}  // namespace

void Regex::Free::operator()(pcre2_real_code_8* code) const { pcre2_code_free(code); }

vara::Result<Regex> Regex::compile(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // The length is passed, so the view needs no terminator. With PCRE2_MATCH_INVALID_UTF a text
  // holding broken UTF-8 is still searched instead of giving an error.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (!code) {
    std::array<PCRE2_UCHAR, 256> message{};
    pcre2_get_error_message(error, message.data(), message.size());
    return vara::fail("invalid regular expression \"{}\" at offset {}: {}", pattern, offset,
                      reinterpret_cast<const char*>(message.data()));
  }
  // Copies of a Regex share this code; the last one frees it.
  return Regex(std::string(pattern), std::shared_ptr<pcre2_real_code_8>(code, Free{}));
}

// Errors and pattern() show the rewritten text, not the Lua one.
vara::Result<Regex> Regex::compile_lua_pattern(std::string_view pattern) { return compile(from_lua_pattern(pattern)); }

bool Regex::is_match(std::string_view text) const {
  MatchState& state = match_state();
  int result =
      pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, state.data, state.context);
  // Zero is a match too: PCRE2 returns it when the pattern has more groups than the single offset
  // pair can hold, as with "(a)b". No match and a reached limit are both negative.
  return result >= 0;
}

}  // namespace syntax
