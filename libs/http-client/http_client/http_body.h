// HttpBody: the body of requests and responses. Empty, one shared immutable byte buffer, or a
// boxed asynchronous reader (what the network client hands back while it is still receiving).
// A body is itself read as a stream of chunks: `next_chunk` yields the next bytes, none at the
// end, or an error.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace http_client {

// Chunks of body bytes. An empty optional is the end of data.
using ChunkResult = vara::Result<std::optional<std::string>>;

// A source of body bytes that may be moved between threads and read from any one at a time.
class BodyReader {
 public:
  virtual ~BodyReader() = default;
  virtual scheduler::Task<ChunkResult> next_chunk() = 0;
};

class HttpBody {
 public:
  HttpBody() = default;  // Empty
  static HttpBody empty() { return HttpBody(); }
  static HttpBody bytes(std::string data);
  static HttpBody bytes(std::shared_ptr<const std::string> data);
  static HttpBody reader(std::unique_ptr<BodyReader> reader);

  bool is_empty() const { return std::holds_alternative<std::monostate>(body_); }
  bool is_bytes() const { return std::holds_alternative<Buffer>(body_); }
  bool is_reader() const { return std::holds_alternative<std::unique_ptr<BodyReader>>(body_); }

  // The whole buffer of a Bytes body, whatever has been read of it; null otherwise.
  const std::shared_ptr<const std::string>* shared_bytes() const;
  // Takes the reader of a Reader body; the body is Empty afterwards.
  std::unique_ptr<BodyReader> take_reader();

  // The bytes from the read position on; end of data after them.
  scheduler::Task<ChunkResult> next_chunk();

 private:
  struct Buffer {
    std::shared_ptr<const std::string> data;
    std::size_t position = 0;
  };
  std::variant<std::monostate, Buffer, std::unique_ptr<BodyReader>> body_;
};

inline constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

// Reads a body to its end into one string. A body longer than `limit` bytes fails with "the body
// is longer than " and the limit ("64 MiB"), and no more of it is read.
scheduler::Task<vara::Result<std::string>> read_to_string(HttpBody& body, std::size_t limit = kUnlimited);
// Reads a body to its end or to its first failed read, which is dropped: the bytes read so far,
// at most `limit` of them (the rest is not read).
scheduler::Task<std::string> read_to_string_until_failure(HttpBody& body, std::size_t limit = kUnlimited);

}  // namespace http_client
