#include "ai/xresponse/line_splitter.h"

#include <cstring>

#include "vara/panic/panic.h"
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
  if (!chunk_.empty()) vara::panic("LineSplitter::feed must follow a pending poll");
  chunk_ = chunk;
}

void LineSplitter::finish() { finished_ = true; }

void LineSplitter::fail(vara::Error error) {
  partial_.clear();
  partial_handed_out_ = false;
  chunk_ = {};
  error_ = std::move(error);
  finished_ = true;
}

Poll<LineSplitter::Line> LineSplitter::next() {
  if (partial_handed_out_) {
    partial_.clear();
    partial_handed_out_ = false;
  }
  if (!chunk_.empty()) {
    const void* found = std::memchr(chunk_.data(), '\n', chunk_.size());
    if (found) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - chunk_.data());
      std::string_view line;
      if (partial_.empty()) {
        line = chunk_.substr(0, length);
      } else {
        partial_.append(chunk_.data(), length);
        partial_handed_out_ = true;
        line = partial_;
      }
      chunk_.remove_prefix(length + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return checked(line);
    }
    partial_.append(chunk_.data(), chunk_.size());
    chunk_ = {};
  }
  if (error_) {
    vara::Error error = std::move(*error_);
    error_.reset();
    return Poll<Line>::ready(tl::unexpected(std::move(error)));
  }
  if (!finished_) return Poll<Line>::pending();
  if (!partial_.empty()) {
    partial_handed_out_ = true;
    return checked(partial_);
  }
  return Poll<Line>::end();
}

}  // namespace ai::xresponse
