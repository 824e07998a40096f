// Test helpers of the media requests: a provider whose API URL is a loopback server's "/api",
// reached through the program's HTTP client, and a Sleep that completes at once and keeps the
// durations it was asked for.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/media/exchange.h"
#include "ai/provider/provider.h"
#include "ai/test_support/loopback.h"
#include "scheduler/task/task.h"

namespace ai::media::test {

using ai::test::RecordedRequest;
using ai::test::Reply;

struct Fake {
  ai::test::LoopbackServer server;
  provider::Provider provider;
  std::vector<std::chrono::milliseconds> sleeps;

  Fake(provider::ProviderKind kind, std::optional<std::string> key)
      : provider(provider::Provider::with_defaults(kind, ai::test::real_http_client())) {
    provider.set_api_url(vara::SharedString(server.url("/api")));
    provider.set_api_key(key ? std::optional<vara::SharedString>(vara::SharedString(*key)) : std::nullopt);
  }

  // The reply to requests for "/api" + `path`.
  Fake& reply(const std::string& path, Reply reply) {
    server.reply("/api" + path, std::move(reply));
    return *this;
  }
  // The full URL of "/api" + `path`.
  std::string url(std::string_view path) const { return server.url("/api") + std::string(path); }
  std::vector<RecordedRequest> sent() const { return server.requests(); }

  Sleep sleep() {
    return [this](std::chrono::milliseconds duration) {
      sleeps.push_back(duration);
      return scheduler::Task<void>::ready();
    };
  }
};

}  // namespace ai::media::test
