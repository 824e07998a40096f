// A client for the local Ollama server's API, spoken over the program's HTTP client: the streamed
// chat call (POST "api/chat", one JSON object per line of the reply) and the list of local models
// (GET "api/tags"). The base URL is passed per call, since the user may change it at any time.
// Only what the program uses of the API is here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/xresponse/line_splitter.h"
#include "ai/xresponse/reply_end.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace http_client {
class HttpClient;
}

namespace ai::provider::ollama {

struct ChatMessage {
  std::string role;  // "system", "user" or "assistant"
  std::string content;
  bool operator==(const ChatMessage&) const = default;
};

struct Options {
  std::optional<float> temperature;
  std::optional<float> top_p;
  std::optional<std::int32_t> top_k;
  std::optional<float> repeat_penalty;
  bool operator==(const Options&) const = default;
};

struct ChatRequest {
  std::string model;
  std::vector<ChatMessage> messages;
  bool stream = true;
  std::optional<Options> options;
  bool operator==(const ChatRequest&) const = default;
};

// One line of the streamed reply; the last one has `done` set.
struct ChatResponse {
  std::optional<std::string> model;
  std::optional<ChatMessage> message;
  bool done = false;
  std::optional<std::string> error;  // an error the server reports in the middle of the stream
};

struct LocalModel {
  std::string name;
  std::optional<std::string> model;
};

struct TagsResponse {
  std::vector<LocalModel> models;
};

// The reply of a chat call, read line by line as the caller asks. A line that does not decode, an
// error line of the server and a failed read become error items; reading goes on after them
// (after a failed read the stream ends). The reply is whole with its line marked done or an error
// line; a body that ends before gives an error item at its end.
class ChatStream {
 public:
  using Item = vara::Result<ChatResponse>;

  explicit ChatStream(http_client::HttpBody body) : body_(std::move(body)) {}

  // The next result, or none at the end.
  scheduler::Task<std::optional<Item>> next();

 private:
  http_client::HttpBody body_;
  xresponse::LineSplitter lines_;
  xresponse::ReplyEnd end_;
  std::string chunk_;  // the splitter may hold views into it
};

class OllamaClient {
 public:
  explicit OllamaClient(std::shared_ptr<http_client::HttpClient> http) : http_(std::move(http)) {}

  // Starts a chat call; completes once the response head is there. An error status fails with
  // the server's error text (its "error" member, else the body, else the status text).
  scheduler::Task<vara::Result<ChatStream>> chat_stream(std::string base_url, ChatRequest request) const;

  scheduler::Task<vara::Result<std::vector<LocalModel>>> list_local_models(std::string base_url) const;

 private:
  std::shared_ptr<http_client::HttpClient> http_;
};

}  // namespace ai::provider::ollama

template <>
struct xjson::Describe<ai::provider::ollama::ChatMessage> {
  static auto description() {
    using T = ai::provider::ollama::ChatMessage;
    return record<T>("ChatMessage", field("role", &T::role), field("content", &T::content).or_default());
  }
};
template <>
struct xjson::Describe<ai::provider::ollama::Options> {
  static auto description() {
    using T = ai::provider::ollama::Options;
    return record<T>("Options", field("temperature", &T::temperature), field("top_p", &T::top_p),
                     field("top_k", &T::top_k), field("repeat_penalty", &T::repeat_penalty));
  }
};
template <>
struct xjson::Describe<ai::provider::ollama::ChatRequest> {
  static auto description() {
    using T = ai::provider::ollama::ChatRequest;
    return record<T>("ChatRequest", field("model", &T::model), field("messages", &T::messages),
                     field("stream", &T::stream), field("options", &T::options));
  }
};
template <>
struct xjson::Describe<ai::provider::ollama::ChatResponse> {
  static auto description() {
    using T = ai::provider::ollama::ChatResponse;
    return record<T>("ChatResponse", field("model", &T::model), field("message", &T::message),
                     field("done", &T::done).or_default(), field("error", &T::error));
  }
};
template <>
struct xjson::Describe<ai::provider::ollama::LocalModel> {
  static auto description() {
    using T = ai::provider::ollama::LocalModel;
    return record<T>("LocalModel", field("name", &T::name), field("model", &T::model));
  }
};
template <>
struct xjson::Describe<ai::provider::ollama::TagsResponse> {
  static auto description() {
    using T = ai::provider::ollama::TagsResponse;
    return record<T>("TagsResponse", field("models", &T::models).or_default());
  }
};
