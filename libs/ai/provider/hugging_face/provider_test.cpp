/*
 * Checks the Hugging Face request and reply handling end to end against a loopback HTTP server.
 * The tests script replies for "/v1/responses", run the call to its end and compare the collected
 * items and, in some tests, the request the server received. Two kinds of failure are told apart:
 * a missing key or an error status fails the whole result, whereas trouble after a success status
 * arrives as a last item starting with "error: ", behind the text already streamed.
 */
#include "ai/provider/hugging_face/provider.h"

#include <gtest/gtest.h>

#include "ai/test_support/converse.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::hugging_face {
namespace {

using language_model::LanguageModelRequest;
using test::ask;
using test::LoopbackServer;
using test::Reply;
using test::run_task;
using xcontent::Content;
using xcontent::Part;

Provider hugging_face_at(const LoopbackServer& server, std::optional<std::string> key = "hf_test",
                         std::string suffix = "") {
  return test::provider_at(ProviderKind::HuggingFace, server, std::move(key), std::move(suffix));
}

// Sets just the model and the messages, so that the other settings keep their defaults and a test
// sees in the body what it set itself.
LanguageModelRequest question(std::vector<language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = SharedString("openai/gpt-oss-120b");
  request.messages = std::move(messages);
  return request;
}

const std::string kReply =
    test::data_line(R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_7","object":"response",)"
                    R"("created_at":1762000000,"status":"in_progress","model":"openai/gpt-oss-120b","output":[]}})") +
    test::data_line(R"({"type":"response.in_progress","sequence_number":1,"response":{}})") +
    test::data_line(R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,)"
                    R"("delta":"Bonjour","sequence_number":2})") +
    test::data_line(R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,)"
                    R"("delta":" \u00e0 vous","sequence_number":3})") +
    test::data_line(
        R"({"type":"response.completed","sequence_number":4,"response":{"id":"resp_7","model":"m",)"
        R"("created_at":1762000000,"status":"completed","error":null,"output":[{"type":"message",)"
        R"("id":"msg_1","role":"assistant","content":[{"type":"output_text","text":"Bonjour \u00e0 vous"}]}]}})") +
    "data: [DONE]\n\n";

TEST(HuggingFaceProvider, SendsTheConversationAndStreamsTheIdThenTheText) {
  LoopbackServer server;
  // Cut into small pieces, the reply has events that span several of them, so the reader must put
  // lines together before it can parse them.
  server.reply("/v1/responses",
               test::streamed(test::split(kReply, 11)).with_header("Content-Type", "text/event-stream"));
  // The assistant turn carries a response id and the last turn mixes text, an image and a link;
  // neither the id nor the link appears in the expected body.
  auto request = question({
      language_model::UserMessage{Content::text("Salut")},
      language_model::AssistantMessage{Content::text("Bonjour !"), SharedString("resp_6")},
      language_model::UserMessage{
          Content::parts({Part::text("Et \"ceci\" ?"), Part{Part::Base64File{SharedString("iVBORw0KGgo=")}},
                          Part::link({SharedString("https://a.test"), SharedString("page")})})},
  });
  // The literal is split after \xA7 because a hex escape takes as many hex digits as follow, and
  // the "a" of "ais" would be read as one.
  request.system_prompt = SharedString(
      "R\xC3\xA9ponds en fran\xC3\xA7"
      "ais.");
  // Goes out doubled: 0.7 here is 1.4 in the expected body, while top_p below passes unchanged.
  request.temperature = 0.7;
  request.top_p = 0.9;
  // A negative limit is raised to zero: -5 is sent as "max_output_tokens":0.
  request.output_token_limit = -5;
  // This setting and the three after it have no key in the expected body.
  request.presence_penalty = 0.4;
  request.top_k = 3;
  request.reasoning_effort = language_model::ReasoningEffort::Two;
  request.is_web_search_enabled = true;
  // A base URL ending in "/" is joined without a second one.
  auto items = run_task(ask(hugging_face_at(server, "hf_test", "/"), request));
  ASSERT_TRUE(items) << items.error().message();
  EXPECT_EQ(*items, (std::vector<std::string>{"id: resp_7", "Bonjour", " \xC3\xA0 vous"}));

  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].target, "/v1/responses");
  EXPECT_EQ(test::header(received[0], "Content-Type"), "application/json");
  EXPECT_EQ(test::header(received[0], "Authorization"), "Bearer hf_test");
  // Compared as one string, so key order, escaping and the explicit "status":null all count. The
  // image becomes a data URL, with image/png although the request names no type.
  EXPECT_EQ(
      received[0].body,
      R"({"model":"openai/gpt-oss-120b","input":[)"
      R"({"type":"message","role":"user","content":[{"type":"input_text","text":"Salut"}],"status":null},)"
      R"({"type":"message","role":"assistant","content":[{"type":"output_text","text":"Bonjour !","annotations":[]}],"status":null},)"
      R"({"type":"message","role":"user","content":[{"type":"input_text","text":"Et \"ceci\" ?"},)"
      R"({"type":"input_image","detail":"auto","image_url":"data:image/png;base64,iVBORw0KGgo="}],"status":null}],)"
      R"("stream":true,"temperature":1.4,"top_p":0.9,"max_output_tokens":0,)"
      R"("instructions":"R)"
      "\xC3\xA9"
      R"(ponds en fran)"
      "\xC3\xA7"
      R"(ais."})");
}

