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
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/xresponse/line_feeds.h"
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
    return next_known_valid_taken(line, [](std::string_view&) { return true; });
  }

  // The same for the next such line that `take(line)` accepts (it may cut the line down first),
  // passing over those it refuses: a reader that wants few of the lines pays little for the
  // others, whose cut is kept in registers.
  template <typename Take>
  bool next_known_valid_taken(std::string_view& line, Take&& take) {
    const char* read = read_;
    std::size_t next = next_offset_;
    bool taken = false;
    for (;;) {
      if (next == offsets_) {
        read_ = read;
        next_offset_ = next;
        if (!next_window_with_line_feed()) return false;
        next = next_offset_;
      }
      const char* line_feed = window_ + line_feeds_[next];
      if (line_feed >= known_valid_end_) break;
      std::string_view cut =
          without_carriage_return(std::string_view(read, static_cast<std::size_t>(line_feed - read)));
      read = line_feed + 1;
      ++next;
      if (take(cut)) {
        line = cut;
        taken = true;
        break;
      }
    }
    read_ = read;
    next_offset_ = next;
    return taken;
  }

 private:
  // The bytes whose line feeds are found in one pass.
  static constexpr std::size_t kWindow = 8192;
  static_assert(kWindow <= kMaxLineFeedRun);

  // The first line feed at or after the read position, or the chunk's end when it holds no more.
  const char* next_line_feed() {
    if (next_offset_ == offsets_ && !next_window_with_line_feed()) return end_;
    return window_ + line_feeds_[next_offset_];
  }
  // Reads windows until one holds a line feed; false when none does.
  bool next_window_with_line_feed() {
    while (next_window())
      if (offsets_ != 0) return true;
    return false;
  }
  // No window yet: the search reads the next one.
  void no_window() { next_offset_ = offsets_ = 0; }
  // Finds the line feeds of the next window of the chunk; false at the end of the chunk.
  bool next_window();
  // The bytes from the read position to `line_feed`, the one next_line_feed() found, without a
  // carriage return at their end; moves the read position past the line feed.
  std::string_view take_line(const char* line_feed) {
    std::string_view line(read_, static_cast<std::size_t>(line_feed - read_));
    ++next_offset_;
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
  // The offsets of the line feeds of the window [window_, window_end_) of the chunk: `offsets_`
  // of them, the first `next_offset_` passed.
  std::array<std::uint16_t, kWindow + kLineFeedSlack> line_feeds_{};
  std::size_t next_offset_ = 0;
  std::size_t offsets_ = 0;
  const char* window_ = nullptr;
  const char* window_end_ = nullptr;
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
