/*
 * Checks the request body as exact JSON text and the reply handling over a real HTTP connection to
 * a loopback server. The builder tests call build_request through body_of and need no server. The
 * dispatch tests give an OpenAIFixture a scripted reply, run ask through the general
 * language-model dispatch, and compare the items as short strings made by describe. A failure
 * before the stream shows up as a failed result from ask, while a failure inside the stream is an
 * item of its own at the end of the list.
 */
#include "ai/provider/open_ai/language_model/responses_api/request/request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/language_model/dispatch.h"
#include "ai/provider/provider.h"
#include "ai/test_support/converse.h"
#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::open_ai::responses_api {
namespace {

using language_model::AssistantMessage;
using language_model::LanguageModelRequest;
using language_model::LanguageModelResponseStream;
using language_model::UserMessage;
using test::LoopbackServer;
using test::Reply;

SharedString s(std::string_view text) { return SharedString(text); }

// Fields other than the model and the messages keep their defaults, which is why the expected
// bodies below hold just "model", "input", "stream" and "tools" unless a test sets more.
LanguageModelRequest asking(std::string_view model, std::vector<language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = s(model);
  request.messages = std::move(messages);
  return request;
}

// Folds success and failure into one string, so a rejected model can be compared like a body. The
// text comes from write_request_body, the same writer the dispatch uses, so it can also be
// compared with what the loopback server received.
std::string body_of(const LanguageModelRequest& request, History history = History::Chained) {
  auto record = build_request(request, history);
  return record ? xrequest::write_request_body(*record) : "error: " + record.error().chain();
}

UserMessage user(std::string_view text) { return UserMessage{xcontent::Content::text(text)}; }
// A nullopt id and an empty id are stored differently, and the chaining tests use both;
// build_request must treat the two alike.
AssistantMessage reply(std::string_view text, std::optional<std::string_view> id) {
  return AssistantMessage{xcontent::Content::text(text), id ? std::optional(s(*id)) : std::nullopt};
}

// Optional settings that are not set must be left out of the body, whereas "tools" is written even
// when it is empty.
TEST(ResponsesRequestBuilder, SendsTheLastMessageWithTheDefaultsOfTheRecord) {
  EXPECT_EQ(
      body_of(asking("o3", {user("hi")})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"hi"}],"status":null}],"stream":true,"tools":[]})");
  // With no messages both loops of build_request are skipped, and "input" is an empty array rather
  // than a missing member.
  EXPECT_EQ(body_of(asking("o3", {})), R"({"model":"o3","input":[],"stream":true,"tools":[]})");
  // Model ids are matched with their case, so "GPT-4o" is refused although "gpt-4o" is accepted.
  EXPECT_EQ(body_of(asking("GPT-4o", {user("hi")})), "error: api request should be valid: model id should be valid");
}

TEST(ResponsesRequestBuilder, ImageGenerationForTheModelsThatTakeItAndWebSearchWhenItIsOn) {
  struct Case {
    std::string model;
    bool web_search;
    std::string tools;
  };
  // The dated and "-latest" ids are accepted as models but get no image tool, because
  // build_request compares the whole id with its list. With both tools present, image generation
  // comes before web search.
  const Case cases[] = {
      {"gpt-4o", true, R"("tools":[{"type":"image_generation"},{"type":"web_search_preview"}])"},
      {"gpt-4o-2024-11-20", true, R"("tools":[{"type":"web_search_preview"}])"},
      {"gpt-4o-2024-08-06", false, R"("tools":[])"},
      {"gpt-5", false, R"("tools":[{"type":"image_generation"}])"},
      {"gpt-5-chat-latest", false, R"("tools":[])"},
      {"gpt-4.1-nano", false, R"("tools":[{"type":"image_generation"}])"},
  };
  for (const auto& c : cases) {
    auto request = asking(c.model, {user("x")});
    request.is_web_search_enabled = c.web_search;
    std::string body = body_of(request);
    // The added brace pins "tools" as the last member of the body. That holds here because top_p,
    // which is written after it, is not set.
    EXPECT_NE(body.find(c.tools + "}"), std::string::npos) << c.model << ": " << body;
  }
}

