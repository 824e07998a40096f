// A loopback HTTP/1.1 server for tests, on 127.0.0.1 and an ephemeral port, listening from the
// moment it is constructed. It answers fixed replies per path (any method), streams bodies in
// given chunks (optionally holding a chunk until the test opens its gate), cuts connections
// mid-body, redirects, records every request it received (bodies byte for byte as they arrived,
// multipart forms included), and can act as a plain-http forward proxy.
//
//   http_client::test::LoopbackServer server;
//   using http_client::test::Reply;
//   server.reply("/v1/models", Reply::text("{\"data\":[]}"));
//   server.reply("/v1/fail", Reply::text("{\"error\":{\"message\":\"bad key\"}}", 401));
//   auto gate = std::make_shared<http_client::test::Gate>();
//   server.reply("/v1/chat", Reply::stream({{"data: {\"a\""}, {":1}\n\n", gate}})
//                                .with_header("Content-Type", "text/event-stream"));
//   server.reply("/v1/broken", Reply::stream({{"data: {\"a\""}}).cut());
//   server.redirect("/old", 302, server.url("/v1/models"));
//   ... send to server.url("/v1/chat"), read the first chunk, then gate->open() ...
//   EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer k");
//
// Paths without a reply answer 404 with the body "not found". Gates left closed are opened when
// the server is destroyed, so a held stream never blocks shutdown. Connections are not kept
// alive: every request opens its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http-client/http_client/header_map.h"
#include "scheduler/task/task.h"

namespace http_client::test {

// A point a streamed reply waits at until the test opens it.
class Gate {
 public:
  void open();
  // Waits until opened; answers false when `limit` passed first.
  bool wait(std::chrono::milliseconds limit = std::chrono::seconds(30));
  bool is_open();

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool open_ = false;
};

struct Chunk {
  Chunk(std::string data, std::shared_ptr<Gate> wait_for = nullptr)
      : data(std::move(data)), wait_for(std::move(wait_for)) {}
  std::string data;
  std::shared_ptr<Gate> wait_for;             // sent only once this gate is open
  std::chrono::milliseconds pause_before{0};  // and after this pause
};

struct Reply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;           // sent whole when there are no chunks
  std::vector<Chunk> chunks;  // streamed with chunked transfer encoding, one write each
  // After the chunks, the connection is closed before the announced length is reached.
  bool cut_after_chunks = false;

  static Reply text(std::string body, int status = 200);
  static Reply stream(std::vector<Chunk> chunks);
  Reply&& with_header(std::string name, std::string value) &&;
  Reply&& cut() &&;
};

struct RecordedRequest {
  std::string method;
  std::string target;  // the path with its query; an absolute URL for a proxied request
  HeaderMap headers;
  std::string body;
  // The first value of the header, or none.
  std::optional<std::string> header(std::string_view name) const;
};

class LoopbackServer {
 public:
  enum class Mode { Origin, ForwardProxy };

  explicit LoopbackServer(Mode mode = Mode::Origin);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(std::string_view path = "/") const;

  // The reply for `path` (without query), whatever the method; replaces an earlier one.
  void reply(std::string path, Reply reply);
  // A reply computed from each request to `path`.
  void handle(std::string path, std::function<Reply(const RecordedRequest&)> handler);
  // A redirect response with the given status and Location.
  void redirect(std::string path, int status, std::string location);

  // Every request received so far, in arrival order.
  std::vector<RecordedRequest> requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::uint16_t port_ = 0;
};

// Runs `task` on the calling thread, outside any runtime, until it completes; none when it has
// not completed within `limit` (a test that hangs fails instead).
template <typename T>
std::optional<T> block_on(scheduler::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30));

namespace detail {
struct BlockingQueue {
  std::mutex mutex;
  std::condition_variable condition;
  std::vector<scheduler::Runnable> runnables;
  // Waits for queued runnables; false when `deadline` passed first.
  bool run_next(std::chrono::steady_clock::time_point deadline);
};
struct BlockingSchedule {
  std::shared_ptr<BlockingQueue> queue;
  void operator()(scheduler::Runnable runnable) const {
    {
      std::lock_guard lock(queue->mutex);
      queue->runnables.push_back(std::move(runnable));
    }
    queue->condition.notify_one();
  }
};
}  // namespace detail

template <typename T>
std::optional<T> block_on(scheduler::Task<T> task, std::chrono::milliseconds limit) {
  auto queue = std::make_shared<detail::BlockingQueue>();
  auto spawned = scheduler::spawn_scheduled(std::move(task), detail::BlockingSchedule{queue},
                                            scheduler::TaskOptions{vara::SourceLocation::current(), false});
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!spawned.is_ready()) {
    if (!queue->run_next(deadline)) return std::nullopt;
  }
  return std::move(spawned).take_ready();
}

}  // namespace http_client::test
