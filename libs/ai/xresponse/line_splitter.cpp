#include "ai/xresponse/line_splitter.h"

#include <string.h>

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
  valid_from_ = valid_until_ = nullptr;
  // The chunk's complete lines, after the one that ends a partial line from earlier chunks: line
  // feeds never fall inside a UTF-8 sequence, so these bytes are valid exactly when each of
  // those lines is.
  const void* last = ::memrchr(chunk.data(), '\n', chunk.size());
  if (last == nullptr) return;
  const char* from = chunk.data();
  if (!partial_.empty()) {
    from = static_cast<const char*>(std::memchr(chunk.data(), '\n', chunk.size())) + 1;
  }
  const char* end = static_cast<const char*>(last);
  if (from >= end || xjson::is_valid_utf8(std::string_view(from, static_cast<std::size_t>(end - from)))) {
    valid_from_ = from;
    valid_until_ = end;
  }
}

void LineSplitter::finish() { finished_ = true; }

void LineSplitter::fail(vara::Error error) {
  partial_.clear();
  partial_handed_out_ = false;
  chunk_ = {};
  valid_from_ = valid_until_ = nullptr;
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
      bool known_valid = false;
      if (partial_.empty()) {
        line = chunk_.substr(0, length);
        known_valid = valid_until_ != nullptr && line.data() >= valid_from_ && line.data() + length <= valid_until_;
      } else {
        partial_.append(chunk_.data(), length);
        partial_handed_out_ = true;
        line = partial_;
      }
      chunk_.remove_prefix(length + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return known_valid ? Poll<Line>::ready(line) : checked(line);
    }
    partial_.append(chunk_.data(), chunk_.size());
    chunk_ = {};
    valid_from_ = valid_until_ = nullptr;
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