TEST(ResponsesRequestBuilder, SamplingSettingsAreRescaledOrClamped) {
  struct Case {
    std::optional<double> temperature;
    std::optional<std::int64_t> limit;
    std::string expected;
  };
  // Temperature is doubled and kept within 0 to 2: 0.7 gives 1.4, 1.5 gives 2.0 rather than 3.0,
  // and -0.2 gives 0.0. The token limit has a floor of zero but is not scaled, so -5 gives 0 and
  // 4096 passes unchanged.
  const Case cases[] = {
      {0.7, std::nullopt, R"("temperature":1.4)"},         {1.5, std::nullopt, R"("temperature":2.0)"},
      {-0.2, std::nullopt, R"("temperature":0.0)"},        {std::nullopt, -5, R"("max_output_tokens":0)"},
      {std::nullopt, 4096, R"("max_output_tokens":4096)"},
  };
  for (const auto& c : cases) {
    auto request = asking("o3", {user("x")});
    request.temperature = c.temperature;
    request.output_token_limit = c.limit;
    // Looks for a fragment, since each case sets one of the two settings and the rest of the body
    // is covered by the exact comparisons.
    EXPECT_NE(body_of(request).find(c.expected), std::string::npos) << body_of(request);
  }
  // Sets three settings that build_request does not read, next to two that it does. Comparing the
  // full body proves that the presence penalty, top k and reasoning effort stay out of it, and
  // that top p goes through unscaled as 0.25.
  auto request = asking("o3", {user("x")});
  request.system_prompt = s("be brief");
  request.top_p = 0.25;
  request.presence_penalty = 0.5;
  request.top_k = 3;
  request.reasoning_effort = language_model::ReasoningEffort::Three;
  EXPECT_EQ(
      body_of(request),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"x"}],"status":null}],)"
      R"("instructions":"be brief","stream":true,"tools":[],"top_p":0.25})");
}

TEST(ResponsesRequestBuilder, ChainsToTheNewestReplyWithAnIdAndSendsWhatCameAfterIt) {
  // The scan starts at index 2, finds "resp_R" at index 1 and stops, so first_sent is 2 and "c"
  // alone is sent. In the five-message case below it passes over the reply at index 3, which has
  // no id, and stops at the same place; "c", "d" and "e" are then sent in their original order.
  EXPECT_EQ(
      body_of(asking("o3", {user("a"), reply("b", "resp_R"), user("c")})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"c"}],"status":null}],)"
      R"("previous_response_id":"resp_R","stream":true,"tools":[]})");
  // A reply without an id (another provider's, or one cut off before the service named it) is
  // sent with the messages around it rather than dropped.
  EXPECT_EQ(
      body_of(asking("o3", {user("a"), reply("b", "resp_R"), user("c"), reply("d", std::nullopt), user("e")})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"c"}],"status":null},)"
      R"({"type":"message","role":"assistant","content":[{"type":"output_text","text":"d","annotations":[]}],"status":null},)"
      R"({"type":"message","role":"user","content":[{"type":"input_text","text":"e"}],"status":null}],)"
      R"("previous_response_id":"resp_R","stream":true,"tools":[]})");
  // A stored empty id is no id.
  EXPECT_EQ(
      body_of(asking("o3", {user("a"), reply("b", ""), user("c")})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"a"}],"status":null},)"
      R"({"type":"message","role":"assistant","content":[{"type":"output_text","text":"b","annotations":[]}],"status":null},)"
      R"({"type":"message","role":"user","content":[{"type":"input_text","text":"c"}],"status":null}],)"
      R"("stream":true,"tools":[]})");
  // History::Whole skips the scan, so a usable id makes no difference. The expected side is the
  // body checked just above, which also shows that a reply's id is not written into its input
  // item.
  EXPECT_EQ(body_of(asking("o3", {user("a"), reply("b", "resp_R"), user("c")}), History::Whole),
            body_of(asking("o3", {user("a"), reply("b", ""), user("c")})));
}

