/*
 * Implements the rope's edits, queries and iterators on top of a sum tree of chunks. A query seeks
 * a cursor by bytes, UTF-16 units or line feeds, takes the totals before the chunk it lands on,
 * and finishes by scanning that one chunk. An edit rebuilds the chunks at its edges and joins them
 * to the untouched ones on both sides. All of this leans on chunks ending on character boundaries,
 * which lets a character be decoded from a single chunk.
 */
#include "rope/rope/rope.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vara/panic/panic.h"
#include "vara/text/text.h"
#include "vara/text/text_chunks.h"

namespace rope {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts `text` into chunks of at most kMaxChunkBytes of about equal size, each ending on a
// character boundary.
template <typename F>
void for_each_chunk(std::string_view text, F&& push) {
  while (!text.empty()) {
    // Both divisions round up, and are redone for the remainder because moving a cut back to a
    // boundary leaves more text behind. For 600 bytes: 3 pieces, cut at 200; then 400 left, 2
    // pieces, cut at 200; then the last 200.
    std::size_t pieces = (text.size() + kMaxChunkBytes - 1) / kMaxChunkBytes;
    std::size_t cut = (text.size() + pieces - 1) / pieces;
    if (cut < text.size()) cut = vara::floor_char_boundary(text, cut);
    push(Chunk(text.substr(0, cut)));
    text.remove_prefix(cut);
  }
}

}  // namespace

TextSummary summarize(std::string_view text) {
  TextSummary summary{text.size(), 0, 0};
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    // Continuation bytes add nothing, a lead byte adds one unit, and the lead of a four-byte
    // character adds two for its surrogate pair. A two-byte character, a four-byte one and a line
    // feed give 7 bytes, 4 units and 1 line feed.
    summary.utf16 += (b & 0xC0) != 0x80 ? (b >= 0xF0 ? 2 : 1) : 0;
    summary.newlines += c == '\n';
  }
  return summary;
}

Chunk::Chunk(std::string_view text) : len_(static_cast<std::uint16_t>(text.size())) {
  if (text.size() > kMaxChunkBytes) vara::panic("rope chunk should fit its capacity");
  std::copy(text.begin(), text.end(), bytes_.begin());
}

Rope::Rope(std::string_view text) {
  std::vector<Chunk> chunks;
  chunks.reserve(text.size() / kMaxChunkBytes + 1);
  for_each_chunk(text, [&](Chunk chunk) { chunks.push_back(chunk); });
  tree_ = Tree::from_iter(chunks);
}

void Rope::replace(std::size_t start, std::size_t end, std::string_view text) {
  if (start > end || end > len()) vara::panic("rope edit range should lie within the text");
  if (!is_char_boundary(start) || !is_char_boundary(end)) vara::panic("rope offsets should be character boundaries");
  TreeCursor cursor(tree_);
  // Left bias keeps the chunk that ends at `start`, so typing at its end grows it instead of
  // adding a chunk per keystroke.
  Tree result = cursor.slice(ByteTarget{start}, sum_tree::Bias::Left);
  std::string middle;
  // The middle gathers the kept head of the first chunk, the new text and the kept tail of the
  // last chunk, and is then cut afresh. Inserting 1 byte at 200 between two 200-byte chunks
  // gathers 401 bytes, which become chunks of 201 and 200.
  if (const Chunk* chunk = cursor.item()) middle.append(chunk->text().substr(0, start - cursor.position().bytes));
  middle.append(text);
  // Right bias moves on to the chunk that starts at `end`; at the end of the text there is no such
  // chunk and no tail to keep.
  cursor.seek_forward(ByteTarget{end}, sum_tree::Bias::Right);
  if (const Chunk* chunk = cursor.item()) {
    middle.append(chunk->text().substr(end - cursor.position().bytes));
    cursor.next();
  }
  for_each_chunk(middle, [&](Chunk chunk) { result.push(chunk); });
  result.append(cursor.suffix());
  // Assigned last, since the cursor reads the old tree until the suffix has been taken.
  tree_ = std::move(result);
}

