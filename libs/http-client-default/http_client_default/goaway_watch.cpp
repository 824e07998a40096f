#include "http-client-default/http_client_default/goaway_watch.h"

#include <charconv>

namespace http_client_default {

namespace {

// The number right after `label` in `text`, when there is one.
std::optional<std::uint64_t> number_after(std::string_view text, std::string_view label) {
  std::size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  text.remove_prefix(at + label.size());
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace

void GoawayWatch::on_attempt() {
  stream_.reset();
  unprocessed_ = false;
}

void GoawayWatch::on_text(std::string_view text) {
  if (auto stream = number_after(text, "Using Stream ID: ")) {
    stream_ = *stream;
    return;
  }
  // "error=0" is NO_ERROR; a server going away for any other reason may have begun the request.
  auto last = number_after(text, "GOAWAY, error=0, last_stream=");
  if (last && stream_ && *stream_ > *last) unprocessed_ = true;
}

}  // namespace http_client_default
