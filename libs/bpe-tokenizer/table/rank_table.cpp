/*
 * Reads and writes the binary rank table: a magic word, four 32-bit sizes, the pattern, the
 * special tokens, then the offsets, ranks and joined bytes of the ordinary tokens. Reading leaves
 * the pattern and the tokens where they are, so the RankTable it returns is usable only while the
 * caller's bytes live. The two directions must agree on field order and on tokens sorted by their
 * bytes, which the writer arranges and the reader insists on.
 */
#include "bpe-tokenizer/table/rank_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>

namespace bpe_tokenizer {

namespace {

static_assert(std::endian::native == std::endian::little, "the table is read in place as little-endian");

constexpr std::string_view kMagic = "BPERANK1";

// Copies instead of casting the pointer, because the pattern and special texts have arbitrary
// lengths and the numbers after them may be unaligned.
std::uint32_t load_u32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Keeps only the low 32 bits. For ordinary tokens the limit on bytes_size in write_rank_table
// bounds each offset, and the token count too, since no token is empty.
void append_u32(std::string& out, std::uint64_t value) {
  auto narrow = static_cast<std::uint32_t>(value);
  out.append(reinterpret_cast<const char*>(&narrow), sizeof narrow);
}

// Reads forward through the table, failing instead of running past its end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool take(std::size_t size, const std::uint8_t*& out) {
    // Comparing with what remains avoids the overflow that at_ + size could have; at_ never passes
    // the end, so the subtraction cannot wrap. A failed take leaves the position and `out` as they
    // were.
    if (size > bytes_.size() - at_) return false;
    out = bytes_.data() + at_;
    at_ += size;
    return true;
  }
  bool take_u32(std::uint32_t& out) {
    const std::uint8_t* at;
    if (!take(4, at)) return false;
    out = load_u32(at);
    return true;
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::string_view as_text(const std::uint8_t* at, std::size_t size) { return {reinterpret_cast<const char*>(at), size}; }

}  // namespace

// `index` must be below the token count. There is one offset more than there are tokens, so the
// last token has an end as well: for "a" and "ab" the offsets are 0, 1, 3, and token 1 is the
// bytes from 1 up to 3.
std::string_view RankTable::token(std::size_t index) const {
  std::uint32_t begin = load_u32(offsets_ + 4 * index);
  std::uint32_t end = load_u32(offsets_ + 4 * (index + 1));
  return as_text(bytes_ + begin, end - begin);
}

Rank RankTable::rank(std::size_t index) const { return load_u32(ranks_ + 4 * index); }

vara::Result<RankTable> read_rank_table(std::span<const std::uint8_t> table) {
  Reader reader(table);
  const std::uint8_t* magic;
  std::uint32_t token_count, pattern_size, special_count, bytes_size;
  if (!reader.take(kMagic.size(), magic) || as_text(magic, kMagic.size()) != kMagic) {
    return vara::fail("not a rank table");
  }
  // The sizes are read in the order write_rank_table appends them; swapping two here would still
  // compile and misread every table.
  if (!reader.take_u32(token_count) || !reader.take_u32(pattern_size) || !reader.take_u32(special_count) ||
      !reader.take_u32(bytes_size)) {
    return vara::fail("the rank table's header is cut short");
  }

  RankTable out;
  const std::uint8_t* pattern;
  if (!reader.take(pattern_size, pattern)) return vara::fail("the rank table's pattern is cut short");
  out.pattern_ = as_text(pattern, pattern_size);

  for (std::uint32_t i = 0; i < special_count; ++i) {
    std::uint32_t rank, size;
    const std::uint8_t* text;
    if (!reader.take_u32(rank) || !reader.take_u32(size) || !reader.take(size, text)) {
      return vara::fail("the rank table's special tokens are cut short");
    }
    // An empty special token would be found at every position, and Encoder::encode would never
    // move past it.
    if (size == 0) return vara::fail("special token {} is empty", i);
    out.special_tokens_.push_back({as_text(text, size), rank});
  }

  // The count is widened before the arithmetic: with a 64-bit size_t, 4 * 0x40000000 stays 2^32,
  // where 32-bit arithmetic would wrap to 0. The final at_end makes surplus bytes an error too.
  if (!reader.take(4 * (std::size_t{token_count} + 1), out.offsets_) ||
      !reader.take(4 * std::size_t{token_count}, out.ranks_) || !reader.take(bytes_size, out.bytes_) ||
      !reader.at_end()) {
    return vara::fail("the rank table's size does not match its header");
  }
  out.token_count_ = token_count;

  // A table without tokens still has one offset, which must then be both 0 and bytes_size, so it
  // can carry no token bytes.
  if (load_u32(out.offsets_) != 0 || load_u32(out.offsets_ + 4 * std::size_t{token_count}) != bytes_size) {
    return vara::fail("the rank table's offsets do not span its bytes");
  }
  std::string_view previous;
  for (std::size_t i = 0; i < token_count; ++i) {
    if (load_u32(out.offsets_ + 4 * (i + 1)) <= load_u32(out.offsets_ + 4 * i)) {
      return vara::fail("token {} of the rank table is empty or out of place", i);
    }
    std::string_view token = out.token(i);
    // The order is strict, so a repeated token is refused as well. Bytes compare as unsigned
    // values, the same way for this view as for the strings the writer sorts.
    if (i > 0 && !(previous < token)) return vara::fail("token {} of the rank table is out of order", i);
    previous = token;
  }
  return out;
}

vara::Result<std::string> write_rank_table(std::string_view pattern, std::vector<OwnedSpecialToken> special_tokens,
                                           std::vector<OwnedToken> tokens) {
  // Sorting gives the order the reader demands and puts equal tokens side by side, so comparing
  // neighbours is enough to find duplicates.
  std::sort(tokens.begin(), tokens.end(), [](const OwnedToken& a, const OwnedToken& b) { return a.bytes < b.bytes; });
  // Shared by both loops, so an ordinary and a special token cannot have the same rank either.
  std::unordered_set<Rank> ranks;
  std::size_t bytes_size = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].bytes.empty()) return vara::fail("a token of rank {} is empty", tokens[i].rank);
    if (i > 0 && tokens[i].bytes == tokens[i - 1].bytes) {
      return vara::fail("ranks {} and {} have the same bytes", tokens[i - 1].rank, tokens[i].rank);
    }
    if (!ranks.insert(tokens[i].rank).second) return vara::fail("rank {} is given twice", tokens[i].rank);
    bytes_size += tokens[i].bytes.size();
  }
  for (const OwnedSpecialToken& special : special_tokens) {
    if (special.text.empty()) return vara::fail("a special token of rank {} is empty", special.rank);
    if (!ranks.insert(special.rank).second) return vara::fail("rank {} is given twice", special.rank);
  }
  if (bytes_size > UINT32_MAX || pattern.size() > UINT32_MAX) return vara::fail("the vocabulary is too large");

  std::string out(kMagic);
  append_u32(out, tokens.size());
  append_u32(out, pattern.size());
  append_u32(out, special_tokens.size());
  append_u32(out, bytes_size);
  out.append(pattern);
  for (const OwnedSpecialToken& special : special_tokens) {
    append_u32(out, special.rank);
    append_u32(out, special.text.size());
    out.append(special.text);
  }
  std::size_t offset = 0;
  append_u32(out, 0);
  // Each entry is the end of its token and the start of the next, after the leading 0: lengths 1
  // and 2 give 0, 1, 3. The three loops go over the tokens in the same order, which is what ties
  // an offset, a rank and its bytes to one index.
  for (const OwnedToken& token : tokens) append_u32(out, offset += token.bytes.size());
  for (const OwnedToken& token : tokens) append_u32(out, token.rank);
  for (const OwnedToken& token : tokens) out.append(token.bytes);
  return out;
}

}  // namespace bpe_tokenizer
