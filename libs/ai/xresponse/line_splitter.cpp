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

// `end`, or the start of a multi-byte sequence that `end` cuts short.
const char* complete_sequences_end(const char* from, const char* end) {
  for (const char* p = end; p > from && end - p < 4;) {
    auto byte = static_cast<unsigned char>(*--p);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    std::ptrdiff_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return end - p < length ? p : end;
  }
  return end;
}
}  // namespace

void LineSplitter::feed(std::string_view chunk) {
  // Lines of the unread rest would be lost or joined with the next chunk's.
  if (!chunk_.empty()) vara::panic("LineSplitter::feed must follow a pending poll");
  chunk_ = chunk;
  valid_from_ = valid_until_ = nullptr;
  // The chunk's bytes after the line feed that ends a partial line from earlier chunks start a
  // line, and line feeds never fall inside a UTF-8 sequence, so they are valid exactly when each
  // line lying within them is. They are checked whole first (the end stays untouched until the
  // check has read the chunk in order), then, if that fails, once more without a character that
  // the chunk's end cuts short.
  const char* from = chunk.data();
  const char* end = chunk.data() + chunk.size();
  if (!partial_.empty()) {
    const void* first = std::memchr(chunk.data(), '\n', chunk.size());
    if (first == nullptr) return;
    from = static_cast<const char*>(first) + 1;
  }
  auto valid = [&](const char* until) {
    return from >= until || xjson::is_valid_utf8(std::string_view(from, static_cast<std::size_t>(until - from)));
  };
  if (!valid(end)) {
    end = complete_sequences_end(from, end);
    if (end == chunk.data() + chunk.size() || !valid(end)) return;
  }
  valid_from_ = from;
  valid_until_ = end;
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
