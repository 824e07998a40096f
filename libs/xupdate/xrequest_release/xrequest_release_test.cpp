/*
 * Pins down the request URL, the accepted and rejected shapes of the answer with their error
 * texts, and the replacement of invalid bytes. No request is sent: the tests call the URL,
 * decoding and text functions directly.
 */
#include "xupdate/xrequest_release/xrequest_release.h"

#include <gtest/gtest.h>

namespace xupdate {
namespace {

TEST(Release, TheQueryGoesInAsItIs) {
  // data() works as a C string here because kAppId views a whole string literal, which ends in a
  // null.
  ReleaseQuery query{"https://releases.test", kAppId.data(), "STABLE", "linux", "x86_64", std::nullopt};
  EXPECT_EQ(release_url(query),
            "https://releases.test/release?app_id=6f2b0c1e-8d4a-4f3b-9a57-2c9e1d7b4a60"
            "&app_channel=STABLE&os=linux&arch=x86_64");
  query.app_version = "0.13.0";
  EXPECT_TRUE(release_url(query).ends_with("&arch=x86_64&app_version=0.13.0"));
}

TEST(Release, ReadsTheObjectOrThePairStrictly) {
  auto good = decode_release(R"({"appVersion":"0.14.0-beta.1","url":"https://h/a.tar.gz"})");
  ASSERT_TRUE(good) << good.error().chain();
  EXPECT_EQ(good->app_version.text(), "0.14.0-beta.1");
  EXPECT_EQ(good->url, "https://h/a.tar.gz");
  // Unknown keys are skipped even when their values are nested, and the known ones may come in any
  // order.
  auto extra = decode_release(R"({"notes":{"a":[1]},"url":"u","appVersion":"1.0.0","size":3})");
  ASSERT_TRUE(extra) << extra.error().chain();
  EXPECT_EQ(extra->url, "u");
  auto pair = decode_release(R"(["0.14.0", "u"] )");
  ASSERT_TRUE(pair) << pair.error().chain();
  EXPECT_EQ(pair->app_version.text(), "0.14.0");

  // Each row pairs a body with a fragment of the expected cause. A repeated key is an error
  // instead of the last one winning, and text after the closing brace fails although the object
  // itself is complete.
  for (const auto& [body, cause] : std::vector<std::pair<std::string, std::string>>{
           {R"({"appVersion":"0.14.0"})", "missing field `url`"},
           {R"({"url":"u"})", "missing field `appVersion`"},
           {R"({"appVersion":"0.14.0","url":"u","url":"v"})", "duplicate field `url`"},
           {R"(["0.14.0"])", "invalid length 1, expected struct Release with 2 elements"},
           {R"(["0.14.0","u","x"])", "invalid length 3"},
           {R"({"appVersion":"v0.14","url":"u"})", "invalid semantic version"},
           {R"({"appVersion":14,"url":"u"})", "invalid type: integer `14`"},
           {R"({"appVersion":"0.14.0","url":"u"} x)", "trailing characters"},
           {"<html>busy</html>", "expected value"},
       }) {
    auto decoded = decode_release(body);
    ASSERT_FALSE(decoded) << body;
    // The outer message must match exactly, body included, while the cause only has to contain its
    // fragment.
    EXPECT_EQ(decoded.error().message(), "deserialize release, body=" + body);
    ASSERT_FALSE(decoded.error().causes().empty()) << body;
    EXPECT_NE(decoded.error().causes()[0].find(cause), std::string::npos) << body << ": " << decoded.error().chain();
  }
}

TEST(Release, ShowsBytesThatAreNotUtf8AsReplacementCharacters) {
  // Each bad byte gets its own U+FFFD, which is EF BF BD in UTF-8; the valid two-byte é passes
  // through unchanged.
  EXPECT_EQ(lossy_text("ok \xff\xfe é"), "ok \xEF\xBF\xBD\xEF\xBF\xBD é");
}

}  // namespace
}  // namespace xupdate
