// TextProvider: the code text as the parser and the query predicates read it, chunk by chunk. Made
// over a rope (its chunks are viewed, not copied), over explicit chunks, or over one flat text;
// the text must outlive the provider.
//
// The parser reads through `ParseInput`, which answers, for an offset, the rest of the chunk that
// holds it; injected content is read through the same input over the content's byte range, so a
// node that spans chunks is parsed whole. A predicate reads a node's text as one piece, joined
// into a scratch string only when the node spans chunks.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

#include "rope/rope/rope.h"

namespace syntax {

class TextProvider {
 public:
  static TextProvider from_rope(const rope::Rope& rope);
  // Empty chunks are skipped.
  explicit TextProvider(std::span<const std::string_view> chunks);
  explicit TextProvider(std::string_view text);

  std::size_t len() const { return len_; }

  // The bytes of [start, end) (clamped) as one piece: a view into the text when they lie in one
  // chunk, otherwise joined into `scratch`.
  std::string_view text(std::size_t start, std::size_t end, std::string& scratch) const;
  // Whether [start, end) holds only blanks (spaces, tabs, line and page breaks); true when empty.
  bool is_blank(std::size_t start, std::size_t end) const;
  // The text from `offset` to the end of its chunk, cut at `end`; empty at or past `end`.
  std::string_view rest_of_chunk(std::size_t offset, std::size_t end) const;

 private:
  TextProvider() = default;
  void add(std::string_view chunk);
  // The index of the chunk holding `offset` (< len).
  std::size_t chunk_index(std::size_t offset) const;

  std::vector<std::string_view> chunks_;
  std::vector<std::size_t> starts_;  // each chunk's first offset
  std::size_t len_ = 0;
};

// A tree-sitter input over [start, end) of a provider; offsets it is asked for are relative to
// `start`. Holds references only: keep it alive while the parser reads.
class ParseInput {
 public:
  ParseInput(const TextProvider& text, std::size_t start, std::size_t end) : text_(text), start_(start), end_(end) {}
  TSInput input();

 private:
  static const char* read(void* payload, std::uint32_t byte_index, TSPoint position, std::uint32_t* bytes_read);
  const TextProvider& text_;
  std::size_t start_;
  std::size_t end_;
};

}  // namespace syntax
