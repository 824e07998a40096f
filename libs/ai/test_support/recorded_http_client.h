// An HttpClient for tests that answers from recorded replies: each request is handed to a
// handler that returns the status, the headers and the body as the chunks in which it arrives,
// optionally followed by a read failure (a cut connection). Every request is kept for checks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"

namespace ai::test {

struct RecordedReply {
  std::uint16_t status = 200;
  std::vector<std::string> chunks;
  std::optional<std::string> failure;  // read error after the chunks
  http_client::HeaderMap headers;
};

inline RecordedReply reply(std::uint16_t status, std::vector<std::string> chunks,
                           std::optional<std::string> failure = std::nullopt) {
  RecordedReply out;
  out.status = status;
  out.chunks = std::move(chunks);
  out.failure = std::move(failure);
  return out;
}

struct SentRequest {
  std::string method;
  std::string url;
  http_client::HeaderMap headers;
  std::string body;
};

class RecordedHttpClient final : public http_client::HttpClient {
 public:
  using Handler = std::function<RecordedReply(const SentRequest&)>;
  explicit RecordedHttpClient(Handler handler) : handler_(std::move(handler)) {}

  scheduler::Task<http_client::SendResult> send(http_client::Request request) override {
    SentRequest sent{request.method, request.uri.to_string(), request.headers, {}};
    if (const auto* bytes = request.body.shared_bytes()) sent.body = **bytes;
    RecordedReply reply = handler_(sent);
    {
      std::lock_guard lock(mutex_);
      sent_.push_back(std::move(sent));
    }
    http_client::Response response;
    response.status = reply.status;
    response.headers = std::move(reply.headers);
    response.body = http_client::HttpBody::reader(std::make_unique<Reader>(std::move(reply.chunks), std::move(reply.failure)));
    co_return std::move(response);
  }

  std::vector<SentRequest> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  class Reader final : public http_client::BodyReader {
   public:
    Reader(std::vector<std::string> chunks, std::optional<std::string> failure)
        : chunks_(chunks.begin(), chunks.end()), failure_(std::move(failure)) {}
    scheduler::Task<http_client::ChunkResult> next_chunk() override {
      if (!chunks_.empty()) {
        std::string chunk = std::move(chunks_.front());
        chunks_.pop_front();
        co_return std::optional<std::string>(std::move(chunk));
      }
      if (failure_) co_return vara::fail("{}", *std::exchange(failure_, std::nullopt));
      co_return std::optional<std::string>();
    }

   private:
    std::deque<std::string> chunks_;
    std::optional<std::string> failure_;
  };

  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<SentRequest> sent_;
};

}  // namespace ai::test