TEST(ResponsesRequestBuilder, ContentPartsBecomeTextAndImageInputs) {
  // Four kinds of part go in and two come out: the text and the image. The link, with its page
  // text, and the file leave no trace in the body. The image is wrapped in a data URL that names
  // image/jpeg, although the test passes no type along with the base64 text.
  auto parts = xcontent::Content::parts({
      xcontent::Part::text("What is this?"),
      xcontent::Part{xcontent::Part::Base64File{s("/9j/4AAQ")}},  // JPEG data
      xcontent::Part::link(xcontent::Link{s("https://a.test"), s("page text")}),
      xcontent::Part::file(xcontent::File{s("/tmp/a.pdf"), s("a.pdf"), xcontent::FileType::PDF}),
  });
  EXPECT_EQ(
      body_of(asking("o3", {UserMessage{parts}})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"What is this?"},)"
      R"({"type":"input_image","detail":"auto","image_url":"data:image/jpeg;base64,/9j/4AAQ"}],"status":null}],"stream":true,"tools":[]})");
  // When no part can be sent, the message still goes out with an empty "content" array, so the
  // number of input items stays equal to the number of messages sent.
  auto only_links = xcontent::Content::parts({xcontent::Part::link(xcontent::Link{s("https://a.test"), s("x")})});
  EXPECT_EQ(
      body_of(asking("o3", {UserMessage{only_links}})),
      R"({"model":"o3","input":[{"type":"message","role":"user","content":[],"status":null}],"stream":true,"tools":[]})");
}

// An OpenAI provider whose API URL is the loopback server (with `suffix`) and which holds `key`.
struct OpenAIFixture {
  // Passing nullopt leaves the provider without a key, for the test of the missing-key error. The
  // suffix is added to the server's address to try other forms of the base URL.
  explicit OpenAIFixture(std::optional<std::string> key = "sk-test", std::string suffix = "")
      : provider(Provider::with_defaults(ProviderKind::OpenAI, test::real_http_client())) {
    provider.set_api_url(SharedString(server.url(suffix)));
    if (key) provider.set_api_key(SharedString(*key));
  }
  // Declared before the provider so that it is constructed first and destroyed last; the
  // constructor body needs its address, and the provider points at that address for as long as it
  // exists.
  LoopbackServer server;
  Provider provider;
};

// The order of the checks matters: an item that carries an id is reported by the id alone, and
// content is dereferenced only after that. Content that is not plain text is expected to be a list
// of parts with a base64 image first; an empty list or another kind of part throws and so fails
// the test.
std::string describe(const LanguageModelResponseStream::Item& item) {
  if (!item) return "error:" + item.error().message();
  if (item->provider_message_id) return "id:" + item->provider_message_id->str();
  if (const auto* text = item->content->as_text()) return "text:" + text->text.str();
  return "image:" + std::get<xcontent::Part::Base64File>(item->content->as_parts()->at(0).kind).base64.str();
}

// Collects the stream until next() gives an empty value. The loop condition tests only for that
// end, not for an error, so an error item is recorded as "error:..." and reading goes on; a stream
// that did not end after its error would show up as extra items.
scheduler::Task<vara::Result<std::vector<std::string>>> ask(const Provider& provider, LanguageModelRequest request) {
  // Qualified on purpose of reaching the dispatch in language_model, since the unqualified name
  // would find this namespace's own function and leave the choice of provider untested.
  auto stream = co_await language_model::request_language_model(provider, std::move(request));
  if (!stream) co_return vara::Unexpected(std::move(stream).error());
  std::vector<std::string> items;
  while (auto item = co_await stream->next()) items.push_back(describe(*item));
  co_return items;
}

// In an event stream the blank line is what ends an event, so both newlines are needed. The event
// text must itself be on one line, or its later lines would lack the "data: " prefix.
std::string event_line(std::string_view event) { return "data: " + std::string(event) + "\n\n"; }

