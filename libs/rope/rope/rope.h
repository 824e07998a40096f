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

class Rope {
 public:
  using Tree = sum_tree::SumTree<Chunk>;
  class Chunks;
  class ReversedChunks;
  class Chars;
  class ReversedChars;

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
  Chunks chunks() const;
  Chunks chunks(std::size_t start, std::size_t end) const;
  // The chunks of [0, end), last first.
  ReversedChunks reversed_chunks(std::size_t end) const;
  // The characters from `offset` to the end, and from before `offset` back to the start.
  Chars chars_at(std::size_t offset) const;
  ReversedChars reversed_chars_at(std::size_t offset) const;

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
  explicit Rope(Tree tree) : tree_(std::move(tree)) {}
  using Cursor = sum_tree::Cursor<Chunk, TextSummary>;

  Tree tree_;
};

struct RopeChar {
  char32_t value = 0;
  std::size_t offset = 0;  // of its first byte
  bool operator==(const RopeChar&) const = default;
};

class Rope::Chunks {
 public:
  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const Tree* tree, std::size_t start, std::size_t end);
    std::string_view operator*() const { return current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return done_; }
    // The offset of the current chunk's first byte.
    std::size_t offset() const { return offset_; }

   private:
    void load();
    std::optional<Cursor> cursor_;
    std::size_t end_ = 0;
    std::size_t offset_ = 0;
    std::string_view current_;
    bool done_ = true;
  };

  Chunks(const Tree* tree, std::size_t start, std::size_t end) : tree_(tree), start_(start), end_(end) {}
  iterator begin() const { return iterator(tree_, start_, end_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Tree* tree_;
  std::size_t start_;
  std::size_t end_;
};

class Rope::ReversedChunks {
 public:
  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const Tree* tree, std::size_t end);
    std::string_view operator*() const { return current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return done_; }
    std::size_t offset() const { return offset_; }

   private:
    void load();
    std::optional<Cursor> cursor_;
    std::size_t end_ = 0;
    std::size_t offset_ = 0;
    std::string_view current_;
    bool done_ = true;
  };

  ReversedChunks(const Tree* tree, std::size_t end) : tree_(tree), end_(end) {}
  iterator begin() const { return iterator(tree_, end_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Tree* tree_;
  std::size_t end_;
};

class Rope::Chars {
 public:
  class iterator {
   public:
    using value_type = RopeChar;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Chunks::iterator chunks);
    RopeChar operator*() const { return current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    void load();
    Chunks::iterator chunks_;
    std::size_t index_ = 0;  // within the current chunk
    RopeChar current_;
    bool done_ = true;
  };

  explicit Chars(Chunks chunks) : chunks_(chunks) {}
  iterator begin() const { return iterator(chunks_.begin()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Chunks chunks_;
};

class Rope::ReversedChars {
 public:
  class iterator {
   public:
    using value_type = RopeChar;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(ReversedChunks::iterator chunks);
    RopeChar operator*() const { return current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    void load();
    ReversedChunks::iterator chunks_;
    std::size_t index_ = 0;  // one past the current character, within the current chunk
    RopeChar current_;
    bool done_ = true;
  };

  explicit ReversedChars(ReversedChunks chunks) : chunks_(chunks) {}
  iterator begin() const { return iterator(chunks_.begin()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  ReversedChunks chunks_;
};

}  // namespace rope