// The input array is written even when empty, whereas unset options leave no key at all.
TEST(HuggingFaceProvider, AnEmptyConversationSendsAnEmptyInputAndNoOptionalKeys) {
  LoopbackServer server;
  server.reply("/v1/responses", Reply::text("", 204));
  auto items = run_task(ask(hugging_face_at(server), question({})));
  ASSERT_TRUE(items) << items.error().message();
  // A success without a body is no reply: the user is told so.
  EXPECT_EQ(*items,
            std::vector<std::string>{"error: Unexpected error: the reply is not an event stream (204 No Content)"});
  EXPECT_EQ(server.requests().at(0).body, R"({"model":"openai/gpt-oss-120b","input":[],"stream":true})");
}

TEST(HuggingFaceProvider, MissingKeysAndErrorStatusesFail) {
  LoopbackServer server;
  auto unkeyed = run_task(ask(hugging_face_at(server, std::nullopt), question({})));
  ASSERT_FALSE(unkeyed);
  EXPECT_EQ(unkeyed.error().message(), "Provide your Hugging Face API key in settings to continue");
  EXPECT_TRUE(server.requests().empty());

  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  // The message comes from a string "error", from "message" inside an object "error", or, when the
  // body is not JSON, from the status line, as in "502 Bad Gateway".
  const std::vector<Case> cases = {
      {401, R"({"error":"Invalid credentials in Authorization header"})",
       "Invalid credentials in Authorization header"},
      // Payment and quota failures come as an error object: its message is read too.
      {402, R"({"error":{"message":"You have exceeded your monthly included credits."}})",
       "You have exceeded your monthly included credits."},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
  };
  for (const auto& [status, body, message] : cases) {
    LoopbackServer failing;
    failing.reply("/v1/responses", Reply::text(body, status));
    auto items = run_task(ask(hugging_face_at(failing), question({language_model::UserMessage{Content::text("x")}})));
    ASSERT_FALSE(items) << body;
    EXPECT_EQ(items.error().message(), message);
  }
}

// Every way a reply may end, as the user sees it.
TEST(HuggingFaceProvider, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  const std::string created =
      test::data_line(R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_7","object":"response",)"
                      R"("created_at":1762000000,"status":"in_progress","model":"openai/gpt-oss-120b","output":[]}})");
  const std::string text =
      test::data_line(R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,)"
                      R"("delta":"Bon","sequence_number":2})");
  // Each entry holds a name, the reply body and the items expected. Text received before the
  // trouble stays in the list, and the error comes last. An empty data line before the events
  // changes nothing.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", kReply, {"id: resp_7", "Bonjour", " \xc3\xa0 vous"}},
      {"error event, flat",
       created + text + test::data_line(R"({"type":"error","message":"Model too busy, try later"})"),
       {"id: resp_7", "Bon", "error: Model too busy, try later"}},
      {"error event, nested",
       created + text +
           test::data_line(
               R"({"type":"error","sequence_number":3,"error":{"type":"server_error","message":"Inference failed"}})"),
       {"id: resp_7", "Bon", "error: Inference failed"}},
      {"incomplete",
       created + text +
           test::data_line(R"({"type":"response.incomplete","sequence_number":3,"response":{"id":"resp_7","status":)"
                           R"("incomplete","incomplete_details":{"reason":"max_output_tokens"}}})"),
       {"id: resp_7", "Bon", "error: The response is incomplete (max_output_tokens)"}},
      {"no closing event",
       created + text,
       {"id: resp_7", "Bon", "error: Unexpected error: the reply ended before it was complete"}},
      {"bare data lines", "data:\n\n" + kReply, {"id: resp_7", "Bonjour", " \xc3\xa0 vous"}},
      {"JSON body",
       R"({"error":{"message":"You have exceeded your monthly included credits"}})",
       {"error: You have exceeded your monthly included credits"}},
      {"HTML page", "<html>503</html>", {"error: Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized line",
       created + text + test::oversized_line("data: "),
       {"id: resp_7", "Bon", "error: Unexpected error: a line of the reply is longer than 64 MiB"}},
  };
  test::expect_reply_items(ProviderKind::HuggingFace, "hf_test", "/v1/responses",
                           question({language_model::UserMessage{Content::text("x")}}), shapes);
}

TEST(HuggingFaceProvider, ACutStreamEndsWithAnErrorItem) {
  LoopbackServer server;
  // The first half of the reply still contains the whole created event, so the id is due to arrive
  // before the break.
  server.reply("/v1/responses", test::streamed(test::split(kReply.substr(0, kReply.size() / 2), 13)).cut());
  auto items = run_task(ask(hugging_face_at(server), question({language_model::UserMessage{Content::text("x")}})));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_FALSE(items->empty());
  EXPECT_EQ(items->front(), "id: resp_7");
  // rfind with position 0 can match just at the start, so this tests the prefix and leaves the
  // rest of the wording open.
  EXPECT_EQ(items->back().rfind("error: Unexpected error: ", 0), 0u) << items->back();
}

}  // namespace
}  // namespace ai::provider::hugging_face
