/*
 * Turns one JSON text into a Document in a single recursive pass, and supplies the number and
 * escape scans that the direct reader shares. parse() runs a Parser, whose value() picks a method
 * by the first byte; array() and object() call value() again for what they hold. All of them move
 * one cursor, the lexer's, and leave it just past what they read. A failure leaves its message and
 * byte count in the lexer and comes back as false through the callers, until parse() turns it into
 * a line and column.
 */
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "xjson/value/document.h"
#include "xjson/value/escapes.h"
#include "xjson/value/lexer.h"
#include "xjson/value/utf8.h"

namespace xjson {

namespace detail {

// Checks the grammar byte by byte while summing the integer part, then picks the kind. The caller
// must have seen a minus or a digit at p, since the first byte is read without a test for the end.
bool Lexer::number(Number& out) {
  const char* start = p;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  if (p == end) return fail_eof("EOF while parsing a value");
  std::uint64_t significand = 0;
  bool overflow = false;
  if (*p == '0') {
    ++p;
    // A leading zero stands alone: "01" fails at its second byte instead of being read as 0 with
    // something trailing.
    if (p != end && *p >= '0' && *p <= '9') return fail_here("invalid number");
  } else if (*p >= '1' && *p <= '9') {
    while (p != end && *p >= '0' && *p <= '9') {
      std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
      // Tested before the multiplication, which could wrap. With 1844674407370955161 read so far,
      // a next digit 5 just fits and a 6 does not. After an overflow the sum is meaningless, but
      // the literal is then read as a float from its text.
      if (significand > (UINT64_MAX - digit) / 10) overflow = true;
      significand = significand * 10 + digit;
      ++p;
    }
  } else {
    return fail_here("invalid number");
  }
  bool is_float = overflow;
  if (p != end && *p == '.') {
    is_float = true;
    ++p;
    if (p == end) return fail_eof("EOF while parsing a value");
    if (*p < '0' || *p > '9') return fail_here("invalid number");
    while (p != end && *p >= '0' && *p <= '9') ++p;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    is_float = true;
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end) return fail_eof("EOF while parsing a value");
    if (*p < '0' || *p > '9') return fail_here("invalid number");
    while (p != end && *p >= '0' && *p <= '9') ++p;
  }
  if (!is_float && !negative) {
    out.kind = Kind::UInt;
    out.value.u = significand;
    return true;
  }
  // Zero is left out so that "-0" becomes the float -0.0 and keeps its sign. The bound is 2^63,
  // one more than the largest positive value, so that -9223372036854775808 stays an integer;
  // negating while unsigned avoids signed overflow there.
  if (!is_float && significand != 0 && significand <= (std::uint64_t{1} << 63)) {
    out.kind = Kind::Int;
    out.value.i = static_cast<std::int64_t>(0 - significand);
    return true;
  }
  out.kind = Kind::Float;
  double value = 0;
  auto [ptr, ec] = std::from_chars(start, p, value);
  if (ec == std::errc::result_out_of_range) {
    // Distinguish overflow (an error) from underflow (zero) the slow way.
    std::string copy(start, p);
    errno = 0;
    // strtod needs the terminating null that the copy has and a view of the text lacks. "1e400"
    // comes back infinite and is refused.
    value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) {
      --p;  // report at the literal's last digit
      return fail_here("number out of range");
    }
  } else if (ec != std::errc() || ptr != p) {
    return fail_here("invalid number");
  }
  out.value.f = value;
  return true;
}

