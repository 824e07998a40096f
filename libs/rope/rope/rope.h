// Rope: the text of an editable input, UTF-8 held in chunks in a persistent sum tree.
//
// Copying a rope is constant time and shares its storage; an edit copies only the nodes on its
// path, so every earlier copy keeps its text. Replacing, slicing, seeking a line and converting
// between byte and UTF-16 offsets cost time logarithmic in the text's length plus the size of
// what is touched. Iteration goes over chunks (forwards or backwards) or characters.
//
// Offsets are UTF-8 byte offsets. Edits take offsets on character boundaries within the text
// (anything else is a broken invariant and stops the program); queries clamp offsets past the end.
// Text handed in must be valid UTF-8: the rope does not check it.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "rope/rope/chunk.h"
#include "sum_tree/cursor/cursor.h"
#include "sum_tree/sum_tree/sum_tree.h"

namespace rope {

using Tree = sum_tree::SumTree<Chunk>;
using TreeCursor = sum_tree::Cursor<Chunk, TextSummary>;

struct RopeChar {
  char32_t value = 0;
  std::size_t offset = 0;  // of its first byte
  bool operator==(const RopeChar&) const = default;
};

// What the rope's iterators share: each knows its own end.
template <typename Derived, typename Value>
class RopeIterator {
 public:
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  void operator++(int) { ++static_cast<Derived&>(*this); }
  bool operator==(std::default_sentinel_t) const { return done_; }

 protected:
  bool done_ = true;
};

// A range over one such iterator.
template <typename It>
class RopeRange {
 public:
  explicit RopeRange(It begin) : begin_(std::move(begin)) {}
  It begin() const { return begin_; }
  std::default_sentinel_t end() const { return {}; }

 private:
  It begin_;
};

// The chunks of [start, end), the first and last cut to the range.
class ChunkIterator : public RopeIterator<ChunkIterator, std::string_view> {
 public:
  ChunkIterator() = default;
  ChunkIterator(const Tree& tree, std::size_t start, std::size_t end);
  std::string_view operator*() const { return current_; }
  ChunkIterator& operator++();
  // The offset of the current chunk's first byte.
  std::size_t offset() const { return offset_; }

 private:
  void load();
  std::optional<TreeCursor> cursor_;
  std::size_t end_ = 0;
  std::size_t offset_ = 0;
  std::string_view current_;
};

// The chunks of [0, end), last first.
class ReversedChunkIterator : public RopeIterator<ReversedChunkIterator, std::string_view> {
 public:
  ReversedChunkIterator() = default;
  ReversedChunkIterator(const Tree& tree, std::size_t end);
  std::string_view operator*() const { return current_; }
  ReversedChunkIterator& operator++();
  std::size_t offset() const { return offset_; }

 private:
  void load();
  std::optional<TreeCursor> cursor_;
  std::size_t end_ = 0;
  std::size_t offset_ = 0;
  std::string_view current_;
};

class CharIterator : public RopeIterator<CharIterator, RopeChar> {
 public:
  CharIterator() = default;
  explicit CharIterator(ChunkIterator chunks);
  RopeChar operator*() const { return current_; }
  CharIterator& operator++();

 private:
  void load();
  ChunkIterator chunks_;
  std::size_t index_ = 0;  // within the current chunk
  RopeChar current_;
};

class ReversedCharIterator : public RopeIterator<ReversedCharIterator, RopeChar> {
 public:
  ReversedCharIterator() = default;
  explicit ReversedCharIterator(ReversedChunkIterator chunks);
  RopeChar operator*() const { return current_; }
  ReversedCharIterator& operator++();

 private:
  void load();
  ReversedChunkIterator chunks_;
  std::size_t index_ = 0;  // the current character's first byte, within the current chunk
  RopeChar current_;
};

using Chunks = RopeRange<ChunkIterator>;
using ReversedChunks = RopeRange<ReversedChunkIterator>;
using Chars = RopeRange<CharIterator>;
using ReversedChars = RopeRange<ReversedCharIterator>;

class Rope {
 public:
  using Tree = rope::Tree;

  Rope() = default;
  explicit Rope(std::string_view text);

  std::size_t len() const { return tree_.summary().bytes; }
  std::size_t len_utf16() const { return tree_.summary().utf16; }
  // Line feeds in the text; the text has one line more.
  std::size_t newline_count() const { return tree_.summary().newlines; }
  bool is_empty() const { return len() == 0; }

  // Replaces the bytes [start, end) with `text`.
  void replace(std::size_t start, std::size_t end, std::string_view text);
  void insert(std::size_t offset, std::string_view text) { replace(offset, offset, text); }
  void remove(std::size_t start, std::size_t end) { replace(start, end, {}); }

  std::string to_string() const { return slice(0, len()); }
  // The text of [start, end), both clamped to the length.
  std::string slice(std::size_t start, std::size_t end) const;
  bool is_char_boundary(std::size_t offset) const;
  // The largest character boundary not after `offset` (clamped).
  std::size_t floor_char_boundary(std::size_t offset) const;

  // The chunks of [start, end) in order, the first and last cut to the range.
  Chunks chunks() const { return chunks(0, len()); }
  Chunks chunks(std::size_t start, std::size_t end) const { return Chunks(ChunkIterator(tree_, start, end)); }
  // The chunks of [0, end), last first.
  ReversedChunks reversed_chunks(std::size_t end) const { return ReversedChunks(ReversedChunkIterator(tree_, end)); }
  // The characters from `offset` to the end, and from before `offset` back to the start.
  Chars chars_at(std::size_t offset) const { return Chars(CharIterator(ChunkIterator(tree_, offset, len()))); }
  ReversedChars reversed_chars_at(std::size_t offset) const {
    return ReversedChars(ReversedCharIterator(ReversedChunkIterator(tree_, offset)));
  }

  // The first byte of the line holding `offset` (just after the last line feed before it).
  std::size_t line_start(std::size_t offset) const;
  // The line feed ending the line that holds `offset`, or the length on the last line.
  std::size_t line_end(std::size_t offset) const;
  // The first byte of line `row` (0-based); the length past the last line.
  std::size_t offset_of_line(std::size_t row) const;
  // Line feeds before `offset`.
  std::size_t line_of_offset(std::size_t offset) const;

  // The UTF-16 units of the characters starting before `byte_offset`, and the UTF-8 bytes of the
  // characters whose UTF-16 position lies before `utf16_offset` (see vara/text/text_chunks.h).
  std::size_t utf16_offset_from_byte_offset(std::size_t byte_offset) const;
  std::size_t byte_offset_from_utf16_offset(std::size_t utf16_offset) const;

  // Same text; ropes sharing their root compare at once.
  bool operator==(const Rope& other) const;
  bool operator==(std::string_view other) const;
  const Tree& tree() const { return tree_; }

 private:
  Tree tree_;
};

}  // namespace rope
