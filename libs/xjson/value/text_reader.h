// A cursor over one JSON text for reading records straight from it, without the tree that
// parse() builds: the fast path of from_str (codec.h says how each type reads itself through it).
// It scans with the parser's own lexer, so every token it accepts parse() accepts, with the same
// value; the depth limit is the parser's too. It never explains a failure: from_str then reads the
// text the tree way, which gives the result or the exact error.
//
//   xjson::TextReader in(text);
//   if (!in.begin_object()) return false;
//   for (bool first = true;; first = false) {
//     std::string_view key;
//     auto step = in.member(first, key);
//     if (step != xjson::TextReader::Step::Item) return step == xjson::TextReader::Step::End;
//     ...read the member's value, or in.skip() it...
//   }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xjson/value/document.h"
#include "xjson/value/lexer.h"

namespace xjson {

// Where a reader unescapes the keys and strings it hands out. A reader of many texts one after
// the other keeps one to hand each, so that unescaping reuses its room.
struct TextScratch {
  std::string key;
  std::string value;
};

class TextReader {
 public:
  enum class Step : std::uint8_t { Item, End, Fail };

  explicit TextReader(std::string_view text) : lex_(text), scratch_(&own_scratch_) {}
  // Unescaping into `scratch`, which must outlive the reader and what it hands out.
  TextReader(std::string_view text, TextScratch& scratch) : lex_(text), scratch_(&scratch) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The next byte after white space, or 0 at the end of the text.
  char peek() {
    lex_.skip_ws();
    return lex_.at_end() ? '\0' : *lex_.p;
  }

  // "{" and the members after it: each member's key (valid until the next read), or the end.
  bool begin_object() { return open('{'); }
  Step member(bool first, std::string_view& key) {
    Step step = key_start(first);
    if (step != Step::Item) return step;
    if (!lex_.string(key, [this]() -> std::string& { return scratch_->key; })) return Step::Fail;
    return value_start();
  }

  // "[" and before each element whether one follows.
  bool begin_array() { return open('['); }
  Step element(bool first) {
    lex_.skip_ws();
    if (lex_.at_end()) return Step::Fail;
    if (*lex_.p == ']') return close();
    if (!first) {
      if (*lex_.p != ',') return Step::Fail;
      ++lex_.p;
      lex_.skip_ws();
      if (lex_.at_end() || *lex_.p == ']') return Step::Fail;
    }
    return Step::Item;
  }

  // A null at the cursor is taken and answers true; anything else stays.
  bool null() {
    if (peek() != 'n') return false;
    return lex_.ident("null");
  }
  bool boolean(bool& out) {
    char c = peek();
    if (c == 't') return (out = true, lex_.ident("true"));
    if (c == 'f') return (out = false, lex_.ident("false"));
    return false;
  }
  bool number(detail::Number& out) {
    char c = peek();
    if (c != '-' && (c < '0' || c > '9')) return false;
    return lex_.number(out);
  }
  // A string's text, unescaped (valid until the next string is read).
  bool string(std::string_view& out) {
    if (peek() != '"') return false;
    ++lex_.p;
    return lex_.string(out, [this]() -> std::string& { return scratch_->value; });
  }

  // Any value, checked as parse() checks it, and passed over.
  bool skip();
  // The same, giving the text of the value.
  bool raw(std::string_view& out) {
    peek();
    const char* start = lex_.p;
    if (!skip()) return false;
    out = std::string_view(start, static_cast<std::size_t>(lex_.p - start));
    return true;
  }
  // Nothing but white space is left.
  bool finish() {
    lex_.skip_ws();
    return lex_.at_end();
  }

  // A place to come back to, to read a value again another way.
  struct Mark {
    const char* p;
    int depth;
  };
  Mark mark() const { return Mark{lex_.p, depth_}; }
  void reset(Mark mark) {
    lex_.p = mark.p;
    depth_ = mark.depth;
  }

  // Inside a try of an untagged union's alternative (see DecodeContext).
  bool untagged() const { return untagged_; }
  void set_untagged(bool on) { untagged_ = on; }

 private:
  // Up to the opening quote of the next member's key, which it passes; or the end of the object.
  Step key_start(bool first) {
    lex_.skip_ws();
    if (lex_.at_end()) return Step::Fail;
    if (*lex_.p == '}') return close();
    if (!first) {
      if (*lex_.p != ',') return Step::Fail;
      ++lex_.p;
      lex_.skip_ws();
      if (lex_.at_end() || *lex_.p == '}') return Step::Fail;
    }
    if (*lex_.p != '"') return Step::Fail;
    ++lex_.p;
    return Step::Item;
  }
  // From the end of a key to its member's value.
  Step value_start() {
    lex_.skip_ws();
    if (lex_.at_end() || *lex_.p != ':') return Step::Fail;
    ++lex_.p;
    lex_.skip_ws();
    if (lex_.at_end()) return Step::Fail;
    return Step::Item;
  }
  // member() for a value passed over: the key is checked, not kept.
  Step skipped_member(bool first) {
    Step step = key_start(first);
    if (step != Step::Item) return step;
    if (!lex_.skip_string()) return Step::Fail;
    return value_start();
  }

  bool open(char bracket) {
    if (peek() != bracket) return false;
    if (--depth_ == 0) return false;
    ++lex_.p;
    return true;
  }
  Step close() {
    ++lex_.p;
    ++depth_;
    return Step::End;
  }

  detail::Lexer lex_;
  int depth_ = kRecursionLimit;
  bool untagged_ = false;
  TextScratch own_scratch_;
  TextScratch* scratch_;
};

}  // namespace xjson
