#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "xjson/value/document.h"
#include "xjson/value/utf8.h"

namespace xjson {

namespace {

// Byte classes for the string scan: 0 = plain, 1 = stops the fast path.
struct StringStops {
  bool stop[256] = {};
  constexpr StringStops() {
    for (int c = 0; c < 0x20; ++c) stop[c] = true;
    for (int c = 0x80; c < 0x100; ++c) stop[c] = true;
    stop[static_cast<unsigned char>('"')] = true;
    stop[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr StringStops kStops;

// Whether none of the eight bytes at `p` stops the string scan (a quote, a backslash, a control
// character or a byte of a multi-byte character): long strings are skipped a word at a time.
inline bool eight_plain_bytes(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  auto has_zero_byte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  std::uint64_t stops = has_zero_byte(x ^ (kOnes * '"')) | has_zero_byte(x ^ (kOnes * '\\')) |
                        ((x - kOnes * 0x20) & ~x & kHighs) | (x & kHighs);
  return stops == 0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// One pass over the text; nodes are appended in document order and linked to their siblings.
class Parser {
 public:
  Parser(std::string_view text, Document& doc)
      : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()), doc_(doc) {}

  bool run() {
    doc_.nodes_.reserve(16 + (end_ - begin_) / 16);
    skip_ws();
    if (p_ == end_) return fail_eof("EOF while parsing a value");
    if (!value(kRecursionLimit)) return false;
    skip_ws();
    if (p_ != end_) return fail_here("trailing characters");
    return true;
  }

  std::string error;
  std::uint32_t error_consumed = 0;

 private:
  bool fail_here(const char* message) {  // the offending byte at p_ counts as read
    error = message;
    error_consumed = static_cast<std::uint32_t>(p_ - begin_) + 1;
    return false;
  }
  bool fail_eof(const char* message) {
    error = message;
    error_consumed = static_cast<std::uint32_t>(end_ - begin_);
    return false;
  }

  void skip_ws() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\t' || *p_ == '\r')) ++p_;
  }

  std::uint32_t new_node(Kind kind) {
    doc_.nodes_.emplace_back();
    doc_.nodes_.back().kind = kind;
    return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
  }
  void close(std::uint32_t index) { doc_.nodes_[index].end = static_cast<std::uint32_t>(p_ - begin_); }

  bool value(int depth) {
    switch (*p_) {
      case 'n': return ident("null", Kind::Null, false);
      case 't': return ident("true", Kind::Bool, true);
      case 'f': return ident("false", Kind::Bool, false);
      case '"': {
        std::uint32_t index = new_node(Kind::String);
        ++p_;
        std::string_view s;
        if (!string(s)) return false;
        doc_.nodes_[index].string = s;
        close(index);
        return true;
      }
      case '[': return array(depth);
      case '{': return object(depth);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return number();
        return fail_here("expected value");
    }
  }

  bool ident(const char* word, Kind kind, bool boolean) {
    std::size_t n = std::strlen(word);
    for (std::size_t i = 0; i < n; ++i, ++p_) {
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ != word[i]) return fail_here("expected ident");
    }
    std::uint32_t index = new_node(kind);
    doc_.nodes_[index].boolean = boolean;
    close(index);
    return true;
  }

  bool number() {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_) return fail_eof("EOF while parsing a value");
    std::uint64_t significand = 0;
    bool overflow = false;
    if (*p_ == '0') {
      ++p_;
      if (p_ != end_ && *p_ >= '0' && *p_ <= '9') return fail_here("invalid number");
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
        std::uint64_t digit = static_cast<std::uint64_t>(*p_ - '0');
        if (significand > (UINT64_MAX - digit) / 10) overflow = true;
        significand = significand * 10 + digit;
        ++p_;
      }
    } else {
      return fail_here("invalid number");
    }
    bool is_float = overflow;
    if (p_ != end_ && *p_ == '.') {
      is_float = true;
      ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ < '0' || *p_ > '9') return fail_here("invalid number");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      is_float = true;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ < '0' || *p_ > '9') return fail_here("invalid number");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    std::uint32_t index = new_node(Kind::UInt);
    auto& node = doc_.nodes_[index];
    if (!is_float && !negative) {
      node.number.u = significand;
    } else if (!is_float && significand != 0 && significand <= (std::uint64_t{1} << 63)) {
      node.kind = Kind::Int;
      node.number.i = static_cast<std::int64_t>(0 - significand);
    } else {
      node.kind = Kind::Float;
      double value = 0;
      auto [ptr, ec] = std::from_chars(start, p_, value);
      if (ec == std::errc::result_out_of_range) {
        // Distinguish overflow (an error) from underflow (zero) the slow way.
        std::string copy(start, p_);
        errno = 0;
        value = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(value)) {
          --p_;  // report at the literal's last digit
          return fail_here("number out of range");
        }
      } else if (ec != std::errc() || ptr != p_) {
        return fail_here("invalid number");
      }
      node.number.f = value;
    }
    close(index);
    return true;
  }

  // After the opening quote; leaves p_ after the closing quote.
  bool string(std::string_view& out) {
    const char* start = p_;
    std::string* owned = nullptr;
    for (;;) {
      while (end_ - p_ >= 8 && eight_plain_bytes(p_)) p_ += 8;
      while (p_ != end_ && !kStops.stop[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        if (owned) {
          owned->append(start, p_);
          out = *owned;
        } else {
          out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        }
        ++p_;
        return true;
      }
      if (c < 0x20) return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
      if (c >= 0x80) {
        std::size_t n = utf8_sequence_length(p_, end_);
        if (n == 0) return fail_here("invalid unicode code point");
        p_ += n;
        continue;
      }
      // Backslash: move to an owned copy from here on.
      if (!owned) owned = &doc_.strings_.emplace_back();
      owned->append(start, p_);
      ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      switch (*p_) {
        case '"': owned->push_back('"'); break;
        case '\\': owned->push_back('\\'); break;
        case '/': owned->push_back('/'); break;
        case 'b': owned->push_back('\b'); break;
        case 'f': owned->push_back('\f'); break;
        case 'n': owned->push_back('\n'); break;
        case 'r': owned->push_back('\r'); break;
        case 't': owned->push_back('\t'); break;
        case 'u': {
          ++p_;
          std::uint32_t cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_prev("lone leading surrogate in hex escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (p_ == end_) return fail_eof("EOF while parsing a string");
            if (*p_ != '\\') return fail_here("unexpected end of hex escape");
            ++p_;
            if (p_ == end_) return fail_eof("EOF while parsing a string");
            if (*p_ != 'u') return fail_here("unexpected end of hex escape");
            ++p_;
            std::uint32_t low = 0;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail_prev("lone leading surrogate in hex escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          append_utf8(*owned, cp);
          start = p_;
          continue;
        }
        default: return fail_here("invalid escape");
      }
      ++p_;
      start = p_;
    }
  }
  bool fail_prev(const char* message) {  // the last byte read is the offending one
    error = message;
    error_consumed = static_cast<std::uint32_t>(p_ - begin_);
    return false;
  }

  bool hex4(std::uint32_t& out) {
    for (int i = 0; i < 4; ++i, ++p_) {
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      int d = hex_digit(*p_);
      if (d < 0) return fail_here("invalid escape");
      out = out * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  // Links `child` after `prev` (or as the first child of `parent`).
  void link(std::uint32_t parent, std::uint32_t& prev, std::uint32_t child) {
    auto& nodes = doc_.nodes_;
    if (prev == 0) {
      nodes[parent].first = child;
    } else {
      nodes[prev].next = child;
    }
    prev = child;
    ++nodes[parent].size;
  }

  bool array(int depth) {
    if (--depth == 0) return fail_here("recursion limit exceeded");
    std::uint32_t index = new_node(Kind::Array);
    ++p_;
    skip_ws();
    if (p_ == end_) return fail_eof("EOF while parsing a list");
    if (*p_ == ']') {
      ++p_;
      close(index);
      return true;
    }
    std::uint32_t prev = 0;
    for (;;) {
      std::uint32_t child = static_cast<std::uint32_t>(doc_.nodes_.size());
      if (!value(depth)) return false;
      link(index, prev, child);
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing a list");
      if (*p_ == ']') break;
      if (*p_ != ',') return fail_here("expected `,` or `]`");
      ++p_;
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ == ']') return fail_here("trailing comma");
    }
    ++p_;
    close(index);
    return true;
  }

  bool object(int depth) {
    if (--depth == 0) return fail_here("recursion limit exceeded");
    std::uint32_t index = new_node(Kind::Object);
    ++p_;
    skip_ws();
    if (p_ == end_) return fail_eof("EOF while parsing an object");
    if (*p_ == '}') {
      ++p_;
      close(index);
      return true;
    }
    std::uint32_t prev = 0;
    for (;;) {
      if (*p_ != '"') return fail_here("key must be a string");
      ++p_;
      std::string_view key;
      if (!string(key)) return false;
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing an object");
      if (*p_ != ':') return fail_here("expected `:`");
      ++p_;
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      std::uint32_t child = static_cast<std::uint32_t>(doc_.nodes_.size());
      if (!value(depth)) return false;
      doc_.nodes_[child].key = key;
      link(index, prev, child);
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing an object");
      if (*p_ == '}') break;
      if (*p_ != ',') return fail_here("expected `,` or `}`");
      ++p_;
      skip_ws();
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ == '}') return fail_here("trailing comma");
    }
    ++p_;
    close(index);
    return true;
  }

  const char* p_;
  const char* begin_;
  const char* end_;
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
  if (!parser.run()) return vara::fail("{}{}", parser.error, position_suffix(text, parser.error_consumed));
  return doc;
}

}  // namespace xjson
