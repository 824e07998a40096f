// Cuts a reply body, fed in chunks as they arrive, into lines: each line ends at a line feed,
// which is removed together with one carriage return just before it; a last line without a line
// feed is delivered when the body ends. Every line must be valid UTF-8, and no longer than the
// limit (64 MiB unless given): a longer line fails the body, which then ends, so a line is never
// held whole beyond it.
//
//   splitter.feed(chunk);
//   for (auto line = splitter.next(); line.is_ready(); line = splitter.next()) use(line.value());
//
// A line that lies inside one chunk is handed out as a view of that chunk, so the chunk must stay
// valid until next() answers pending; only a line that spans chunks is copied. A handed-out line
// is valid until the next call. Nothing else is buffered. Each chunk is read in two passes, one
// checking its complete lines for UTF-8 as a whole (each line on its own only when that fails)
// and one finding its line feeds; a line then costs a few instructions.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/xresponse/poll.h"
#include "ai/xresponse/reply_limit.h"
#include "vara/error/error.h"

namespace ai::xresponse {

class LineSplitter {
 public:
  using Line = vara::Result<std::string_view>;

  explicit LineSplitter(std::size_t max_line = kMaxReplyPartBytes) : max_line_(max_line) {}

  // The next bytes of the body; call only after next() has answered pending.
  void feed(std::string_view chunk);
  // The body ended; what is left becomes the last line.
  void finish();
  // Reading the body failed: the incomplete line is dropped, `error` is the next item, then the end.
  void fail(vara::Error error);
  // Whether the body failed (a read, or a line past the limit), as opposed to a line alone.
  bool body_failed() const { return body_failed_; }

  // Pending until more bytes are fed, a line or a failure (a line that is not UTF-8 fails with
  // "stream did not contain valid UTF-8"; one longer than the limit fails the body), or the end.
  Poll<Line> next();

  // The common case of next() without building its answer: when the next line lies within the
  // current chunk and is known to be valid UTF-8, hands it out and answers true; otherwise
  // consumes nothing and answers false (call next()).
  bool next_known_valid(std::string_view& line) {
    const char* line_feed = next_line_feed();
    if (line_feed >= known_valid_end_) return false;
    line = take_line(line_feed);
    return true;
  }

 private:
  // The bytes whose line feeds are found in one pass.
  static constexpr std::size_t kWindow = 8192;

  // The first line feed at or after the read position, or the chunk's end when it holds no more.
  const char* next_line_feed() {
    if (bits_ == 0 && !next_bits()) return end_;
    return bits_at_ + std::countr_zero(bits_);
  }
  // Moves to the next word of the chunk's line-feed bits that holds any; false when none does.
  bool next_bits() {
    // In locals: the loop would otherwise store and reload the members on every word.
    std::size_t word = word_;
    for (;;) {
      std::uint64_t bits = line_feeds_[++word];  // the set word after the window stops the search
      if (bits == 0) continue;
      if (word >= words_) {
        if (!next_window()) return false;
        word = kBeforeFirstWord;
        continue;
      }
      word_ = word;
      bits_ = bits;
      bits_at_ = window_ + 64 * word;
      return true;
    }
  }
  // The word index before word 0: the search starts by stepping onto word 0.
  static constexpr std::size_t kBeforeFirstWord = static_cast<std::size_t>(-1);
  // No window yet: the search finds the set word 0 past it and reads the next window.
  void no_window() {
    words_ = 0;
    word_ = kBeforeFirstWord;
    line_feeds_[0] = ~std::uint64_t{0};
    bits_ = 0;
  }
  // Finds the line feeds of the next window of the chunk (its word 0 is the next to read); false
  // at the end of the chunk.
  bool next_window();
  // The bytes from the read position to `line_feed`, the one next_line_feed() found, without a
  // carriage return at their end; moves the read position past the line feed.
  std::string_view take_line(const char* line_feed) {
    std::string_view line(read_, static_cast<std::size_t>(line_feed - read_));
    bits_ &= bits_ - 1;
    read_ = line_feed + 1;
    return without_carriage_return(line);
  }
  static std::string_view without_carriage_return(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // Moves the partial line to joined_, where it stays until the next call.
  std::string_view hand_out_joined();
  // Drops the rest of the chunk.
  void clear_chunk();
  // Fails the body with a line longer than the limit.
  Poll<Line> too_long();

  // The unread bytes of the current chunk.
  const char* read_ = nullptr;
  const char* end_ = nullptr;
  // The line feeds of the window [window_, window_end_) of the chunk, 64 bytes to a word; bits_
  // holds those of word `word_` (whose first byte is bits_at_) not yet passed. The word after the
  // window's last has every bit set.
  std::array<std::uint64_t, kWindow / 64 + 1> line_feeds_{~std::uint64_t{0}};
  const char* window_ = nullptr;
  const char* window_end_ = nullptr;
  std::size_t word_ = kBeforeFirstWord;
  std::size_t words_ = 0;
  std::uint64_t bits_ = 0;
  const char* bits_at_ = nullptr;
  // A line starting at the read position and ending before this needs no check of its own: the
  // end of the chunk's bytes known to be valid UTF-8, once no partial line waits for the chunk's
  // first line feed; otherwise at most the read position.
  const char* known_valid_end_ = nullptr;
  // Where the bytes known valid end, kept while a partial line waits.
  const char* valid_end_ = nullptr;
  // Where the check of the windows not yet read starts (valid_end_ once one has been read); null
  // once a window failed it, or when the chunk is not checked whole.
  const char* check_from_ = nullptr;
  // The start of a line that spans chunks, and the last such line handed out.
  std::string partial_;
  std::string joined_;
  bool finished_ = false;
  bool body_failed_ = false;
  std::optional<vara::Error> error_;
  std::size_t max_line_;
};

}  // namespace ai::xresponse
