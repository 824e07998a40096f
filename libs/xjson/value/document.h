// The strict JSON reader. `parse` reads one JSON text in a single pass into a compact tree of
// nodes held by a `Document`; `Value` is a cheap view of one node.
//
//   auto doc = TRY(xjson::parse(text));
//   for (xjson::Value member : doc.root().children()) use(member.key(), member);
//
// Guarantees: object members keep document order and repeated keys stay repeated; strings are
// UTF-8 checked and unescaped (surrogate pairs joined); integers are kept exactly as unsigned or
// signed 64-bit values, everything else as a 64-bit float; at most 127 nested arrays and objects.
// A failure is one error text ending in " at line {} column {}".
// Not done here: mapping nodes to records (see describe/). Strings without escapes are views of
// the parsed text, so the text must outlive the Document.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace xjson {

enum class Kind : std::uint8_t { Null, Bool, UInt, Int, Float, String, Array, Object };

namespace detail {
struct Node {
  Kind kind = Kind::Null;
  bool boolean = false;
  std::uint32_t size = 0;   // elements or members
  std::uint32_t first = 0;  // first child
  std::uint32_t next = 0;   // next sibling; 0 = none (the root is never a sibling)
  std::uint32_t end = 0;    // offset just past the value in the text
  std::string_view key;     // member key, when the node is an object member
  union {
    std::uint64_t u;
    std::int64_t i;
    double f;
  } number{0};
  std::string_view string;
};
}  // namespace detail

class Document;
class Value;

class Value {
 public:
  Value(const Document* doc, std::uint32_t index) : doc_(doc), index_(index) {}

  Kind kind() const { return node().kind; }
  bool is_null() const { return kind() == Kind::Null; }
  bool boolean() const { return node().boolean; }
  std::uint64_t u64() const { return node().number.u; }
  std::int64_t i64() const { return node().number.i; }
  double f64() const { return node().number.f; }
  std::string_view string() const { return node().string; }
  // Elements or members.
  std::uint32_t size() const { return node().size; }
  // Offset just past this value in the parsed text.
  std::uint32_t end_offset() const { return node().end; }
  const Document& document() const { return *doc_; }

  class Iterator {
   public:
    Iterator(const Document* doc, std::uint32_t index) : doc_(doc), index_(index) {}
    Value operator*() const { return Value(doc_, index_); }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const Document* doc_;
    std::uint32_t index_;
  };
  struct Range {
    Iterator b, e;
    Iterator begin() const { return b; }
    Iterator end() const { return e; }
  };
  // Children in order (array elements, or object member values whose key() is set).
  Range children() const;
  // The member key of this node when it is an object member.
  std::string_view key() const { return node().key; }

 private:
  const detail::Node& node() const;
  const Document* doc_;
  std::uint32_t index_;
};

class Document {
 public:
  Value root() const { return Value(this, 0); }
  std::string_view text() const { return text_; }
  // " at line {} column {}" for a reading position (bytes consumed) in the text.
  std::string position_suffix(std::uint32_t consumed) const;

 private:
  friend class Value;
  friend class Parser;
  friend vara::Result<Document> parse(std::string_view text);
  std::string_view text_;
  std::vector<detail::Node> nodes_;
  std::deque<std::string> strings_;  // unescaped strings; a deque never moves its elements
};

// Nesting depth at which reading fails ("recursion limit exceeded").
inline constexpr int kRecursionLimit = 128;

vara::Result<Document> parse(std::string_view text);

// " at line {} column {}" for `consumed` bytes read of `text`.
std::string position_suffix(std::string_view text, std::uint32_t consumed);

inline const detail::Node& Value::node() const { return doc_->nodes_[index_]; }
inline Value::Iterator& Value::Iterator::operator++() {
  index_ = doc_->nodes_[index_].next;
  return *this;
}
inline Value::Range Value::children() const {
  const auto& n = node();
  return Range{Iterator(doc_, n.size ? n.first : 0), Iterator(doc_, 0)};
}

}  // namespace xjson
