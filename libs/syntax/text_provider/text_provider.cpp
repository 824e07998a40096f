/*
 * Presents a text held in pieces as one run of byte offsets. Building records each piece with its
 * first offset; every read then finds the piece by binary search and returns a view into it, and
 * longer reads walk from piece to piece.
 */
#include "syntax/text_provider/text_provider.h"

#include <algorithm>

namespace syntax {

TextProvider TextProvider::from_rope(const rope::Rope& rope) {
  TextProvider provider;
  provider.chunks_.reserve(rope.len() / rope::kMaxChunkBytes + 1);
  provider.starts_.reserve(rope.len() / rope::kMaxChunkBytes + 1);
  for (std::string_view chunk : rope.chunks()) provider.add(chunk);
  return provider;
}

TextProvider::TextProvider(std::span<const std::string_view> chunks) {
  for (std::string_view chunk : chunks) add(chunk);
}

TextProvider::TextProvider(std::string_view text) { add(text); }

void TextProvider::add(std::string_view chunk) {
  // An empty chunk would share its start with the next one. Without any, starts strictly increase
  // and each read below the end yields at least one byte, which the loops need to finish.
  if (chunk.empty()) return;
  chunks_.push_back(chunk);
  starts_.push_back(len_);
  len_ += chunk.size();
}

std::size_t TextProvider::chunk_index(std::size_t offset) const {
  // Finds the first chunk starting after `offset` and steps back one: with starts 0, 2, 5, offset
  // 3 finds 5 and gives index 1.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::string_view TextProvider::rest_of_chunk(std::size_t offset, std::size_t end) const {
  end = std::min(end, len_);
  if (offset >= end) return {};
  std::size_t index = chunk_index(offset);
  std::size_t from = offset - starts_[index];
  std::size_t to = std::min(end - starts_[index], chunks_[index].size());
  return chunks_[index].substr(from, to - from);
}

std::string_view TextProvider::text(std::size_t start, std::size_t end, std::string& scratch) const {
  end = std::min(end, len_);
  if (start >= end) return {};
  std::string_view first = rest_of_chunk(start, end);
  // The whole range lies in one chunk, so nothing is copied and `scratch` stays untouched.
  if (first.size() == end - start) return first;
  scratch.clear();
  for (std::size_t offset = start; offset < end;) {
    std::string_view piece = rest_of_chunk(offset, end);
    scratch.append(piece);
    offset += piece.size();
  }
  return scratch;
}

bool TextProvider::is_blank(std::size_t start, std::size_t end) const {
  end = std::min(end, len_);
  for (std::size_t offset = start; offset < end;) {
    std::string_view piece = rest_of_chunk(offset, end);
    for (char c : piece) {
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    offset += piece.size();
  }
  return true;
}

// The input carries a pointer to this object, which must therefore not move or end while it is in
// use.
TSInput ParseInput::input() { return TSInput{this, &ParseInput::read, TSInputEncodingUTF8, nullptr}; }

const char* ParseInput::read(void* payload, std::uint32_t byte_index, TSPoint, std::uint32_t* bytes_read) {
  const auto& self = *static_cast<const ParseInput*>(payload);
  // An empty piece at the end reports zero bytes, which tells tree-sitter that the input is over.
  std::string_view piece = self.text_.rest_of_chunk(self.start_ + byte_index, self.end_);
  *bytes_read = static_cast<std::uint32_t>(piece.size());
  return piece.data();
}

}  // namespace syntax
