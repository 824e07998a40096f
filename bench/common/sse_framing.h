// The server-sent-event framing alone over a whole body fed in chunks as the HTTP client reads
// it: the shared loop of the benchmarks that measure the framing or compare a decoder against it.
#pragma once

#include <cstddef>
#include <string_view>

#include "ai/xresponse/sse_event_stream.h"

namespace bench_support {

// The total size of the data-line payloads of `body`, fed `chunk` bytes at a time.
inline std::size_t sse_payload_bytes(std::string_view body, std::size_t chunk) {
  ai::xresponse::SseDataLines lines;
  std::size_t payload_bytes = 0;
  auto drain = [&] {
    for (;;) {
      std::string_view payload;
      while (lines.next_known_valid(payload)) payload_bytes += payload.size();
      auto item = lines.next();
      if (!item.is_ready()) return;
      if (item.value()) payload_bytes += item.value()->size();
    }
  };
  for (std::size_t at = 0; at < body.size(); at += chunk) {
    lines.feed(body.substr(at, chunk));
    drain();
  }
  lines.finish();
  drain();
  return payload_bytes;
}

}  // namespace bench_support
