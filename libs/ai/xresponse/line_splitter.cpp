#include "ai/xresponse/line_splitter.h"

#include <algorithm>
#include <cstring>

#include "vara/panic/panic.h"
#include "vara/text/text.h"
#include "xjson/value/utf8.h"

namespace ai::xresponse {

namespace {
Poll<LineSplitter::Line> checked(std::string_view line) {
  if (!xjson::is_valid_utf8(line))
    return Poll<LineSplitter::Line>::ready(vara::fail("stream did not contain valid UTF-8"));
  return Poll<LineSplitter::Line>::ready(line);
}

}  // namespace

void LineSplitter::feed(std::string_view chunk) {
  // Lines of the unread rest would be lost or joined with the next chunk's.
  if (read_ != end_) vara::panic("LineSplitter::feed must follow a pending poll");
  read_ = window_ = window_end_ = known_valid_end_ = valid_end_ = chunk.data();
  end_ = chunk.data() + chunk.size();
  no_window();
  check_from_ = nullptr;
  // A line of a chunk this long may pass the limit: each is checked on its own (by next()).
  if (chunk.size() > max_line_) return;
  // The chunk's bytes after the line feed that ends a partial line from earlier chunks start a
  // line, and line feeds never fall inside a UTF-8 sequence, so they are valid exactly when each
  // line lying within them is. They are checked window by window as their line feeds are found.
  check_from_ = read_;
  if (!partial_.empty()) {
    const auto* first = static_cast<const char*>(std::memchr(read_, '\n', chunk.size()));
    check_from_ = first ? first + 1 : nullptr;
  }
}

bool LineSplitter::next_window() {
  if (window_end_ == end_) return false;
  auto size = std::min(kWindow, static_cast<std::size_t>(end_ - window_end_));
  if (check_from_ && check_from_ < window_end_ + size) {
    // The check goes on from where the bytes known valid end; once a window holds a fault, the
    // lines from it on are checked one by one.
    offsets_ = find_line_feeds_checking_utf8(window_end_, size, check_from_, line_feeds_.data());
    if (check_from_) {
      valid_end_ = check_from_;
      if (partial_.empty()) known_valid_end_ = valid_end_;
    }
  } else {
    offsets_ = find_line_feeds(window_end_, size, line_feeds_.data());
  }
  next_offset_ = 0;
  window_ = window_end_;
  window_end_ += size;
  return true;
}

void LineSplitter::clear_chunk() {
  read_ = end_ = window_ = window_end_ = known_valid_end_ = valid_end_ = check_from_ = nullptr;
  no_window();
}

void LineSplitter::finish() { finished_ = true; }

void LineSplitter::fail(vara::Error error) {
  partial_.clear();
  clear_chunk();
  error_ = std::move(error);
  finished_ = true;
  body_failed_ = true;
}

Poll<LineSplitter::Line> LineSplitter::next() {
  if (read_ != end_) {
    const char* line_feed = next_line_feed();
    auto fits = [&](const char* until) {
      return partial_.size() + static_cast<std::size_t>(until - read_) <= max_line_;
    };
    if (line_feed != end_) {
      if (!fits(line_feed)) return too_long();
      if (partial_.empty()) {
        bool known_valid = line_feed < known_valid_end_;
        std::string_view line = take_line(line_feed);
        return known_valid ? Poll<Line>::ready(line) : checked(line);
      }
      // The partial line ends here; the lines after it lie within the chunk.
      partial_.append(read_, static_cast<std::size_t>(line_feed - read_));
      take_line(line_feed);
      known_valid_end_ = valid_end_;
      return checked(without_carriage_return(hand_out_joined()));
    }
    if (!fits(end_)) return too_long();
    partial_.append(read_, static_cast<std::size_t>(end_ - read_));
    clear_chunk();
  }
  if (error_) {
    vara::Error error = std::move(*error_);
    error_.reset();
    return Poll<Line>::ready(tl::unexpected(std::move(error)));
  }
  if (!finished_) return Poll<Line>::pending();
  if (!partial_.empty()) return checked(hand_out_joined());
  return Poll<Line>::end();
}

Poll<LineSplitter::Line> LineSplitter::too_long() {
  fail(vara::Error("a line of the reply is longer than " + vara::byte_size_text(max_line_))
           .context("reading the reply"));
  return next();
}

std::string_view LineSplitter::hand_out_joined() {
  joined_.swap(partial_);
  partial_.clear();
  return joined_;
}

}  // namespace ai::xresponse