std::string Rope::slice(std::size_t start, std::size_t end) const {
  std::string text;
  for (std::string_view chunk : chunks(start, end)) text.append(chunk);
  return text;
}

bool Rope::is_char_boundary(std::size_t offset) const {
  // The length itself is a boundary and anything past it is not; returning here also ensures the
  // cursor below finds a chunk.
  if (offset >= len()) return offset == len();
  TreeCursor cursor(tree_);
  cursor.seek(ByteTarget{offset}, sum_tree::Bias::Right);
  return !is_continuation(cursor.item()->text()[offset - cursor.position().bytes]);
}

std::size_t Rope::floor_char_boundary(std::size_t offset) const {
  if (offset >= len()) return len();
  TreeCursor cursor(tree_);
  cursor.seek(ByteTarget{offset}, sum_tree::Bias::Right);
  std::size_t base = cursor.position().bytes;
  // Chunks start on a character boundary, so the search back never has to leave this one.
  return base + vara::floor_char_boundary(cursor.item()->text(), offset - base);
}

std::size_t Rope::line_of_offset(std::size_t offset) const {
  offset = std::min(offset, len());
  TreeCursor cursor(tree_);
  cursor.seek(ByteTarget{offset}, sum_tree::Bias::Right);
  std::size_t lines = cursor.position().newlines;
  if (const Chunk* chunk = cursor.item()) {
    std::string_view before = chunk->text().substr(0, offset - cursor.position().bytes);
    lines += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  }
  return lines;
}

std::size_t Rope::offset_of_line(std::size_t row) const {
  if (row == 0) return 0;
  if (row > newline_count()) return len();
  TreeCursor cursor(tree_);
  // Row n starts just after the n-th line feed. Left bias stops at the chunk where the count first
  // reaches `row`; Right would step past a chunk whose last line feed is the wanted one.
  cursor.seek(NewlineTarget{row}, sum_tree::Bias::Left);
  std::size_t wanted = row - cursor.position().newlines;
  std::string_view text = cursor.item()->text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && --wanted == 0) return cursor.position().bytes + i + 1;
  }
  vara::panic("rope summary should count the chunk's line feeds");
}

std::size_t Rope::line_start(std::size_t offset) const { return offset_of_line(line_of_offset(offset)); }

std::size_t Rope::line_end(std::size_t offset) const {
  std::size_t row = line_of_offset(offset);
  return row < newline_count() ? offset_of_line(row + 1) - 1 : len();
}

std::size_t Rope::utf16_offset_from_byte_offset(std::size_t byte_offset) const {
  if (byte_offset >= len()) return len_utf16();
  TreeCursor cursor(tree_);
  cursor.seek(ByteTarget{byte_offset}, sum_tree::Bias::Right);
  std::array<std::string_view, 1> chunk{cursor.item()->text()};
  return cursor.position().utf16 + vara::utf16_offset_from_byte_offset(chunk, byte_offset - cursor.position().bytes);
}

std::size_t Rope::byte_offset_from_utf16_offset(std::size_t utf16_offset) const {
  if (utf16_offset >= len_utf16()) return len();
  TreeCursor cursor(tree_);
  cursor.seek(Utf16Target{utf16_offset}, sum_tree::Bias::Right);
  std::array<std::string_view, 1> chunk{cursor.item()->text()};
  return cursor.position().bytes + vara::byte_offset_from_utf16_offset(chunk, utf16_offset - cursor.position().utf16);
}

bool Rope::operator==(const Rope& other) const {
  if (tree_.shares_root_with(other.tree_)) return true;
  // Equal texts may be cut into chunks differently, so one side is flattened and compared with the
  // other's chunks.
  return len() == other.len() && other == std::string_view(to_string());
}

bool Rope::operator==(std::string_view other) const {
  if (other.size() != len()) return false;
  std::size_t offset = 0;
  for (std::string_view chunk : chunks()) {
    if (other.substr(offset, chunk.size()) != chunk) return false;
    offset += chunk.size();
  }
  return true;
}

// ---- Iteration ----