// A reply in the shape of the service's reference: a web search, a generated image and text.
const std::string kTranscript =
    "event: response.created\n" +
    event_line(
        R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_68a1","object":"response","created_at":1755000000,"status":"in_progress","background":false,"error":null,"incomplete_details":null,"instructions":null,"max_output_tokens":null,"max_tool_calls":null,"model":"gpt-4o-2024-08-06","output":[],"parallel_tool_calls":true,"previous_response_id":null,"prompt_cache_key":null,"reasoning":{"effort":null,"summary":null},"safety_identifier":null,"service_tier":"auto","store":true,"temperature":1.0,"text":{"format":{"type":"text"},"verbosity":"medium"},"tool_choice":"auto","tools":[{"type":"image_generation","background":"auto","moderation":"auto","n":1,"output_compression":100,"output_format":"png","partial_images":0,"quality":"auto","size":"auto"},{"type":"web_search_preview","search_context_size":"medium","user_location":{"type":"approximate","city":null,"country":"US","region":null,"timezone":null}}],"top_logprobs":0,"top_p":1.0,"truncation":"disabled","usage":null,"user":null,"metadata":{}}})") +
    event_line(
        R"({"type":"response.output_item.added","sequence_number":2,"output_index":0,"item":{"id":"ws_68a1","type":"web_search_call","status":"in_progress","action":{"type":"search"}}})") +
    event_line(
        R"({"type":"response.web_search_call.searching","sequence_number":3,"output_index":0,"item_id":"ws_68a1"})") +
    event_line(
        R"({"type":"response.output_item.done","sequence_number":5,"output_index":0,"item":{"id":"ws_68a1","type":"web_search_call","status":"completed","action":{"type":"search","query":"cats"}}})") +
    event_line(R"({"type":"response.image_generation_call.partial_image","sequence_number":6,"output_index":1,"item_id":"ig_68a1","partial_image_index":0,"partial_image_b64":"cGFydA==","background":"opaque","output_format":"png","quality":"high","size":"1024x1024"})") + event_line(R"({"type":"response.output_item.done","sequence_number":7,"output_index":1,"item":{"id":"ig_68a1","type":"image_generation_call","status":"completed","background":"opaque","output_format":"png","quality":"high","result":"iVBORw0KGgo=","revised_prompt":"A cat","size":"1024x1024"}})") +
    event_line(
        R"({"type":"response.output_item.added","sequence_number":8,"output_index":2,"item":{"id":"msg_68a1","type":"message","status":"in_progress","content":[],"role":"assistant"}})") +
    event_line(
        R"({"type":"response.content_part.added","sequence_number":9,"item_id":"msg_68a1","output_index":2,"content_index":0,"part":{"type":"output_text","annotations":[],"logprobs":[],"text":""}})") +
    event_line(
        R"({"type":"response.output_text.delta","sequence_number":10,"item_id":"msg_68a1","output_index":2,"content_index":0,"delta":"Here is ","logprobs":[],"obfuscation":"ab"})") +
    event_line(
        R"({"type":"response.output_text.delta","sequence_number":11,"item_id":"msg_68a1","output_index":2,"content_index":0,"delta":"a cat \u00e0 la carte.","logprobs":[]})") +
    event_line(
        R"({"type":"response.output_text.annotation.added","sequence_number":12,"item_id":"msg_68a1","output_index":2,"content_index":0,"annotation_index":0,"annotation":{"type":"url_citation","end_index":5,"start_index":0,"title":"Cats","url":"https://cats.test"}})") +
    event_line(
        R"({"type":"response.output_text.done","sequence_number":13,"item_id":"msg_68a1","output_index":2,"content_index":0,"text":"Here is a cat \u00e0 la carte.","logprobs":[]})") +
    event_line(
        R"({"type":"response.completed","sequence_number":14,"response":{"id":"resp_68a1","object":"response","created_at":1755000000,"status":"completed","error":null,"incomplete_details":null,"model":"gpt-4o-2024-08-06","output":[],"parallel_tool_calls":true,"tools":[],"usage":{"input_tokens":328,"input_tokens_details":{"cached_tokens":0},"output_tokens":52,"output_tokens_details":{"reasoning_tokens":0},"total_tokens":380}}})");

const std::vector<std::string> kTranscriptItems = {"id:resp_68a1", "image:iVBORw0KGgo=", "text:", "text:Here is ",
                                                   "text:a cat \xc3\xa0 la carte."};

TEST(ResponsesDispatch, AConversationStreamsEndToEndThroughTheHttpClient) {
  for (std::size_t size : {0, 1, 7, 100, 4093}) {
    OpenAIFixture fixture;
    fixture.server.reply(
        "/v1/responses",
        test::streamed(test::split(kTranscript, size)).with_header("Content-Type", "text/event-stream; charset=utf-8"));
    // The reply at index 1 has an id, so first_sent is min(2, 2) = 2 and just "any" travels with
    // "previous_response_id".
    auto request = asking("gpt-4o", {user("a cat"), reply("Which kind?", "resp_0"), user("any")});
    request.is_web_search_enabled = true;
    auto items = test::run_task(ask(fixture.provider, std::move(request)));
    ASSERT_TRUE(items) << items.error().message();
    EXPECT_EQ(*items, kTranscriptItems) << "chunks of " << size;

    auto received = fixture.server.requests();
    // A single request shows that a chained exchange that succeeds is not followed by a second
    // one.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/v1/responses");
    // Compares the full list of values, so a Content-Type header that was added twice would fail
    // here even if both values were right.
    EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(test::header(received[0], "Authorization"), "Bearer sk-test");
    // Neither "a cat" nor "Which kind?" may appear, as the server already has them under "resp_0".
    // The image tool comes from the model id and the web search tool from the flag set above.
    EXPECT_EQ(
        received[0].body,
        R"({"model":"gpt-4o","input":[{"type":"message","role":"user","content":[{"type":"input_text","text":"any"}],"status":null}],)"
        R"("previous_response_id":"resp_0","stream":true,"tools":[{"type":"image_generation"},{"type":"web_search_preview"}]})");
  }
}

// A reasoning model's reply in the shape of the service's reference: reasoning with its summary, a
// tool listing of a remote MCP server, a function call, a short message, then the response stops
// early at its token limit.
const std::
    string
        kReasoningTranscript =
            event_line(
                R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_o3","object":"response","created_at":1755000100,"status":"in_progress","error":null,"incomplete_details":null,"instructions":"Be brief.","max_output_tokens":64,"model":"o3-2025-04-16","output":[],"parallel_tool_calls":true,"previous_response_id":null,"reasoning":{"effort":"medium","summary":"auto"},"store":true,"temperature":1.0,"text":{"format":{"type":"text"}},"tool_choice":"auto","tools":[{"type":"mcp","server_label":"deepwiki","server_url":"https://mcp.deepwiki.test/mcp","allowed_tools":null,"headers":null,"require_approval":"never"},{"type":"function","name":"get_weather","description":"Weather by city","parameters":{"type":"object","properties":{"city":{"type":"string"}},"required":["city"],"additionalProperties":false},"strict":true}],"top_p":1.0,"truncation":"disabled","usage":null,"user":null,"metadata":{}}})") +
            event_line(
                R"({"type":"response.output_item.added","sequence_number":1,"output_index":0,"item":{"id":"rs_1","type":"reasoning","summary":[]}})") +
            event_line(
                R"({"type":"response.reasoning_summary_part.added","sequence_number":2,"item_id":"rs_1","output_index":0,"summary_index":0,"part":{"type":"summary_text","text":""}})") +
            event_line(
                R"({"type":"response.reasoning_summary_text.delta","sequence_number":3,"item_id":"rs_1","output_index":0,"summary_index":0,"delta":"**Checking the weather**","obfuscation":"k"})") +
            event_line(
                R"({"type":"response.reasoning_summary_text.done","sequence_number":4,"item_id":"rs_1","output_index":0,"summary_index":0,"text":"**Checking the weather**"})") +
            event_line(
                R"({"type":"response.reasoning_summary_part.done","sequence_number":5,"item_id":"rs_1","output_index":0,"summary_index":0,"part":{"type":"summary_text","text":"**Checking the weather**"}})") +
            event_line(
                R"({"type":"response.output_item.done","sequence_number":6,"output_index":0,"item":{"id":"rs_1","type":"reasoning","encrypted_content":"gAAAAB","summary":[{"type":"summary_text","text":"**Checking the weather**"}]}})") +
            event_line(
                R"({"type":"response.output_item.added","sequence_number":7,"output_index":1,"item":{"id":"mcpl_1","type":"mcp_list_tools","server_label":"deepwiki","tools":[]}})") +
            event_line(
                R"({"type":"response.mcp_list_tools.in_progress","sequence_number":8,"output_index":1,"item_id":"mcpl_1"})") +
            event_line(R"({"type":"response.mcp_list_tools.completed","sequence_number":9,"output_index":1,"item_id":"mcpl_1"})") + event_line(R"({"type":"response.output_item.done","sequence_number":10,"output_index":1,"item":{"id":"mcpl_1","type":"mcp_list_tools","server_label":"deepwiki","tools":[{"annotations":{"read_only":false},"description":"Ask a question","input_schema":{"type":"object","properties":{"q":{"type":"string"}}},"name":"ask_question"}],"error":null}})") +
            event_line(
                R"({"type":"response.output_item.added","sequence_number":11,"output_index":2,"item":{"id":"fc_1","type":"function_call","status":"in_progress","arguments":"","call_id":"call_1","name":"get_weather"}})") +
            event_line(
                R"({"type":"response.function_call_arguments.delta","sequence_number":12,"item_id":"fc_1","output_index":2,"delta":"{\"city\":"})") +
            event_line(
                R"({"type":"response.function_call_arguments.delta","sequence_number":13,"item_id":"fc_1","output_index":2,"delta":"\"Oslo\"}"})") +
            event_line(
                R"({"type":"response.function_call_arguments.done","sequence_number":14,"item_id":"fc_1","output_index":2,"arguments":"{\"city\":\"Oslo\"}"})") +
            event_line(
                R"({"type":"response.output_item.done","sequence_number":15,"output_index":2,"item":{"id":"fc_1","type":"function_call","status":"completed","arguments":"{\"city\":\"Oslo\"}","call_id":"call_1","name":"get_weather"}})") +
            event_line(
                R"({"type":"response.output_item.added","sequence_number":16,"output_index":3,"item":{"id":"msg_1","type":"message","status":"in_progress","content":[],"role":"assistant"}})") +
            event_line(
                R"({"type":"response.content_part.added","sequence_number":17,"item_id":"msg_1","output_index":3,"content_index":0,"part":{"type":"output_text","annotations":[],"text":""}})") +
            event_line(
                R"({"type":"response.output_text.delta","sequence_number":18,"item_id":"msg_1","output_index":3,"content_index":0,"delta":"Checking"})") +
            event_line(
                R"({"type":"response.output_text.delta","sequence_number":19,"item_id":"msg_1","output_index":3,"content_index":0,"delta":"\u2026"})") +
            event_line(
                R"({"type":"response.incomplete","sequence_number":20,"response":{"id":"resp_o3","object":"response","created_at":1755000100,"status":"incomplete","error":null,"incomplete_details":{"reason":"max_output_tokens"},"model":"o3-2025-04-16","output":[],"parallel_tool_calls":true,"tools":[],"usage":{"input_tokens":81,"input_tokens_details":{"cached_tokens":0},"output_tokens":64,"output_tokens_details":{"reasoning_tokens":48},"total_tokens":145}}})");

