// The tokens of strict JSON over one text: white space, literals, numbers and strings, each read
// exactly as the reader's rules say. The tree parser (parse.cpp) and the direct record reader
// (text_reader.h) both scan with it, so that the two accept the same texts and read the same
// values from them. A failed scan records its message and how many bytes count as read for the
// error's position; the cursor is then left where the scan stopped.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "xjson/value/document.h"
#include "xjson/value/escapes.h"
#include "xjson/value/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xjson::detail {

// A number as the reader keeps it: unsigned or signed 64-bit when it is an integer that fits,
// else a 64-bit float.
struct Number {
  Kind kind = Kind::UInt;
  union {
    std::uint64_t u;
    std::int64_t i;
    double f;
  } value{0};
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : p(text.data()), begin(text.data()), end(text.data() + text.size()) {}

  const char* p;
  const char* begin;
  const char* end;
  const char* error = nullptr;  // the message of the first failure
  std::uint32_t error_consumed = 0;

  bool at_end() const { return p == end; }
  std::uint32_t offset() const { return static_cast<std::uint32_t>(p - begin); }

  void skip_ws() {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
  }

  bool fail_here(const char* message) {  // the offending byte at p counts as read
    error = message;
    error_consumed = offset() + 1;
    return false;
  }
  bool fail_eof(const char* message) {
    error = message;
    error_consumed = static_cast<std::uint32_t>(end - begin);
    return false;
  }
  bool fail_prev(const char* message) {  // the last byte read is the offending one
    error = message;
    error_consumed = offset();
    return false;
  }

  // `word` ("null", "true", "false") at p, whose first letter the caller has seen.
  bool ident(const char* word) {
    std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(end - p) >= length && std::memcmp(p, word, length) == 0) {
      p += length;
      return true;
    }
    for (; *word; ++word, ++p) {
      if (p == end) return fail_eof("EOF while parsing a value");
      if (*p != *word) return fail_here("expected ident");
    }
    return true;
  }

  bool number(Number& out);

  // A string whose opening quote p has passed; leaves p after the closing quote. The text is a
  // view of the input when it holds no escape, else written unescaped into the string that
  // `owned()` gives (called at most once; what it held is dropped).
  template <typename Owned>
  bool string(std::string_view& out, Owned&& owned) {
    // Most strings (every key, near enough) hold nothing that needs a look: they are taken here,
    // and the others go on out of line, so that this part keeps to few registers.
    const char* first = p;
    skip_plain();
    if (p != end && *p == '"') {
      out = std::string_view(first, static_cast<std::size_t>(p - first));
      ++p;
      return true;
    }
    return string_rest(out, owned, first);
  }

  // The same, checking the string without keeping its text.
  bool skip_string() {
    skip_plain();
    if (p != end && *p == '"') {
      ++p;
      return true;
    }
    return skip_string_rest();
  }

 private:
  // string() from the first byte that needs a look, `first` the string's first byte.
  template <typename Owned>
  [[gnu::noinline]] bool string_rest(std::string_view& out, Owned& owned, const char* first) {
    const char* start = first;
    std::string* copy = nullptr;
    char* to = nullptr;
    for (;;) {
      skip_plain();
      if (p == end) return fail_eof("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"') {
        if (copy) {
          to = copy_bytes(to, start, p);
          copy->resize(static_cast<std::size_t>(to - copy->data()));
          out = *copy;
        } else {
          out = std::string_view(start, static_cast<std::size_t>(p - start));
        }
        ++p;
        return true;
      }
      if (c < 0x20) return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
      if (c >= 0x80) {
        std::size_t n = utf8_sequence_length(p, end);
        if (n == 0) return fail_here("invalid unicode code point");
        p += n;
        continue;
      }
      // A backslash: the text goes to an owned copy, which the unescaped text never outgrows.
      if (!copy) {
        copy = &owned();
        copy->resize(escaped_extent(first));
        to = copy->data();
      }
      to = copy_bytes(to, start, p);
      if (char unescaped = single_escape(); unescaped != 0) {
        *to++ = unescaped;
        p += 2;
      } else if (!escape(to)) {
        return false;
      }
      start = p;
    }
  }

  // skip_string() from the first byte that needs a look.
  [[gnu::noinline]] bool skip_string_rest() {
    char spare[4];
    for (;;) {
      skip_plain();
      if (p == end) return fail_eof("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"') {
        ++p;
        return true;
      }
      if (c < 0x20) return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
      if (c >= 0x80) {
        std::size_t n = utf8_sequence_length(p, end);
        if (n == 0) return fail_here("invalid unicode code point");
        p += n;
        continue;
      }
      if (single_escape() != 0) {
        p += 2;
        continue;
      }
      char* to = spare;
      if (!escape(to)) return false;
    }
  }

  // Moves p past bytes that need no look: all but a quote, a backslash, a control character or
  // a byte of a multi-byte character.
  [[gnu::always_inline]] void skip_plain() {
#if defined(__SSE2__)
    // 32 bytes a step while they last: most keys and short values then end within the first,
    // so that the branch on where a string stops is one that predicts well.
    while (end - p >= 32) {
      auto mask = stops(p) | stops(p + 16) << 16;
      if (mask != 0) {
        p += __builtin_ctz(mask);
        return;
      }
      p += 32;
    }
    if (end - p >= 16) {
      auto mask = stops(p);
      if (mask != 0) {
        p += __builtin_ctz(mask);
        return;
      }
      p += 16;
    }
#endif
    while (p != end && !is_stop(static_cast<unsigned char>(*p))) ++p;
  }
#if defined(__SSE2__)
  // The bits of the 16 bytes at `at` that skip_plain stops at.
  static unsigned stops(const char* at) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Compared as signed bytes, those of 0x80 and above are below 0x20 as well.
    __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), _mm_cmplt_epi8(v, space));
    return static_cast<unsigned>(_mm_movemask_epi8(found));
  }
#endif
  static bool is_stop(unsigned char c) { return c < 0x20 || c >= 0x80 || c == '"' || c == '\\'; }

  // After a backslash at p: the character that an escape of one letter stands for ("\n" and the
  // like), or 0 for any other escape (a "\u" escape or a fault, which escape() reads).
  char single_escape() const {
    if (end - p < 2) return 0;
    int c = one_letter_escape(p[1]);
    return c < 0 ? 0 : static_cast<char>(c);
  }
  // After a backslash at p: writes what the escape stands for (at most 4 bytes) at `to`, moves
  // `to` past it and p past the escape.
  bool escape(char*& to);
  bool hex4(std::uint32_t& out);
  static char* copy_bytes(char* to, const char* from, const char* until) {
    std::memcpy(to, from, static_cast<std::size_t>(until - from));
    return to + (until - from);
  }
  // The bytes from `first` to the string's closing quote (or the end of the text): no escape
  // makes the text longer than what stands for it.
  std::size_t escaped_extent(const char* first) const {
    const char* at = p;
    for (;;) {
#if defined(__SSE2__)
      const __m128i quote = _mm_set1_epi8('"');
      const __m128i backslash = _mm_set1_epi8('\\');
      while (end - at >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
        if (mask != 0) {
          at += __builtin_ctz(static_cast<unsigned>(mask));
          break;
        }
        at += 16;
      }
#endif
      while (at != end && *at != '"' && *at != '\\') ++at;
      if (at == end || *at == '"') return static_cast<std::size_t>(at - first);
      at += end - at > 1 ? 2 : 1;  // an escape: the byte after the backslash is no closing quote
    }
  }
};

}  // namespace xjson::detail
