// Cuts a reply body, fed in chunks as they arrive, into lines: each line ends at a line feed,
// which is removed together with one carriage return just before it; a last line without a line
// feed is delivered when the body ends. Every line must be valid UTF-8.
//
//   splitter.feed(chunk);
//   for (auto line = splitter.next(); line.is_ready(); line = splitter.next()) use(line.value());
//
// A line that lies inside one chunk is handed out as a view of that chunk, so the chunk must stay
// valid until next() answers pending; only a line that spans chunks is copied. A handed-out line
// is valid until the next call. Nothing else is buffered. The complete lines of a chunk are
// checked for UTF-8 in one pass over the chunk; each line on its own only when that pass fails.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "ai/xresponse/poll.h"
#include "vara/error/error.h"

namespace ai::xresponse {

class LineSplitter {
 public:
  using Line = vara::Result<std::string_view>;

  // The next bytes of the body; call only after next() has answered pending.
  void feed(std::string_view chunk);
  // The body ended; what is left becomes the last line.
  void finish();
  // Reading the body failed: the incomplete line is dropped, `error` is the next item, then the end.
  void fail(vara::Error error);

  // Pending until more bytes are fed, a line or a failure (a line that is not UTF-8 fails with
  // "stream did not contain valid UTF-8"), or the end.
  Poll<Line> next();

  // The common case of next() without building its answer: when the next line lies within the
  // current chunk and is known to be valid UTF-8, hands it out and answers true; otherwise
  // consumes nothing and answers false (call next()).
  bool next_known_valid(std::string_view& line) {
    if (chunk_.empty() || !partial_.empty() || partial_handed_out_) return false;
    const void* found = std::memchr(chunk_.data(), '\n', chunk_.size());
    if (found == nullptr || valid_until_ == nullptr || found > valid_until_ || chunk_.data() < valid_from_)
      return false;
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - chunk_.data());
    line = chunk_.substr(0, length);
    chunk_.remove_prefix(length + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view chunk_;
  // The bytes of the chunk known to be valid UTF-8 (a line lying within needs no check of its
  // own); empty when the chunk's complete lines were not found valid as a whole.
  const char* valid_from_ = nullptr;
  const char* valid_until_ = nullptr;
  std::string partial_;
  bool partial_handed_out_ = false;
  bool finished_ = false;
  std::optional<vara::Error> error_;
};

}  // namespace ai::xresponse
