// The provider-independent records of a video job: what the chat engine asks for, and the job's
// id, video URL and state as every provider's create and poll replies are mapped to them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace ai::video_model {

using vara::SharedString;

struct VideoModelRequest {
  SharedString model_id;
  xcontent::Content content;
  std::optional<std::string> duration;
  std::optional<std::string> aspect_ratio;
};

// `Request { model_id: "...", content: ..., duration: None, aspect_ratio: None }`
std::string debug_text(const VideoModelRequest& request);

struct AsyncStatus {
  struct Ready {
    bool operator==(const Ready&) const = default;
  };
  struct Awaiting {
    bool operator==(const Awaiting&) const = default;
  };
  struct Succeeded {
    bool operator==(const Succeeded&) const = default;
  };
  struct Errored {
    SharedString message;
    bool operator==(const Errored&) const = default;
  };
  std::variant<Ready, Awaiting, Succeeded, Errored> value;

  static AsyncStatus ready() { return {Ready{}}; }
  static AsyncStatus awaiting() { return {Awaiting{}}; }
  static AsyncStatus succeeded() { return {Succeeded{}}; }
  static AsyncStatus errored(std::string_view message) { return {Errored{SharedString(message)}}; }
  bool operator==(const AsyncStatus&) const = default;
};

// "Ready", "Awaiting", "Succeeded", "Errored(\"message\")"
std::string debug_text(const AsyncStatus& status);

struct VideoModelResponse {
  SharedString id;
  SharedString video_url;  // empty when unknown
  AsyncStatus async_status = AsyncStatus::awaiting();
  bool operator==(const VideoModelResponse&) const = default;
};

}  // namespace ai::video_model
