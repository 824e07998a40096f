#include "xcrash-reporter/reporter/dsn.h"

#include <gtest/gtest.h>

namespace xcrash_reporter {
namespace {

TEST(Dsn, ParsesEndpointsAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::optional<std::string> envelope_url;
  };
  const Case cases[] = {
      {"https://abc123@o1.reports.example/42", "https://o1.reports.example/api/42/envelope/"},
      {"http://key:secret@127.0.0.1:8080/7", "http://127.0.0.1:8080/api/7/envelope/"},
      {"https://key@host.example/base/path/42/", "https://host.example/base/path/api/42/envelope/"},
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"ftp://key@host/1", std::nullopt},           // only http and https
      {"https://host.example/42", std::nullopt},    // no key
      {"https://key@/42", std::nullopt},            // no host
      {"https://key@host.example/", std::nullopt},  // no project
      {"https://key@host.example/abc", std::nullopt},
      {"https://k\"ey@host.example/1", std::nullopt},
      {"https://key@ho st.example/1", std::nullopt},
  };
  for (const auto& c : cases) {
    auto dsn = Dsn::parse(c.text);
    EXPECT_EQ(dsn ? std::optional(dsn->envelope_url()) : std::nullopt, c.envelope_url) << c.text;
  }
}

TEST(Dsn, AuthenticatesWithThePublicKeyOnly) {
  auto dsn = Dsn::parse("https://public:secret@host.example/1");
  ASSERT_TRUE(dsn);
  EXPECT_EQ(dsn->auth_header("client/1.0"), "Sentry sentry_version=7, sentry_key=public, sentry_client=client/1.0");
}

}  // namespace
}  // namespace xcrash_reporter