// The event that ends a reply, with the response as it stands then.
const std::string kCompleted = event_line(
    R"({"type":"response.completed","sequence_number":99,"response":{"id":"resp_1","object":"response","created_at":1755000100,"status":"completed","model":"o3-2025-04-16","output":[],"parallel_tool_calls":true,"tools":[]}})");

TEST(ResponsesDispatch, AReasoningModelsReplyWithToolCallsStreamsItsText) {
  for (std::size_t size : {2, 13, 251}) {
    OpenAIFixture fixture;
    fixture.server.reply("/v1/responses", test::streamed(test::split(kReasoningTranscript, size)));
    // The reasoning summary, the tool listing and the function call must not leak into the answer;
    // they contain text and deltas of their own, but under other event types. The items left are
    // the id, the empty text of the content part and its two deltas.
    auto items = test::run_task(ask(fixture.provider, asking("o3", {user("Weather in Oslo?")})));
    // The result is a success even though the reply stopped early, because the stream had already
    // begun; the reason arrives as the last item.
    ASSERT_TRUE(items) << items.error().message();
    // The text that came, then why it stopped.
    EXPECT_EQ(*items, (std::vector<std::string>{"id:resp_o3", "text:", "text:Checking", "text:\xe2\x80\xa6",
                                                "error:The response is incomplete (max_output_tokens)"}))
        << "chunks of " << size;
  }
}

