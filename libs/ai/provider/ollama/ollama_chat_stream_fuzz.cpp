// Fuzzes the Ollama chat stream: newline-delimited JSON read from a body that arrives in chunks.
// The first byte says how many of the following bytes are chunk lengths; the rest is the body.
// However the body is cut, the items must be those of the body read in one chunk.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/provider/ollama/client.h"
#include "ai/xresponse/fuzz_chunked_input.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"

namespace {

using ai::provider::ollama::ChatStream;

class ChunkedBody final : public http_client::BodyReader {
 public:
  ChunkedBody(std::string_view body, std::vector<std::size_t> cuts) : body_(body), cuts_(std::move(cuts)) {}
  scheduler::Task<http_client::ChunkResult> next_chunk() override {
    if (body_.empty()) co_return std::optional<std::string>();
    std::size_t length = cuts_.empty() ? body_.size() : cuts_[turn_++ % cuts_.size()];
    if (length > body_.size()) length = body_.size();
    std::string chunk(body_.substr(0, length));
    body_.remove_prefix(length);
    co_return std::optional<std::string>(std::move(chunk));
  }

 private:
  std::string_view body_;
  std::vector<std::size_t> cuts_;
  std::size_t turn_ = 0;
};

// Runs a task whose work never waits on anything outside it, on this thread.
template <typename T>
T run(scheduler::Task<T> task) {
  std::deque<scheduler::Runnable> queue;
  auto spawned = scheduler::spawn_scheduled(
      std::move(task), [&queue](scheduler::Runnable runnable) { queue.push_back(std::move(runnable)); },
      scheduler::TaskOptions{});
  while (!queue.empty()) {
    scheduler::Runnable runnable = std::move(queue.front());
    queue.pop_front();
    std::move(runnable).run();
  }
  if (!spawned.is_ready()) std::abort();
  return std::move(spawned).take_ready();
}

std::vector<std::string> read(std::string_view body, std::vector<std::size_t> cuts) {
  ChatStream stream(http_client::HttpBody::reader(std::make_unique<ChunkedBody>(body, std::move(cuts))));
  std::vector<std::string> items;
  while (auto item = run(stream.next())) {
    items.push_back(*item ? "response " + xjson::debug_text(**item) : "error " + item->error().message());
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = ai::xresponse::split_fuzz_input(data, size);
  if (input && read(input->body, input->cuts) != read(input->body, {})) std::abort();
  return 0;
}
