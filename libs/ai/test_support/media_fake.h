// Test helpers of the media requests: a provider over a recorded HTTP client, and a Sleep that
// completes at once and keeps the durations it was asked for.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "ai/media/exchange.h"
#include "ai/provider/provider.h"
#include "ai/test_support/recorded_http_client.h"
#include "scheduler/task/task.h"

namespace ai::media::test {

struct Fake {
  std::shared_ptr<ai::test::RecordedHttpClient> client;
  provider::Provider provider;
  std::vector<std::chrono::milliseconds> sleeps;

  Fake(provider::ProviderKind kind, std::optional<std::string> key, ai::test::RecordedHttpClient::Handler handler)
      : client(std::make_shared<ai::test::RecordedHttpClient>(std::move(handler))),
        provider(provider::Provider::with_defaults(kind, client)) {
    provider.set_api_url(dore::SharedString("http://127.0.0.1:9/api"));
    provider.set_api_key(key ? std::optional<dore::SharedString>(dore::SharedString(*key)) : std::nullopt);
  }

  Sleep sleep() {
    return [this](std::chrono::milliseconds duration) {
      sleeps.push_back(duration);
      return scheduler::Task<void>::ready();
    };
  }
};

// A handler that answers every request with the same reply.
inline ai::test::RecordedHttpClient::Handler always(std::uint16_t status, std::string body) {
  return [status, body](const ai::test::SentRequest&) { return ai::test::reply(status, {body}); };
}

}  // namespace ai::media::test
