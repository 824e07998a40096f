/*
 * Checks the rope by doing the same work on a plain string, or with a linear walk, and comparing
 * the answers. Edits, copies, iteration, line lookup and UTF-16 conversion are covered, mostly on
 * generated text long enough to span chunks. Edit offsets are moved to character boundaries first,
 * because the last test shows that `replace` stops the program on others.
 */
#include "rope/rope/rope.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vara/text/text_chunks.h"

namespace rope {
namespace {

// Counting also fails the calling test if the rope holds an empty chunk.
std::size_t chunk_count(const Rope& rope) {
  std::size_t count = 0;
  for (std::string_view chunk : rope.chunks()) {
    EXPECT_FALSE(chunk.empty());
    ++count;
  }
  return count;
}

// A text of several chunks with characters of every width, and line feeds.
std::string mixed_text(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    // The escapes are characters of 2, 3 and 4 bytes, taking 1, 1 and 2 UTF-16 units, so byte and
    // UTF-16 offsets drift apart on every line.
    text += "line " + std::to_string(i) + " \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 end";
    // No line feed follows the last line, so n lines hold n - 1 of them.
    if (i + 1 < lines) text += '\n';
  }
  return text;
}

TEST(Rope, EditsMatchAStringModel) {
  std::string model = mixed_text(40);
  Rope rope(model);
  // The fixed seed makes a failing step repeat on the next run.
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    // Reads `model` by reference, so it sees the text as it stands at each step. It walks back
    // over continuation bytes, whose top two bits are 10.
    auto boundary = [&](std::size_t at) {
      while (at > 0 && at < model.size() && (static_cast<unsigned char>(model[at]) & 0xC0) == 0x80) --at;
      return at;
    };
    std::size_t a = boundary(random() % (model.size() + 1));
    std::size_t b = boundary(random() % (model.size() + 1));
    if (a > b) std::swap(a, b);
    // Every third step replaces at most 3 bytes. Since `a` is a boundary, moving back can't take
    // `b` below it.
    if (step % 3 == 0) b = std::min(model.size(), boundary(a + random() % 4));
    std::string text = std::vector<std::string>{"", "x", "\n", "\xF0\x9F\x98\x80", std::string(300, 'y')}[step % 5];
    rope.replace(a, b, text);
    model.replace(a, b - a, text);
    ASSERT_EQ(rope.to_string(), model) << step;
    ASSERT_EQ(rope.len_utf16(),
              vara::utf16_offset_from_byte_offset(std::vector<std::string_view>{model}, model.size()));
  }
}

TEST(Rope, CopiesKeepTheirText) {
  Rope original(mixed_text(30));
  std::string before = original.to_string();
  Rope copy = original;
  std::size_t end = original.floor_char_boundary(200);
  copy.replace(7, end, "new");
  copy.insert(copy.len(), "!");
  EXPECT_EQ(original.to_string(), before);
  EXPECT_EQ(copy.to_string(), before.substr(0, 7) + "new" + before.substr(end) + "!");
  EXPECT_TRUE(original == Rope(original));
  EXPECT_FALSE(original == copy);
}

TEST(Rope, TypingOneCharacterAtATimeKeepsChunksFull) {
  // 0 types at the end, 1 at the front and 2 in the middle.
  for (std::size_t where : {std::size_t(0), std::size_t(1), std::size_t(2)}) {
    Rope rope;
    std::string model;
    for (int i = 0; i < 5000; ++i) {
      std::size_t at = where == 0 ? rope.len() : where == 1 ? 0 : rope.len() / 2;
      rope.insert(at, "a");
      model.insert(at, "a");
    }
    EXPECT_EQ(rope.to_string(), model);
    // The bound allows chunks that are half full on average, plus two. A rope that kept a chunk
    // per insertion would hold 5000.
    EXPECT_LE(chunk_count(rope), 5000 / (kMaxChunkBytes / 2) + 2) << where;
  }
}

