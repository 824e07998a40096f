#include "vara/shared_string/shared_text_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace vara {
namespace {

SharedString write(SharedTextWriter& writer, std::string_view text, std::size_t room) {
  char* to = writer.room(room);
  std::memcpy(to, text.data(), text.size());
  return writer.take(text.size());
}

// Texts of many sizes, written past several blocks, each asked more room than it takes: every
// text keeps its own bytes after the writer has gone and the texts after it were written.
TEST(SharedTextWriter, EachTextKeepsItsBytesAfterLaterTextsAndTheWriterAreGone) {
  std::vector<std::string> expected;
  std::vector<SharedString> texts;
  {
    SharedTextWriter writer;
    for (int i = 0; i < 2000; ++i) {
      std::string text(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
      text += std::to_string(i);
      expected.push_back(text);
      texts.push_back(write(writer, text, text.size() + 200));
    }
    // A text longer than a block, then short ones again.
    std::string long_text(SharedTextWriter::kBlockSize * 3 + 5, 'L');
    expected.push_back(long_text);
    texts.push_back(write(writer, long_text, long_text.size()));
    expected.push_back("after");
    texts.push_back(write(writer, "after", 5));
  }
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << i;
}

// Room that is not taken is handed out again; nothing taken is an empty text of no block.
TEST(SharedTextWriter, RoomGivenUpIsReusedAndAnEmptyTextHoldsNoBlock) {
  SharedTextWriter writer;
  char* first = writer.room(64);
  std::memcpy(first, "discarded", 9);
  char* again = writer.room(64);
  EXPECT_EQ(again, first);
  SharedString empty = writer.take(0);
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(empty.is_static());
  SharedString kept = write(writer, "kept", 64);
  SharedString next = write(writer, "next", 64);
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(next, "next");
  EXPECT_EQ(next.data(), kept.data() + kept.size());
}

// The texts of one block are dropped on other threads while the writer goes on writing.
TEST(SharedTextWriter, TextsOfABlockMayBeDroppedOnAnyThread) {
  SharedTextWriter writer;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    std::vector<SharedString> batch;
    for (int i = 0; i < 500; ++i) batch.push_back(write(writer, "text " + std::to_string(t * 1000 + i), 32));
    threads.emplace_back([batch = std::move(batch), t]() mutable {
      for (std::size_t i = 0; i < batch.size(); ++i) {
        SharedString copy = batch[i];
        ASSERT_EQ(copy, "text " + std::to_string(t * 1000 + static_cast<int>(i)));
      }
      batch.clear();
    });
  }
  for (auto& thread : threads) thread.join();
  SharedTextWriter moved = std::move(writer);
  EXPECT_EQ(write(moved, "still writes", 32), "still writes");
}

}  // namespace
}  // namespace vara
