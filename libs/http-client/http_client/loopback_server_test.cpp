#include "http-client/test_support/loopback_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace http_client::test {
namespace {

// A form whose bytes a parse-and-rebuild would not reproduce: a preamble, header names in another
// case, an extra part header, a NUL, a delimiter-like line inside the data and an epilogue.
const std::string kType = "multipart/form-data; boundary=XyZ";
const std::string kForm = std::string("preamble\r\n") +
                          "--XyZ\r\ncontent-disposition: form-data; name=\"prompt\"\r\n\r\na\r\n--XyZz b\r\n" +
                          "--XyZ\r\nContent-Disposition: form-data; name=\"image\"; filename=\"0.png\"\r\n"
                          "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
                          std::string("\x89PNG\0\r\n", 7) + "\r\n--XyZ--\r\nepilogue";

TEST(LoopbackServer, RecordsMultipartBodiesByteForByteForEveryMethodWithABody) {
  LoopbackServer server;
  server.reply("/form", Reply::text("ok"));
  httplib::Client client("127.0.0.1", server.port());
  const std::string methods[] = {"POST", "PUT", "PATCH", "DELETE"};
  for (const auto& method : methods) {
    httplib::Request request;
    request.method = method;
    request.path = "/form?x=1";
    request.set_header("Content-Type", kType);
    request.body = kForm;
    auto result = client.send(request);
    ASSERT_TRUE(result) << method;
    EXPECT_EQ(result->status, 200) << method;
    EXPECT_EQ(result->body, "ok") << method;
  }
  auto received = server.requests();
  ASSERT_EQ(received.size(), 4u);
  for (std::size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].method, methods[i]);
    EXPECT_EQ(received[i].target, "/form?x=1");
    EXPECT_EQ(received[i].header("Content-Type"), kType);
    EXPECT_EQ(received[i].body, kForm) << methods[i];
  }
}

TEST(LoopbackServer, ForwardsTheMultipartBytesItRecorded) {
  LoopbackServer origin;
  origin.reply("/form", Reply::text("ok"));
  LoopbackServer proxy(LoopbackServer::Mode::ForwardProxy);
  httplib::Client client("127.0.0.1", proxy.port());
  // A forward proxy is sent the absolute URL as the target.
  auto result = client.Post(origin.url("/form"), kForm, kType.c_str());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "ok");
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].body, kForm);
  ASSERT_EQ(origin.requests().size(), 1u);
  EXPECT_EQ(origin.requests()[0].header("Content-Type"), kType);
  EXPECT_EQ(origin.requests()[0].body, kForm);
}

}  // namespace
}  // namespace http_client::test
