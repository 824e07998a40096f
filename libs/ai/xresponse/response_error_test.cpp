/*
 * Checks how failed replies turn into the message a caller sees. Tables of status, body and
 * expected message run through response_error_from_body for each of the three error records,
 * covering both decoded messages and the fallback to the status text. Further tests pin the log
 * line, the whole-body read with a small record of its own, and the wording of status texts.
 */
#include "ai/xresponse/response_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/test_support/log_lines.h"
#include "ai/xresponse/status_text.h"
#include "xlog/log/log.h"

namespace ai::xresponse {
namespace {

struct Case {
  std::uint16_t status;
  std::string body;
  std::string message;
};

// The fallback cases differ in why decoding fails: no JSON, an error of the wrong type, text after
// a complete object, a byte that is not UTF-8, and an empty body.
TEST(ResponseError, ReadsTheMessageOrFallsBackToTheStatus) {
  const Case cases[] = {
      {401, R"({"error":{"message":"Incorrect API key provided","code":"invalid_api_key"}})",
       "Incorrect API key provided"},
      {502, "<html><body>Bad gateway</body></html>", "502 Bad Gateway"},
      {400, R"({"error":"a string"})", "400 Bad Request"},
      {400, R"({"error":{"message":"x"}} trailing)", "400 Bad Request"},
      {404, "{\"error\":{\"message\":\"\xff\"}}", "404 Not Found"},
      {599, "", "599 <unknown status code>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(response_error_from_body<ResponseError>(c.status, c.body).message(), c.message) << c.body;
}

// An error object is accepted only for its message: {"code":500} has none and 7 is neither string
// nor object, so both give the status text.
TEST(ResponseStringError, ReadsTheMessageOrFallsBackToTheStatus) {
  const Case cases[] = {
      {429, R"({"error":"Rate limit reached","extra":1})", "Rate limit reached"},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
      {402,
       R"({"error":{"message":"Insufficient Balance","type":"unknown_error","param":null,"code":"invalid_request_error"}})",
       "Insufficient Balance"},
      {500, R"({"error":{"code":500}})", "500 Internal Server Error"},
      {500, R"({"error":7})", "500 Internal Server Error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(response_error_from_body<ResponseStringError>(c.status, c.body).message(), c.message) << c.body;
}

// A body that decodes but holds no usable text gives the fixed message, not the status text; only
// a body that fails to decode gives "503 Service Unavailable".
TEST(ReplicateDetailError, ResolvesDetailThenErrorThenFixedText) {
  const Case cases[] = {
      {422, R"({"detail":"Invalid version","error":"other"})", "Invalid version"},
      {422, R"({"detail":"","error":"Prediction failed"})", "Prediction failed"},
      {422, R"({"detail":null})", "unknown replicate error"},
      {422, R"({"title":"x"})", "unknown replicate error"},
      {503, "upstream connect error", "503 Service Unavailable"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(response_error_from_body<ReplicateDetailError>(c.status, c.body).message(), c.message) << c.body;
  // The fallback record carries the status text in detail as well as in the resolved message, and
  // leaves error unset.
  auto fallback = response_error_from_body<ReplicateDetailError>(503, "x");
  EXPECT_EQ(fallback.detail, "503 Service Unavailable");
  EXPECT_FALSE(fallback.error);
}

TEST(ReplicateDetailError, LogsItsDebugFormWithTheBody) {
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  response_error_from_body<ReplicateDetailError>(422, R"({"detail":"","error":"boom"})");
  // The sink is removed before the assertions, since a failing ASSERT returns from the test at
  // once and would leave it installed.
  xlog::uninstall_for_test();
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_NE(
      sink->lines[0].find(
          R"(response_error=ReplicateDetailError { detail: Some(""), error: Some("boom"), resolved_message: "boom" }, body={"detail":"","error":"boom"})"),
      std::string::npos)
      << sink->lines[0];
}

struct Image {
  std::string url;
};

}  // namespace
}  // namespace ai::xresponse

// The specialisation has to stand in a namespace enclosing xjson and before the first use that
// needs it, so the test's namespaces are closed above and opened again below.
template <>
struct xjson::Describe<ai::xresponse::Image> {
  static auto description() { return record<ai::xresponse::Image>("Image", field("url", &ai::xresponse::Image::url)); }
};

namespace ai::xresponse {
namespace {

TEST(ReadJsonBody, DecodesSuccessAndReportsFailures) {
  // The extra member "size" is ignored, so a record need only name the members it wants.
  auto ok = read_json_body<Image, ResponseError>(200, R"({"url":"u","size":3})");
  ASSERT_TRUE(ok) << ok.error().message();
  EXPECT_EQ(ok->url, "u");
  EXPECT_EQ((read_json_body<Image, ResponseError>(403, R"({"error":{"message":"denied"}})").error().message()),
            "denied");
  // Both members of the record are optional, so {} decodes and the 404 status text is not used.
  EXPECT_EQ((read_json_body<Image, ReplicateDetailError>(404, "{}").error().message()), "unknown replicate error");
  // Column 8 is the digit itself: {"url": takes up the first seven characters.
  EXPECT_EQ((read_json_body<Image, ResponseError>(200, R"({"url":1})").error().message()),
            "invalid type: integer `1`, expected a string at line 1 column 8");
  EXPECT_EQ((read_json_body<Image, ResponseError>(200, "\xff").error().message()),
            "stream did not contain valid UTF-8");
}

TEST(StatusText, CodeAndReasonPhrase) {
  EXPECT_EQ(status_text(404), "404 Not Found");
  EXPECT_EQ(status_text(200), "200 OK");
  EXPECT_EQ(status_text(299), "299 <unknown status code>");
}

}  // namespace
}  // namespace ai::xresponse