ChunkIterator::ChunkIterator(const Tree& tree, std::size_t start, std::size_t end) {
  std::size_t len = tree.summary().bytes;
  end_ = std::min(end, len);
  start = std::min(start, end_);
  // An empty or reversed range leaves the iterator done and without a cursor.
  if (start >= end_) return;
  cursor_.emplace(tree);
  cursor_->seek(ByteTarget{start}, sum_tree::Bias::Right);
  offset_ = start;
  done_ = false;
  load();
}

void ChunkIterator::load() {
  const Chunk* chunk = cursor_->item();
  std::size_t base = cursor_->position().bytes;
  if (!chunk || base >= end_) {
    done_ = true;
    return;
  }
  // Cuts the chunk to the range. With 200-byte chunks and the range [150, 250), the first gives
  // its bytes 150 to 200, the second its bytes 0 to 50.
  std::size_t from = std::max(offset_, base) - base;
  std::size_t to = std::min(end_, base + chunk->text().size()) - base;
  offset_ = base + from;
  current_ = chunk->text().substr(from, to - from);
}

ChunkIterator& ChunkIterator::operator++() {
  if (done_) return *this;
  cursor_->next();
  load();
  return *this;
}

ReversedChunkIterator::ReversedChunkIterator(const Tree& tree, std::size_t end) {
  end_ = std::min(end, tree.summary().bytes);
  if (end_ == 0) return;
  cursor_.emplace(tree);
  // Left bias picks the chunk that ends at `end_`; Right would pick the one after it, with nothing
  // before `end_` to show.
  cursor_->seek(ByteTarget{end_}, sum_tree::Bias::Left);
  done_ = false;
  load();
}

void ReversedChunkIterator::load() {
  const Chunk* chunk = cursor_->item();
  if (!chunk) {
    done_ = true;
    return;
  }
  offset_ = cursor_->position().bytes;
  // Only the first chunk visited can reach past `end_`; the earlier ones come out whole.
  current_ = chunk->text().substr(0, std::min(end_ - offset_, chunk->text().size()));
}

ReversedChunkIterator& ReversedChunkIterator::operator++() {
  if (done_) return *this;
  cursor_->prev();
  load();
  return *this;
}

CharIterator::CharIterator(ChunkIterator chunks) : chunks_(std::move(chunks)) { load(); }

void CharIterator::load() {
  // Moves on once the current chunk is used up, so the decoding below has at least one byte to
  // read.
  while (chunks_ != std::default_sentinel && index_ >= (*chunks_).size()) {
    ++chunks_;
    index_ = 0;
  }
  if (chunks_ == std::default_sentinel) {
    done_ = true;
    return;
  }
  done_ = false;
  vara::DecodedChar decoded = vara::decode_utf8_at(*chunks_, index_);
  current_ = RopeChar{decoded.value, chunks_.offset() + index_};
}

CharIterator& CharIterator::operator++() {
  if (done_) return *this;
  // `index_` still points at the current character, so its length is decoded again to step over
  // it.
  index_ += vara::decode_utf8_at(*chunks_, index_).len;
  load();
  return *this;
}

ReversedCharIterator::ReversedCharIterator(ReversedChunkIterator chunks) : chunks_(std::move(chunks)) {
  if (chunks_ != std::default_sentinel) index_ = (*chunks_).size();
  load();
}

void ReversedCharIterator::load() {
  while (chunks_ != std::default_sentinel && index_ == 0) {
    ++chunks_;
    if (chunks_ != std::default_sentinel) index_ = (*chunks_).size();
  }
  if (chunks_ == std::default_sentinel) {
    done_ = true;
    return;
  }
  done_ = false;
  std::string_view chunk = *chunks_;
  // `index_` is the end of the character still to be read. Stepping back over continuation bytes
  // finds its first byte, which becomes the next end, so advancing is just another load. In a
  // 3-byte chunk of "a" and a two-byte character, `index_` goes 3, 1, 0.
  std::size_t start = index_ - 1;
  while (start > 0 && is_continuation(chunk[start])) --start;
  current_ = RopeChar{vara::decode_utf8_at(chunk, start).value, chunks_.offset() + start};
  index_ = start;
}

ReversedCharIterator& ReversedCharIterator::operator++() {
  if (!done_) load();
  return *this;
}

}  // namespace rope
