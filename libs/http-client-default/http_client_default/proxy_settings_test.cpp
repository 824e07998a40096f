/*
 * Runs ProxySettings against in-memory environments, so the variables of the machine running the
 * tests have no influence. A table covers precedence, CGI and rejected values, checking both the
 * stored fields and the proxy chosen for a target URL; a second test covers the bypass list, which
 * is compared as text because matching hosts is left to the transfer.
 */
#include "http-client-default/http_client_default/proxy_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace http_client_default {
namespace {

Environment fake(std::map<std::string, std::string> variables) {
  // The map is moved into the closure, so the returned lookup owns its data and can outlive the
  // call. Names match exactly, which keeps HTTP_PROXY and http_proxy apart on every platform.
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ProxySettings, VariablesByScheme) {
  // One environment and the proxy expected for each scheme, where none means a direct connection.
  // The name is printed when a check fails, since all cases share the same assertions.
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<std::string> http;
    std::optional<std::string> https;
  };
  const std::vector<Case> cases = {
      {"nothing set", {}, std::nullopt, std::nullopt},
      {"ALL_PROXY serves both", {{"ALL_PROXY", "http://all:1"}}, "http://all:1", "http://all:1"},
      {"all_proxy when ALL_PROXY gives none",
       {{"ALL_PROXY", "bogus://x"}, {"all_proxy", "http://low:2"}},
       "http://low:2",
       "http://low:2"},
      {"HTTPS_PROXY replaces ALL_PROXY for https only",
       {{"ALL_PROXY", "http://all:1"}, {"HTTPS_PROXY", "http://secure:3"}},
       "http://all:1",
       "http://secure:3"},
      {"HTTP_PROXY replaces ALL_PROXY for http only",
       {{"ALL_PROXY", "http://all:1"}, {"http_proxy", "http://web:4"}},
       "http://web:4",
       "http://all:1"},
      {"upper case wins over lower case",
       {{"HTTPS_PROXY", "http://up:5"}, {"https_proxy", "http://low:6"}},
       std::nullopt,
       "http://up:5"},
      {"under CGI the http variables are ignored",
       {{"REQUEST_METHOD", "GET"}, {"HTTP_PROXY", "http://injected:7"}, {"http_proxy", "http://injected:8"}},
       std::nullopt,
       std::nullopt},
      {"under CGI ALL_PROXY still serves http",
       {{"REQUEST_METHOD", "GET"}, {"ALL_PROXY", "socks5h://s:9"}},
       "socks5h://s:9",
       "socks5h://s:9"},
      {"a bare host and port is an http proxy",
       {{"HTTP_PROXY", "127.0.0.1:3128"}},
       "http://127.0.0.1:3128",
       std::nullopt},
      {"an unknown scheme or no host gives no proxy",
       {{"HTTP_PROXY", "ftp://x:1"}, {"HTTPS_PROXY", "http://"}},
       std::nullopt,
       std::nullopt},
      {"an empty value gives no proxy", {{"ALL_PROXY", ""}}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ProxySettings settings = ProxySettings::from_environment(fake(c.environment));
    EXPECT_EQ(settings.http, c.http) << c.name;
    EXPECT_EQ(settings.https, c.https) << c.name;
    // Repeats the expectation through proxy_for, which would catch the two fields being swapped
    // there.
    EXPECT_EQ(settings.proxy_for(*http_client::Uri::parse("http://a.test/")), c.http) << c.name;
    EXPECT_EQ(settings.proxy_for(*http_client::Uri::parse("https://a.test/")), c.https) << c.name;
  }
}

TEST(ProxySettings, BypassListFromNoProxyThenLowerCase) {
  // The upper-case list wins outright; the two lists are not merged.
  EXPECT_EQ(ProxySettings::from_environment(fake({{"NO_PROXY", "a.test,b.test"}, {"no_proxy", "c.test"}})).no_proxy,
            "a.test,b.test");
  // The surrounding spaces are trimmed from the list as a whole.
  EXPECT_EQ(ProxySettings::from_environment(fake({{"no_proxy", " c.test "}})).no_proxy, "c.test");
  EXPECT_EQ(ProxySettings::from_environment(fake({})).no_proxy, "");
}

}  // namespace
}  // namespace http_client_default