TEST(Rope, ChunkAndCharacterIteration) {
  std::string text = mixed_text(20);
  Rope rope(text);
  std::string forward;
  for (std::string_view chunk : rope.chunks(7, 333)) forward.append(chunk);
  EXPECT_EQ(forward, text.substr(7, 333 - 7));
  std::string backward;
  for (std::string_view chunk : rope.reversed_chunks(400)) backward.insert(0, chunk);
  EXPECT_EQ(backward, text.substr(0, 400));

  Rope small("a\xC3\xA9\xF0\x9F\x98\x80z");
  std::vector<RopeChar> chars;
  for (RopeChar c : small.chars_at(1)) chars.push_back(c);
  // Offsets are those of each character's first byte: 1, then 1 + 2 = 3, then 3 + 4 = 7.
  EXPECT_EQ(chars, (std::vector<RopeChar>{{U'é', 1}, {U'\U0001F600', 3}, {U'z', 7}}));
  std::vector<RopeChar> reversed;
  for (RopeChar c : small.reversed_chars_at(7)) reversed.push_back(c);
  // The start offset is exclusive going backwards, so the `z` at 7 is left out.
  EXPECT_EQ(reversed, (std::vector<RopeChar>{{U'\U0001F600', 3}, {U'é', 1}, {U'a', 0}}));
  EXPECT_TRUE(Rope().chunks().begin() == std::default_sentinel);
  EXPECT_TRUE(small.reversed_chars_at(0).begin() == std::default_sentinel);
}

TEST(Rope, LinesAcrossChunks) {
  std::string text = mixed_text(50);
  Rope rope(text);
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  ASSERT_EQ(rope.newline_count() + 1, starts.size());
  for (std::size_t row = 0; row < starts.size(); ++row) EXPECT_EQ(rope.offset_of_line(row), starts[row]);
  // A row one past the last answers the text's length.
  EXPECT_EQ(rope.offset_of_line(starts.size()), text.size());
  for (std::size_t offset = 0; offset <= text.size(); offset += 13) {
    // The search starts one byte before `offset`, so a line feed at `offset` belongs to the line
    // it ends. Offset 0 is handled apart, as it has no byte before it.
    std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    start = (offset == 0 || start == std::string::npos) ? 0 : start + 1;
    std::size_t end = std::min(text.find('\n', offset), text.size());
    EXPECT_EQ(rope.line_start(offset), start) << offset;
    EXPECT_EQ(rope.line_end(offset), end) << offset;
  }
  // The offset just after a line feed starts the next line.
  EXPECT_EQ(rope.line_start(starts[3]), starts[3]);
  EXPECT_EQ(rope.line_end(starts[3] - 1), starts[3] - 1);
}

TEST(Rope, Utf16OffsetsAgreeWithTheLinearWalk) {
  std::string text = mixed_text(30);
  Rope rope(text);
  std::vector<std::string_view> whole{text};
  // Goes two past the end and through the middle of characters, so clamping and rounding must
  // agree as well.
  for (std::size_t offset = 0; offset <= text.size() + 2; ++offset) {
    EXPECT_EQ(rope.utf16_offset_from_byte_offset(offset), vara::utf16_offset_from_byte_offset(whole, offset));
    EXPECT_EQ(rope.byte_offset_from_utf16_offset(offset), vara::byte_offset_from_utf16_offset(whole, offset));
  }
}

TEST(Rope, BoundariesAndClamping) {
  // Four bytes, with boundaries at 0, 1, 3 and 4.
  Rope rope("a\xC3\xA9z");
  EXPECT_TRUE(rope.is_char_boundary(1));
  EXPECT_FALSE(rope.is_char_boundary(2));
  EXPECT_FALSE(rope.is_char_boundary(9));
  EXPECT_EQ(rope.floor_char_boundary(2), 1u);
  EXPECT_EQ(rope.floor_char_boundary(99), 4u);
  EXPECT_EQ(rope.slice(1, 99), "\xC3\xA9z");
  // A reversed range is empty, not an error.
  EXPECT_EQ(rope.slice(3, 1), "");
  // Unlike `slice`, which clamps its end, `replace` stops the program on a bad range: 2 is inside
  // a character, and 9 is past the 4 bytes.
  EXPECT_DEATH(rope.replace(2, 3, "x"), "character boundaries");
  EXPECT_DEATH(rope.replace(3, 9, "x"), "within the text");
}

}  // namespace
}  // namespace rope