// Every way a reply may end, as the user sees it: the text that came, then the reply's error when it
// failed, stopped early, was cut short or was no event stream at all.
TEST(ResponsesDispatch, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  // A shared first delta for the cases below. Its "Hel" must survive whatever follows, which shows
  // that a late failure does not discard text already delivered.
  const std::string text = event_line(
      R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"Hel","sequence_number":1})");
  // Pairs each raw reply with the items it must give. An error event is understood both flat and
  // with a nested "error" record. A "[DONE]" line does not count as a proper end, so that reply is
  // reported as unfinished. A refusal is shown as ordinary text, and an empty data line is
  // ignored. A body that is no event stream gives the service's message when it is an error record
  // in JSON, and otherwise a general error with the status.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", kTranscript, kTranscriptItems},
      {"error event, flat",
       text +
           event_line(
               R"({"type":"error","code":"server_error","message":"The server had an error.","param":null,"sequence_number":2})"),
       {"text:Hel", "error:The server had an error."}},
      {"error event, nested (rate limit)",
       text + event_line(R"({"type":"error","sequence_number":2,"error":{"type":"tokens","code":"rate_limit_exceeded",)"
                         R"("message":"Rate limit reached for o3 on tokens per min (TPM).","param":null}})"),
       {"text:Hel", "error:Rate limit reached for o3 on tokens per min (TPM)."}},
      {"error event, nested (credits)",
       event_line(
           R"({"type":"error","sequence_number":1,"error":{"type":"insufficient_quota","code":"insufficient_quota",)"
           R"("message":"You exceeded your current quota, please check your plan and billing details.","param":null}})"),
       {"error:You exceeded your current quota, please check your plan and billing details."}},
      {"incomplete",
       text + event_line(
                  R"({"type":"response.incomplete","sequence_number":2,"response":{"id":"resp_1","object":"response",)"
                  R"("created_at":1755000100,"status":"incomplete","incomplete_details":{"reason":"content_filter"},)"
                  R"("model":"o3","output":[],"parallel_tool_calls":true,"tools":[]}})"),
       {"text:Hel", "error:The response is incomplete (content_filter)"}},
      {"no closing event",
       text + "data: [DONE]\n\n",
       {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {"refusal",
       event_line(R"({"type":"response.content_part.added","item_id":"msg_2","output_index":0,"content_index":0,)"
                  R"("part":{"type":"refusal","refusal":""},"sequence_number":1})") +
           event_line(R"({"type":"response.refusal.delta","item_id":"msg_2","output_index":0,"content_index":0,)"
                      R"("delta":"I can't help with that.","sequence_number":2})") +
           kCompleted,
       {"text:", "text:I can't help with that."}},
      {"bare data lines", "data:\n\n" + text + kCompleted, {"text:Hel"}},
      {"JSON body",
       R"({"error":{"message":"The model `o3` does not exist or you do not have access to it."}})",
       {"error:The model `o3` does not exist or you do not have access to it."}},
      {"HTML page", "<html>Bad gateway</html>", {"error:Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized line",
       text + test::oversized_line("data: "),
       {"text:Hel", "error:Unexpected error: a line of the reply is longer than 64 MiB"}},
  };
  // Passing describe makes the results comparable with the strings in the table, which are written
  // in the form it produces.
  test::expect_reply_items(ProviderKind::OpenAI, "sk-test", "/v1/responses", asking("o3", {user("x")}), shapes,
                           describe);
}

TEST(ResponsesDispatch, ItemsArriveWhileTheServiceIsStillSending) {
  OpenAIFixture fixture;
  // Shared between the scripted reply, which holds back its second part until the gate opens, and
  // the test, which decides when that happens.
  auto gate = std::make_shared<test::Gate>();
  fixture.server.reply(
      "/v1/responses",
      Reply::stream(
          {{event_line(
               R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"first","sequence_number":1})")},
           {event_line(
                R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"second","sequence_number":2})") +
                kCompleted,
            gate}}));
  // Reads item by item instead of through ask, which loops to the end of the stream and would wait
  // for the second part before the test could open the gate.
  auto stream = test::run_task(language_model::request_language_model(fixture.provider, asking("o3", {user("x")})));
  ASSERT_TRUE(stream) << stream.error().message();
  auto first = test::run_task(stream->next());
  ASSERT_TRUE(first);
  EXPECT_EQ(describe(*first), "text:first");
  // The gate is still closed once the first item is in hand, so that item cannot have depended on
  // the second part. A reader that gathered the whole reply first would never get this far.
  EXPECT_FALSE(gate->is_open()) << "the first item came before the rest was sent";
  // Must come before the next read, which has nothing to deliver until the second part is sent.
  gate->open();
  auto second = test::run_task(stream->next());
  ASSERT_TRUE(second);
  EXPECT_EQ(describe(*second), "text:second");
  // The closing event that came with the second delta gives no item of its own, so the next read
  // reports the end.
  EXPECT_FALSE(test::run_task(stream->next()));
}

TEST(ResponsesDispatch, FailuresBeforeTheStream) {
  {
    // The model is valid here, so the record is built and the missing key is what stops the
    // exchange. The empty request list proves that it stopped before the post.
    OpenAIFixture fixture(std::nullopt);
    auto items = test::run_task(ask(fixture.provider, asking("o3", {user("x")})));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().message(), "Provide your OpenAI API key in settings to continue");
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  {
    // A key is present, so the model id alone is at fault. The check uses chain() to see both the
    // context and its cause, where message() is enough for the other failures.
    OpenAIFixture fixture;
    auto items = test::run_task(ask(fixture.provider, asking("gpt-4o-latest", {user("x")})));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().chain(), "api request should be valid: model id should be valid");
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  // An error record gives its own message to the user, whatever the status. The HTML page has no
  // such record, so the status line "502 Bad Gateway" stands in for it.
  const Case cases[] = {
      {401,
       R"({"error":{"message":"Incorrect API key provided: sk-test.","type":"invalid_request_error","param":null,"code":"invalid_api_key"}})",
       "Incorrect API key provided: sk-test."},
      {429, R"({"error":{"message":"Rate limit reached","type":"requests","param":null,"code":"rate_limit_exceeded"}})",
       "Rate limit reached"},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
  };
  for (const auto& c : cases) {
    OpenAIFixture fixture("sk-test", "/");  // a base ending in "/" gives no "//"
    // Five-byte chunks make sure that the error body is gathered in full before it is parsed.
    fixture.server.reply("/v1/responses", test::streamed(test::split(c.body, 5), c.status));
    auto items = test::run_task(ask(fixture.provider, asking("o3", {user("x")})));
    ASSERT_FALSE(items) << c.status;
    EXPECT_EQ(items.error().message(), c.message);
    // None of these failures may lead to a second post. The conversation has no earlier reply, so
    // the record has no previous_response_id and retry_whole stays false.
    ASSERT_EQ(fixture.server.requests().size(), 1u);
    EXPECT_EQ(fixture.server.requests()[0].target, "/v1/responses");
  }
}

TEST(ResponsesDispatch, AnUnknownPreviousResponseSendsTheWholeConversationOnce) {
  OpenAIFixture fixture;
  // Answers by what the body contains and not by how many requests came before. If the second
  // request were still chained, it would get the same 400 and ask would fail, so success below
  // means that the id was really dropped.
  fixture.server.handle("/v1/responses", [](const test::RecordedRequest& request) {
    if (request.body.find("previous_response_id") != std::string::npos)
      return Reply::text(
          R"({"error":{"message":"Previous response with id 'resp_hf' not found.","type":"invalid_request_error","param":"previous_response_id","code":"previous_response_not_found"}})",
          400);
    return Reply::text(
        event_line(
            R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"ok","sequence_number":1})") +
        kCompleted);
  });
  auto items = test::run_task(ask(fixture.provider, asking("o3", {user("a"), reply("b", "resp_hf"), user("c")})));
  ASSERT_TRUE(items) << items.error().message();
  // The rejected first exchange leaves no error item or other trace in what the user sees.
  EXPECT_EQ(*items, std::vector<std::string>{"text:ok"});
  auto received = fixture.server.requests();
  ASSERT_EQ(received.size(), 2u);
  // Compares the second request with the builder's own output for History::Whole, so all three
  // messages are there, including the reply whose id was refused.
  EXPECT_EQ(received[1].body, body_of(asking("o3", {user("a"), reply("b", "resp_hf"), user("c")}), History::Whole));

  // Any other client error is the error of the request, and nothing is sent again.
  OpenAIFixture other;
  // This request is chained too, so the id alone does not cause a retry. The error names "input"
  // as its parameter and has a null code; neither matches what is_unknown_previous_response looks
  // for.
  other.server.reply("/v1/responses",
                     Reply::text(R"({"error":{"message":"Invalid 'input'","param":"input","code":null}})", 400));
  auto failed = test::run_task(ask(other.provider, asking("o3", {user("a"), reply("b", "resp_1"), user("c")})));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "Invalid 'input'");
  EXPECT_EQ(other.server.requests().size(), 1u);
}

TEST(ResponsesDispatch, ACutConnectionEndsTheStreamWithAnErrorItem) {
  OpenAIFixture fixture;
  // The second event breaks off inside its JSON and has no closing blank line before the
  // connection is cut. The half event must not be delivered or reported as bad JSON text of its
  // own; one error item stands for the whole failure.
  fixture.server.reply(
      "/v1/responses",
      test::streamed(
          {{event_line(
                R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"par","sequence_number":1})") +
            "data: {\"type\":\"response.output_te"}})
          .cut());
  auto items = test::run_task(ask(fixture.provider, asking("o3", {user("x")})));
  // The status and the first event arrived in order, so ask succeeds and the cut appears inside
  // the stream.
  ASSERT_TRUE(items) << items.error().message();
  // Stops the test here on a wrong count, since the two lines below index into the list.
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0], "text:par");
  // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
  // rest of the message is left open and is printed if the check fails.
  EXPECT_EQ((*items)[1].rfind("error:Unexpected error", 0), 0u) << (*items)[1];
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api