// Adds four hex digits to `out`, which the caller sets to 0 beforehand: "20AC" gives 0x20AC.
bool Lexer::hex4(std::uint32_t& out) {
  // Four digits at hand are read from the table at once; a short or faulty escape goes the
  // digit-by-digit way, which tells where it fails.
  if (end - p >= 4) {
    auto digit = [this](int i) { return kHexDigits[static_cast<unsigned char>(p[i])]; };
    std::uint32_t d0 = digit(0), d1 = digit(1), d2 = digit(2), d3 = digit(3);
    // Only if all four are below 16 does their union stay below 16, so one test covers them.
    if ((d0 | d1 | d2 | d3) < 16) {
      out = out << 16 | d0 << 12 | d1 << 8 | d2 << 4 | d3;
      p += 4;
      return true;
    }
  }
  for (int i = 0; i < 4; ++i, ++p) {
    if (p == end) return fail_eof("EOF while parsing a string");
    int d = hex_digit(*p);
    if (d < 0) return fail_here("invalid escape");
    out = out * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

bool Lexer::escape(char*& to) {
  ++p;
  if (p == end) return fail_eof("EOF while parsing a string");
  if (int c = one_letter_escape(*p); c >= 0) {
    *to++ = static_cast<char>(c);
    ++p;
    return true;
  }
  if (*p != 'u') return fail_here("invalid escape");
  ++p;
  std::uint32_t cp = 0;
  if (!hex4(cp)) return false;
  // The digits are already passed, so fail_prev counts up to the last of them and not the byte
  // after.
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_prev("lone leading surrogate in hex escape");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (p == end) return fail_eof("EOF while parsing a string");
    if (*p != '\\') return fail_here("unexpected end of hex escape");
    ++p;
    if (p == end) return fail_eof("EOF while parsing a string");
    if (*p != 'u') return fail_here("unexpected end of hex escape");
    ++p;
    std::uint32_t low = 0;
    if (!hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail_prev("lone leading surrogate in hex escape");
    // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  to = put_utf8(to, cp);
  return true;
}

}  // namespace detail

// One pass over the text; nodes are appended in document order and linked to their siblings.
class Parser {
 public:
  Parser(std::string_view text, Document& doc) : lex_(text), doc_(doc) {}

  bool run() {
    // A guess at one node for 16 bytes of text; it saves regrowth and sets no limit.
    doc_.nodes_.reserve(16 + (lex_.end - lex_.begin) / 16);
    lex_.skip_ws();
    if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a value");
    if (!value(kRecursionLimit)) return false;
    lex_.skip_ws();
    if (!lex_.at_end()) return lex_.fail_here("trailing characters");
    return true;
  }

  const detail::Lexer& lexer() const { return lex_; }

 private:
  // Gives an index and not a reference, because appending later nodes may move the earlier ones.
  std::uint32_t new_node(Kind kind) {
    doc_.nodes_.emplace_back();
    doc_.nodes_.back().kind = kind;
    return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
  }
  void close(std::uint32_t index) { doc_.nodes_[index].end = lex_.offset(); }

  // The cursor must be on a byte, not at the end; each caller tests that first. `depth` is the
  // number of levels left.
  bool value(int depth) {
    switch (*lex_.p) {
      case 'n': return ident("null", Kind::Null, false);
      case 't': return ident("true", Kind::Bool, true);
      case 'f': return ident("false", Kind::Bool, false);
      case '"': {
        std::uint32_t index = new_node(Kind::String);
        ++lex_.p;
        std::string_view s;
        if (!lex_.string(s, [&]() -> std::string& { return doc_.strings_.emplace_back(); })) return false;
        doc_.nodes_[index].string = s;
        close(index);
        return true;
      }
      case '[': return array(depth);
      case '{': return object(depth);
      default:
        if (*lex_.p == '-' || (*lex_.p >= '0' && *lex_.p <= '9')) return number();
        return lex_.fail_here("expected value");
    }
  }

  bool ident(const char* word, Kind kind, bool boolean) {
    if (!lex_.ident(word)) return false;
    std::uint32_t index = new_node(kind);
    doc_.nodes_[index].boolean = boolean;
    close(index);
    return true;
  }

  bool number() {
    detail::Number number;
    if (!lex_.number(number)) return false;
    std::uint32_t index = new_node(number.kind);
    auto& node = doc_.nodes_[index];
    switch (number.kind) {
      case Kind::UInt: node.number.u = number.value.u; break;
      case Kind::Int: node.number.i = number.value.i; break;
      default: node.number.f = number.value.f; break;
    }
    close(index);
    return true;
  }

  // Links `child` after `prev` (or as the first child of `parent`).
  void link(std::uint32_t parent, std::uint32_t& prev, std::uint32_t child) {
    auto& nodes = doc_.nodes_;
    // 0 can mean "no child yet" because node 0 is the root, which is never anyone's child.
    if (prev == 0) {
      nodes[parent].first = child;
    } else {
      nodes[prev].next = child;
    }
    prev = child;
    ++nodes[parent].size;
  }

  bool array(int depth) {
    // Tested before the bracket is passed, so the bracket that goes too deep is the byte reported.
    // With a limit of 128, the 127th level leaves 1 and the 128th fails.
    if (--depth == 0) return lex_.fail_here("recursion limit exceeded");
    std::uint32_t index = new_node(Kind::Array);
    ++lex_.p;
    lex_.skip_ws();
    if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a list");
    if (*lex_.p == ']') {
      ++lex_.p;
      close(index);
      return true;
    }
    std::uint32_t prev = 0;
    for (;;) {
      // The child's index is known before it is read: a value appends its own node ahead of those
      // of its children.
      std::uint32_t child = static_cast<std::uint32_t>(doc_.nodes_.size());
      if (!value(depth)) return false;
      link(index, prev, child);
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a list");
      if (*lex_.p == ']') break;
      if (*lex_.p != ',') return lex_.fail_here("expected `,` or `]`");
      ++lex_.p;
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a value");
      // Caught here because value() would report the bracket as "expected value".
      if (*lex_.p == ']') return lex_.fail_here("trailing comma");
    }
    ++lex_.p;
    close(index);
    return true;
  }

  bool object(int depth) {
    if (--depth == 0) return lex_.fail_here("recursion limit exceeded");
    std::uint32_t index = new_node(Kind::Object);
    ++lex_.p;
    lex_.skip_ws();
    if (lex_.at_end()) return lex_.fail_eof("EOF while parsing an object");
    if (*lex_.p == '}') {
      ++lex_.p;
      close(index);
      return true;
    }
    std::uint32_t prev = 0;
    for (;;) {
      if (*lex_.p != '"') return lex_.fail_here("key must be a string");
      ++lex_.p;
      std::string_view key;
      if (!lex_.string(key, [&]() -> std::string& { return doc_.strings_.emplace_back(); })) return false;
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing an object");
      if (*lex_.p != ':') return lex_.fail_here("expected `:`");
      ++lex_.p;
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a value");
      std::uint32_t child = static_cast<std::uint32_t>(doc_.nodes_.size());
      if (!value(depth)) return false;
      // The key is read before its member has a node, so it is held until value() has appended
      // one.
      doc_.nodes_[child].key = key;
      link(index, prev, child);
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing an object");
      if (*lex_.p == '}') break;
      if (*lex_.p != ',') return lex_.fail_here("expected `,` or `}`");
      ++lex_.p;
      lex_.skip_ws();
      if (lex_.at_end()) return lex_.fail_eof("EOF while parsing a value");
      if (*lex_.p == '}') return lex_.fail_here("trailing comma");
    }
    ++lex_.p;
    close(index);
    return true;
  }

  detail::Lexer lex_;
  Document& doc_;
};

std::string position_suffix(std::string_view text, std::uint32_t consumed) {
  std::uint32_t line = 1;
  std::uint32_t line_start = 0;
  for (std::uint32_t i = 0; i < consumed && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return fmt::format(" at line {} column {}", line, consumed - line_start);
}

std::string Document::position_suffix(std::uint32_t consumed) const { return xjson::position_suffix(text_, consumed); }

vara::Result<Document> parse(std::string_view text) {
  Document doc;
  doc.text_ = text;
  Parser parser(text, doc);
  if (!parser.run())
    return vara::fail("{}{}", parser.lexer().error, position_suffix(text, parser.lexer().error_consumed));
  return doc;
}

}  // namespace xjson
