/*
 * Checks the video operations against loopback servers, so that requests cross a real HTTP
 * exchange and can be compared byte for byte. Most tests set up a Fake of one provider kind,
 * register replies by path, run the operation to its end with run_task, and then compare both the
 * result and the requests the server received. The number of requests matters as much as their
 * content, since it shows that refused requests send nothing and that failures are not repeated.
 * Waiting is tested with a sleep that records its durations, and the Kling AI tests also call that
 * provider's credential functions directly.
 */
#include "ai/video_model/video_model.h"

#include <gtest/gtest.h>

#include "vara/text/utf8.h"

#include <atomic>

#include "ai/provider/kling_ai/video_model/token.h"
#include "ai/provider/kling_ai/video_model/video_model.h"
#include "ai/test_support/media_fake.h"
#include "ai/test_support/run_task.h"

namespace ai::video_model {
namespace {

using media::test::Fake;
using provider::ProviderKind;
using test::header;
using test::LoopbackServer;
using test::RecordedRequest;
using test::Reply;
using test::run_task;
using xcontent::Part;

// Leaves duration and aspect ratio unset; tests that need them assign them afterwards.
VideoModelRequest video_request(std::string_view model, xcontent::Content content) {
  return VideoModelRequest{SharedString(model), std::move(content), std::nullopt, std::nullopt};
}

// A content part that refers to a file by its URL, the kind that xAI and Replicate take as a
// reference image.
Part remote(std::string_view url) { return Part{Part::RemoteFile{SharedString(url)}}; }

// Each case runs both a create and a poll, because the two check the provider kind and the key
// separately and word the refusal differently.
TEST(VideoDispatch, ProvidersWithoutVideoAndMissingKeysFailBeforeSending) {
  struct Case {
    ProviderKind kind;
    std::optional<std::string> key;
    std::string request_message;
    std::string poll_message;
  };
  // Anthropic and Stability are given a key, so only the missing video support can make them fail.
  // The last two cases hold a key without a colon: of "abcdefgh" the first five characters are
  // shown, while "abcde" is shown as dots alone, since five characters would be the whole key.
  const Case cases[] = {
      {ProviderKind::Anthropic, "k", "Anthropic does not support video request",
       "Anthropic does not support check video generation"},
      {ProviderKind::Stability, "k", "Stability does not support video request",
       "Stability does not support check video generation"},
      {ProviderKind::OpenAI, std::nullopt, "Provide your OpenAI API key in settings to continue",
       "Provide your OpenAI API key in settings to continue"},
      {ProviderKind::XAI, std::nullopt, "provide your xAI API key in the settings to continue",
       "provide your xAI API key in the settings to continue"},
      {ProviderKind::Replicate, std::nullopt, "provide your Replicate API token in the settings to continue",
       "provide your Replicate API token in the settings to continue"},
      {ProviderKind::KlingAI, std::nullopt, "Provide your Kling AI API key in settings to continue",
       "Provide your Kling AI API key in settings to continue"},
      {ProviderKind::KlingAI, "abcdefgh",
       "Kling AI credentials must be in `access_key:secret_key` format. Got: abcde...",
       "Kling AI credentials must be in `access_key:secret_key` format. Got: abcde..."},
      {ProviderKind::KlingAI, "abcde", "Kling AI credentials must be in `access_key:secret_key` format. Got: ...",
       "Kling AI credentials must be in `access_key:secret_key` format. Got: ..."},
  };
  for (const auto& c : cases) {
    Fake fake(c.kind, c.key);
    // The model id is one that OpenAI accepts, so the missing key is the only reason left for its
    // refusal.
    auto created = run_task(request_video_model(fake.provider, video_request("sora-2", xcontent::Content::text("p"))));
    ASSERT_FALSE(created) << c.request_message;
    EXPECT_EQ(created.error().message(), c.request_message);
    auto polled = run_task(poll_video_model_status(fake.provider, "text2video/1"));
    ASSERT_FALSE(polled) << c.poll_message;
    EXPECT_EQ(polled.error().message(), c.poll_message);
    // Checked after both calls, so it covers the poll as well as the create.
    EXPECT_TRUE(fake.sent().empty()) << c.request_message;
  }
}

// The same request is sent twice with different options. The length "8" and size "1792x1024" reach
// the body as "seconds" and "size"; the length "5" and size "16:9" are dropped without failing the
// request.
TEST(VideoDispatch, OpenAICreatesKnownModelsOnlyWithTheAcceptedLengthAndSize) {
  Fake fake(ProviderKind::OpenAI, "sk");
  fake.reply("/v1/videos", Reply::text(R"({"id":"video_1","status":"in_progress"})"));
  auto request = video_request("sora-2-pro-2025-10-06",
                               xcontent::Content::parts({Part::text("a"), remote("https://i/1"), Part::text("b")}));
  request.duration = "8";
  request.aspect_ratio = "1792x1024";
  auto created = run_task(request_video_model(fake.provider, request));
  ASSERT_TRUE(created) << created.error().message();
  // The reply says "in_progress", but a new OpenAI job is answered as awaiting regardless, with no
  // URL yet.
  EXPECT_EQ(*created, (VideoModelResponse{SharedString("video_1"), SharedString(), AsyncStatus::awaiting()}));
  request.model_id = SharedString("sora-2");
  request.duration = "5";
  request.aspect_ratio = "16:9";
  ASSERT_TRUE(run_task(request_video_model(fake.provider, request)));

  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "POST");
  // The server sees "/api" before the path given to fake.reply; the same prefix returns in the
  // other target checks.
  EXPECT_EQ(sent[0].target, "/api/v1/videos");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer sk");
  // Comparing the whole list also proves that the header was sent only once.
  EXPECT_EQ(sent[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
  // The text parts "a" and "b" are joined by a blank line, and the remote file between them leaves
  // no trace in the prompt or the body.
  EXPECT_EQ(sent[0].body, R"({"prompt":"a\n\nb","model":"sora-2-pro-2025-10-06","seconds":"8","size":"1792x1024"})");
  EXPECT_EQ(sent[1].body, R"({"prompt":"a\n\nb","model":"sora-2"})");

  // A model the user did not choose is never sent in its place.
  auto unknown = run_task(request_video_model(fake.provider, video_request("sora-3", xcontent::Content::text("p"))));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().message(), "model id should be valid");
  // The count is still two, so the unknown model was refused before anything was sent.
  EXPECT_EQ(fake.sent().size(), 2u);
}

// Covers replies that arrive intact but give no job: an id that is missing, has the wrong type or
// stands under another name, an error status, and a body that is not JSON.
TEST(VideoDispatch, CreateRepliesWithoutAJobIdOrWithAnErrorStatusFail) {
  struct Case {
    ProviderKind kind;
    int status;
    std::string body;
    std::string message;
  };
  // The number 7 is not converted to an id, and xAI's "id" does not stand in for "request_id". The
  // 400 case also holds an id, which shows that the status is judged first. Each provider's error
  // message comes from its own member, "error.message" or "detail".
  const Case cases[] = {
      {ProviderKind::OpenAI, 200, R"({"status":"queued"})", "no id returned from OpenAI video generation API"},
      {ProviderKind::OpenAI, 200, R"({"id":7})", "no id returned from OpenAI video generation API"},
      {ProviderKind::XAI, 200, R"({"id":"x"})", "no request_id returned from xAI video generation API"},
      {ProviderKind::Replicate, 200, R"({"status":"starting"})", "no id returned from Replicate video generation API"},
      {ProviderKind::OpenAI, 400, R"({"error":{"message":"prompt rejected"},"id":"v"})", "prompt rejected"},
      {ProviderKind::XAI, 429, R"({"error":{"message":"rate limited"}})", "rate limited"},
      {ProviderKind::Replicate, 402, R"({"detail":"insufficient credit"})", "insufficient credit"},
      {ProviderKind::XAI, 200, "not json", "expected"},
  };
  for (const auto& c : cases) {
    Fake fake(c.kind, "key");
    // Replicate gets the path with the model in it because "sora-2" has no colon and so names no
    // version.
    const char* path = c.kind == ProviderKind::OpenAI ? "/v1/videos"
                       : c.kind == ProviderKind::XAI  ? "/v1/videos/generations"
                                                      : "/models/sora-2/predictions";
    fake.reply(path, Reply::text(c.body, c.status));
    auto created = run_task(request_video_model(fake.provider, video_request("sora-2", xcontent::Content::text("p"))));
    ASSERT_FALSE(created) << c.body;
    // A substring search, because the JSON parser's message says more than the word expected here.
    EXPECT_NE(created.error().message().find(c.message), std::string::npos) << created.error().message();
    // One request per case: an error reply, even a 429, is not retried.
    EXPECT_EQ(fake.sent().size(), 1u) << c.body;
  }
}

// The content holds two remote files, and only the first may appear in the body. The cases below
// then cover the states a Replicate create reply may already report.
TEST(VideoDispatch, XAIAndReplicateSendTheFirstRemoteFileAsTheReferenceImage) {
  Fake x_ai(ProviderKind::XAI, "xk");
  x_ai.reply("/v1/videos/generations", Reply::text(R"({"request_id":"req-1"})"));
  auto content = xcontent::Content::parts({Part::text("a"), remote("https://i/1"), remote("https://i/2")});
  auto request = video_request("grok-imagine-video", content);
  request.duration = "6";
  auto created = run_task(request_video_model(x_ai.provider, request));
  ASSERT_TRUE(created) << created.error().message();
  EXPECT_EQ(created->id, SharedString("req-1"));
  ASSERT_TRUE(
      run_task(request_video_model(x_ai.provider, video_request("grok-imagine-video", xcontent::Content::text("t")))));
  auto x_sent = x_ai.sent();
  ASSERT_EQ(x_sent.size(), 2u);
  EXPECT_EQ(x_sent[0].target, "/api/v1/videos/generations");
  EXPECT_EQ(header(x_sent[0], "Authorization"), "Bearer xk");
  // The second file is absent, and so is the aspect ratio, which was never set.
  EXPECT_EQ(x_sent[0].body,
            R"({"model":"grok-imagine-video","prompt":"a","duration":"6","image":{"url":"https://i/1"}})");
  // With text alone, neither an image nor any other optional member is sent, not even as null.
  EXPECT_EQ(x_sent[1].body, R"({"model":"grok-imagine-video","prompt":"t"})");

  struct Case {
    std::string status_member;
    AsyncStatus status;
  };
  // A canceled prediction gets the general message because the create reply's error text is not
  // used, and a reply without a status counts as awaiting.
  const Case cases[] = {
      {R"(,"status":"succeeded")", AsyncStatus::succeeded()},
      {R"(,"status":"canceled")", AsyncStatus::errored("Video request error")},
      {"", AsyncStatus::awaiting()},
  };
  for (const auto& c : cases) {
    Fake replicate(ProviderKind::Replicate, "rk");
    // The body is put together around the case: "pred" followed by ,"status":"succeeded" and the
    // closing brace. The empty case gives {"id":"pred"}. Status 201 shows that success is not
    // limited to 200.
    replicate.reply("/predictions", Reply::text(R"({"id":"pred")" + c.status_member + "}", 201));
    // The id has two colons. The split is at the first, so the version sent below is "v1:extra"
    // and the model name appears in neither the path nor the body.
    request = video_request("owner/model:v1:extra", content);
    request.aspect_ratio = "16:9";
    auto prediction = run_task(request_video_model(replicate.provider, request));
    ASSERT_TRUE(prediction) << prediction.error().message();
    EXPECT_EQ(prediction->async_status, c.status) << c.status_member;
    auto sent = replicate.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/api/predictions");
    EXPECT_EQ(header(sent[0], "Authorization"), "Bearer rk");
    EXPECT_EQ(header(sent[0], "Prefer"), "<none>");
    EXPECT_EQ(sent[0].body,
              R"({"input":{"prompt":"a","aspect_ratio":"16:9","image":"https://i/1"},"version":"v1:extra"})");
  }
  // Without a colon the model moves into the path and the body has no version.
  Fake latest(ProviderKind::Replicate, "rk");
  latest.reply("/models/owner/model/predictions", Reply::text(R"({"id":"p"})", 201));
  ASSERT_TRUE(
      run_task(request_video_model(latest.provider, video_request("owner/model", xcontent::Content::text("t")))));
  ASSERT_EQ(latest.sent().size(), 1u);
  EXPECT_EQ(latest.sent()[0].body, R"({"input":{"prompt":"t"}})");
}

// One poll per case, each with its own server. The bodies carry no job id, so the id in the result
// has to be the one the poll was asked for.
TEST(VideoPoll, ProviderStatesMapToJobStates) {
  struct Case {
    ProviderKind kind;
    std::string body;
    AsyncStatus status;
    std::string video_url;
  };
  // Each case starts its own server, whose address is not known when the table is written. This
  // marker stands for the URL and is replaced once the server runs.
  const std::string content_url = "<content>";  // the OpenAI job's content URL on the test's server
  // Among the cases, an empty message gives way to the default text, "Completed" with a capital is
  // not the final state, a numeric status counts as missing, and a list as Replicate's output
  // yields no URL. The OpenAI URL is expected in every state, because it is built from the id and
  // not read from the reply.
  const Case cases[] = {
      {ProviderKind::OpenAI, R"({"status":"failed","error":{"message":"moderation"}})",
       AsyncStatus::errored("moderation"), content_url},
      {ProviderKind::OpenAI, R"({"status":"failed","error":{"message":""}})",
       AsyncStatus::errored("Video request error"), content_url},
      {ProviderKind::OpenAI, R"({"status":"Completed"})", AsyncStatus::awaiting(), content_url},
      {ProviderKind::OpenAI, R"({"status":"completed"})", AsyncStatus::succeeded(), content_url},
      {ProviderKind::OpenAI, R"({})", AsyncStatus::awaiting(), content_url},
      {ProviderKind::XAI, R"({"status":"expired"})", AsyncStatus::errored("Unexpected error"), ""},
      {ProviderKind::XAI, R"({"status":"done","video":{"url":"https://x/v.mp4"}})", AsyncStatus::succeeded(),
       "https://x/v.mp4"},
      {ProviderKind::XAI, R"({"status":"done"})", AsyncStatus::succeeded(), ""},
      {ProviderKind::XAI, R"({"status":5})", AsyncStatus::awaiting(), ""},
      {ProviderKind::Replicate, R"({"status":"succeeded","output":["https://r/1"]})", AsyncStatus::succeeded(), ""},
      {ProviderKind::Replicate, R"({"status":"succeeded","output":"https://r/v.mp4"})", AsyncStatus::succeeded(),
       "https://r/v.mp4"},
      {ProviderKind::Replicate, R"({"status":"canceled","error":""})", AsyncStatus::errored("Video request error"), ""},
      {ProviderKind::Replicate, R"({"status":"failed","error":"out of memory"})", AsyncStatus::errored("out of memory"),
       ""},
      {ProviderKind::Replicate, R"({"output":null})", AsyncStatus::awaiting(), ""},
  };
  for (const auto& c : cases) {
    Fake fake(c.kind, "key");
    const std::string path = c.kind == ProviderKind::Replicate ? "/predictions/job-1" : "/v1/videos/job-1";
    fake.reply(path, Reply::text(c.body));
    auto polled = run_task(poll_video_model_status(fake.provider, "job-1"));
    ASSERT_TRUE(polled) << polled.error().message();
    // Only the OpenAI cases hold the marker; the other URLs are compared as written.
    std::string video_url = c.video_url == content_url ? fake.url("/v1/videos/job-1/content") : c.video_url;
    EXPECT_EQ(*polled, (VideoModelResponse{SharedString("job-1"), SharedString(video_url), c.status})) << c.body;
    auto sent = fake.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].target, "/api" + path);
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[0].headers.get_all("Authorization"), std::vector<std::string_view>{"Bearer key"});
  }
  // An HTTP error is a failed poll, unlike the failed jobs above, which are successful polls with
  // an Errored state.
  Fake failing(ProviderKind::XAI, "key");
  failing.reply("/v1/videos/job-1", Reply::text(R"({"error":{"message":"no such job"}})", 404));
  auto missing = run_task(poll_video_model_status(failing.provider, "job-1"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "no such job");
}

// Both places where a path is joined to the base URL are covered: the targets the server receives
// and the content URL that the poll answers.
TEST(VideoDispatch, ABaseUrlEndingInASlashGetsNoSecondOne) {
  Fake fake(ProviderKind::OpenAI, "k");
  // Replaces the URL that the Fake set up with the same one ending in a slash.
  fake.provider.set_api_url(SharedString(fake.url("/")));
  fake.reply("/v1/videos", Reply::text(R"({"id":"job-1"})"));
  fake.reply("/v1/videos/job-1", Reply::text(R"({"status":"completed"})"));
  ASSERT_TRUE(run_task(request_video_model(fake.provider, video_request("sora-2", xcontent::Content::text("p")))));
  auto polled = run_task(poll_video_model_status(fake.provider, "job-1"));
  ASSERT_TRUE(polled) << polled.error().message();
  // Expected to equal the URL built from the base without the slash, so no double slash may get
  // into it.
  EXPECT_EQ(polled->video_url, SharedString(fake.url("/v1/videos/job-1/content")));
  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "/api/v1/videos");
  EXPECT_EQ(sent[1].target, "/api/v1/videos/job-1");
}

// Three OpenAI replies are fetched first, one whole, one 404 and one cut off, and then two from a
// separate server that stands for a storage host.
TEST(VideoFetch, ErrorRepliesAreErrorsAndOnlyOpenAISendsItsKey) {
  Fake open_ai(ProviderKind::OpenAI, "sk");
  // The body is sent in two chunks to show that the reader joins them: "MP4" and "DATA" are read
  // as "MP4DATA".
  open_ai.reply("/v1/videos/v/content", Reply::stream({{"MP4"}, {"DATA"}}).with_header("Content-Type", "video/mp4"));
  open_ai.reply("/v1/videos/gone/content", Reply::text(R"({"error":{"message":"Video not found"}})", 404));
  open_ai.reply("/v1/videos/cut/content", Reply::stream({{"MP4"}}).cut());
  auto body = run_task(fetch_video_content(open_ai.provider, open_ai.url("/v1/videos/v/content")));
  ASSERT_TRUE(body) << body.error().message();
  auto bytes = run_task(http_client::read_to_string(*body));
  ASSERT_TRUE(bytes) << bytes.error().message();
  EXPECT_EQ(*bytes, "MP4DATA");
  ASSERT_EQ(open_ai.sent().size(), 1u);
  EXPECT_EQ(open_ai.sent()[0].method, "GET");
  EXPECT_EQ(header(open_ai.sent()[0], "Authorization"), "Bearer sk");

  auto gone = run_task(fetch_video_content(open_ai.provider, open_ai.url("/v1/videos/gone/content")));
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().message(), "Video not found");

  // The fetch ends once the status and headers are there, so a connection lost later cannot fail
  // it. The error shows up when the body is read, and callers must check that read too.
  auto cut = run_task(fetch_video_content(open_ai.provider, open_ai.url("/v1/videos/cut/content")));
  ASSERT_TRUE(cut) << "the head arrived whole";
  EXPECT_FALSE(run_task(http_client::read_to_string(*cut))) << "a cut download is never a whole video";

  // A video on another host: the xAI job's URL, fetched without the key.
  LoopbackServer storage;
  storage.reply("/v.mp4", Reply::text("MP4"));
  storage.reply("/denied.mp4", Reply::text("<Error>AccessDenied</Error>", 403));
  Fake x_ai(ProviderKind::XAI, "xk");
  auto x_body = run_task(fetch_video_content(x_ai.provider, storage.url("/v.mp4")));
  ASSERT_TRUE(x_body) << x_body.error().message();
  EXPECT_EQ(run_task(http_client::read_to_string(*x_body)), "MP4");
  auto denied = run_task(fetch_video_content(x_ai.provider, storage.url("/denied.mp4")));
  ASSERT_FALSE(denied);
  // The body is not the JSON error record, so the message falls back to the status line.
  EXPECT_EQ(denied.error().message(), "403 Forbidden");
  // Covers the refused request as well as the successful one. The count after it matters too,
  // since the loop would pass without checking anything if no request had been recorded.
  for (const auto& received : storage.requests()) EXPECT_EQ(header(received, "Authorization"), "<none>");
  EXPECT_EQ(storage.requests().size(), 2u);
}

// The second chunk is held back by a gate that the test itself opens. If the fetch collected the
// whole body first, it would wait for a gate that nobody opens, and run_task would stop the test
// after its 30 seconds.
TEST(VideoFetch, TheVideoStreamsWhileTheServerIsStillSending) {
  Fake open_ai(ProviderKind::OpenAI, "sk");
  auto gate = std::make_shared<test::Gate>();
  open_ai.reply("/v1/videos/v/content", Reply::stream({{"MP4-head"}, {"MP4-rest", gate}}));
  auto body = run_task(fetch_video_content(open_ai.provider, open_ai.url("/v1/videos/v/content")));
  ASSERT_TRUE(body) << body.error().message();
  std::string head;
  // Reads up to the 8 bytes of "MP4-head", in a loop because the network may deliver them in
  // smaller pieces than the server sent.
  while (head.size() < 8) {
    auto chunk = run_task(body->next_chunk());
    // Two conditions: the read did not fail, and it returned a chunk rather than the end of the
    // body.
    ASSERT_TRUE(chunk && *chunk) << "the body ended or failed after " << head;
    head += **chunk;
  }
  EXPECT_EQ(head, "MP4-head");
  EXPECT_FALSE(gate->is_open()) << "the first bytes came before the rest was sent";
  gate->open();
  // Only what has not been read yet comes back, so the head is not repeated.
  EXPECT_EQ(run_task(http_client::read_to_string(*body)), "MP4-rest");
}

// The key goes to OpenAI's endpoint, which answers with a redirect to another server. The client
// has to follow it, but must not take the Authorization header along.
TEST(VideoFetch, ARedirectToTheStorageHostDropsTheKey) {
  LoopbackServer storage;
  storage.reply("/signed/v.mp4", Reply::text("MP4DATA"));
  Fake open_ai(ProviderKind::OpenAI, "sk");
  // Registered on the server directly, so the path is written with the "/api" prefix that
  // fake.reply otherwise adds.
  open_ai.server.redirect("/api/v1/videos/v/content", 302, storage.url("/signed/v.mp4"));
  auto body = run_task(fetch_video_content(open_ai.provider, open_ai.url("/v1/videos/v/content")));
  ASSERT_TRUE(body) << body.error().message();
  EXPECT_EQ(run_task(http_client::read_to_string(*body)), "MP4DATA");
  EXPECT_EQ(header(open_ai.sent().at(0), "Authorization"), "Bearer sk");
  ASSERT_EQ(storage.requests().size(), 1u);
  EXPECT_EQ(header(storage.requests()[0], "Authorization"), "<none>");
}

// The cases cover each way a wait can end: a URL, success without a URL, a failed job and running
// out of attempts. The number of polls and the recorded waits are checked for each.
TEST(VideoJob, PollsEveryFiveSecondsUntilTheJobEnds) {
  struct Case {
    std::vector<std::string> replies;  // poll replies of an xAI job; the last repeats
    std::string outcome;               // the video URL, or "error: " + message
    std::size_t polls;
  };
  // In the last case the single "pending" reply repeats until all attempts are used up, which
  // would take 600 seconds with a real sleep.
  const Case cases[] = {
      {{R"({"status":"pending"})", R"({"status":"pending"})", R"({"status":"done","video":{"url":"https://x/v"}})"},
       "https://x/v",
       3},
      {{R"({"status":"done"})"}, "error: Empty video_url, video_task_id=job", 1},
      {{R"({"status":"pending"})", R"({"status":"failed","error":{"message":"unsafe prompt"}})"},
       "error: unsafe prompt",
       2},
      {{R"({"status":"pending"})"}, "error: Request video timed out, video_task_id=job", kMaxPollAttempts},
  };
  for (const auto& c : cases) {
    // Atomic because the server calls the handler on a thread of its own. It is declared before
    // the Fake so that it outlives the server that uses it.
    std::atomic<std::size_t> next = 0;
    Fake fake(ProviderKind::XAI, "xk");
    fake.server.handle("/api/v1/videos/job", [&](const RecordedRequest&) {
      // The index stops at the last reply: with two replies the polls get 0, 1, 1 and so on.
      return Reply::text(c.replies[std::min(next++, c.replies.size() - 1)]);
    });
    auto done = run_task(wait_for_video(fake.provider, SharedString("job"), fake.sleep()));
    // Folds both outcomes into one string, so that the table can state a URL or an error in a
    // single column.
    EXPECT_EQ(done ? done->video_url.str() : "error: " + done.error().message(), c.outcome);
    EXPECT_EQ(fake.sent().size(), c.polls) << c.outcome;
    // There are as many waits as polls, since each attempt waits first, the very first one
    // included; no wait follows the final poll.
    EXPECT_EQ(fake.sleeps, std::vector<std::chrono::milliseconds>(c.polls, kPollInterval)) << c.outcome;
  }
}

// The credential is split at the first colon, so a secret may itself contain colons: "AK:sec:ret"
// gives "AK" and "sec:ret". The time is an argument of sign_token, which makes the token
// reproducible and lets it be compared in full.
TEST(KlingVideo, TokensAreSignedFromTheSplitCredential) {
  auto credentials = provider::kling_ai::split_credentials("AK:sec:ret");
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->access_key, "AK");
  EXPECT_EQ(credentials->secret_key, "sec:ret");
  // Signed independently with a standard HMAC-SHA256 over the same header and payload.
  EXPECT_EQ(provider::kling_ai::sign_token(*credentials, 1700000000),
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJBSyIsImV4cCI6MTcwMDAwMTgwMCwibmJmIjoxNjk5OTk5OTk1fQ."
            "5hYZTbdkAMYiDcAJfP-XGT8xSioU4GUsToaW4l1rAHQ");
}

// The preview is cut by characters and never shows a whole key. Cutting by bytes could split a
// character and put invalid UTF-8 into the message.
TEST(KlingVideo, AKeyWithoutColonIsPreviewedByItsFirstFiveCharacters) {
  struct Case {
    std::string key;
    std::string shown;
  };
  // In the first case five characters take seven bytes. The second key is exactly five characters
  // long, so it is hidden completely. In the last one each of the three stray bytes counts as a
  // character of its own, and together with "ab" they fill the five places, so "xyz" is not shown.
  const Case cases[] = {
      {"\xC3\xA9l\xC3\xA9phant", "\xC3\xA9l\xC3\xA9ph..."},  // characters, not bytes
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "..."},   // five characters of ten bytes
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC..."},
      {"ab\xFF\xE2\x82xyz", "ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD..."},  // stray bytes become U+FFFD
  };
  for (const auto& [key, shown] : cases) {
    auto credentials = provider::kling_ai::split_credentials(key);
    ASSERT_FALSE(credentials);
    EXPECT_EQ(credentials.error().message(),
              "Kling AI credentials must be in `access_key:secret_key` format. Got: " + shown);
    EXPECT_TRUE(vara::is_valid_utf8(credentials.error().message()));
  }
}

// The model id decides both the path and the name that is sent. After the table, two special
// inputs follow: content without text, and a model that is refused.
TEST(KlingVideo, ModelIdsChooseTheEndpointAndTheSentName) {
  struct Case {
    std::string model_id;
    std::string path;
    std::string body;
  };
  // The ending picks the endpoint and is removed from the name: "-i2v" leads to image2video, while
  // "-t2v" or no ending leads to text2video. Dots become dashes, as in "kling-v2-1-master", but
  // "v3.0" is sent as "v3".
  const Case cases[] = {
      {"kling-v2.1-master-i2v", "/v1/videos/image2video", R"({"model_name":"kling-v2-1-master","prompt":"p"})"},
      {"kling-v3.0-t2v", "/v1/videos/text2video", R"({"model_name":"kling-v3","prompt":"p"})"},
      {"kling-v1-i2v", "/v1/videos/image2video", R"({"model_name":"kling-v1","prompt":"p"})"},
      {"kling-v1.6", "/v1/videos/text2video", R"({"model_name":"kling-v1-6","prompt":"p"})"},
  };
  for (const auto& c : cases) {
    Fake fake(ProviderKind::KlingAI, "AK:SK");
    // The code is 1 and the create still succeeds: with a success status and a task id, a nonzero
    // code alone is no error.
    fake.reply(c.path, Reply::text(R"({"code":1,"message":"ok","data":{"task_id":"T1","task_status":"processing"}})"));
    auto created =
        run_task(request_video_model(fake.provider, video_request(c.model_id, xcontent::Content::text("p"))));
    ASSERT_TRUE(created) << created.error().message();
    EXPECT_EQ(created->async_status, AsyncStatus::awaiting());
    auto sent = fake.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/api" + c.path);
    EXPECT_EQ(sent[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(sent[0].body, c.body);
    // 44 characters are "Bearer " with its 7 and the token's first part with its dot, 37. That
    // part is the same for every token; what follows depends on the time of signing and cannot be
    // compared here.
    EXPECT_EQ(header(sent[0], "Authorization").substr(0, 44), "Bearer eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.");
  }
  // Without any text the prompt is left out instead of being sent empty, and the remote file is
  // not sent either. The reply has no task status, which does not fail the create.
  Fake empty(ProviderKind::KlingAI, "AK:SK");
  empty.reply("/v1/videos/text2video", Reply::text(R"({"code":0,"message":"ok","data":{"task_id":"T1"}})"));
  ASSERT_TRUE(run_task(request_video_model(
      empty.provider, video_request("kling-v1-t2v", xcontent::Content::parts({remote("https://i")})))));
  ASSERT_EQ(empty.sent().size(), 1u);
  EXPECT_EQ(empty.sent()[0].body, R"({"model_name":"kling-v1"})");

  // This model needs options that the shared request cannot carry, so it is refused before
  // anything is sent.
  Fake motion(ProviderKind::KlingAI, "AK:SK");
  auto refused = run_task(
      request_video_model(motion.provider, video_request("kling-v2.6-motion-control", xcontent::Content::text("p"))));
  ASSERT_FALSE(refused);
  EXPECT_EQ(
      refused.error().message(),
      "Motion control requires video_url, character_orientation, and mode to be provided via provider-specific options");
  EXPECT_TRUE(motion.sent().empty());
}

// The id of a created job is the endpoint and the task id together, as in "text2video/T9", because
// a later poll needs both to build its path.
TEST(KlingVideo, CreateRepliesGiveTheJobOrAnError) {
  struct Case {
    int status;
    std::string body;
    std::string outcome;  // "<id> <status>" or "error: " + message
  };
  // Kling AI replies are read more strictly than those of the other providers: a missing "code" or
  // the unknown state "queued" is an error here, not a job that is still waiting. A failed task
  // without a message gets the default text, and an error body that is not JSON leaves only the
  // status line.
  const Case cases[] = {
      {200, R"({"code":0,"message":"SUCCEED","data":{"task_id":"T9","task_status":"failed"}})",
       "text2video/T9 Errored(\"Unexpected error\")"},
      {200, R"({"code":0,"message":"SUCCEED","data":{"task_id":"T9","task_status":"submitted"}})",
       "text2video/T9 Awaiting"},
      {200, R"({"code":0,"message":"SUCCEED","data":{"task_status":"submitted"}})",
       "error: No task_id returned from Kling AI API"},
      {200, R"({"code":0,"message":"SUCCEED"})", "error: No task_id returned from Kling AI API"},
      {200, R"({"message":"SUCCEED","data":{"task_id":"T9"}})", "error: missing field `code`"},
      {200, R"({"code":0,"message":"m","data":{"task_id":"T9","task_status":"queued"}})",
       "error: unknown variant `queued`"},
      {401, R"({"code":1004,"message":"Auth failed"})", "error: Auth failed"},
      {500, "oops", "error: 500 Internal Server Error"},
  };
  for (const auto& c : cases) {
    Fake fake(ProviderKind::KlingAI, "AK:SK");
    fake.reply("/v1/videos/text2video", Reply::text(c.body, c.status));
    auto created =
        run_task(request_video_model(fake.provider, video_request("kling-v1-t2v", xcontent::Content::text("p"))));
    std::string outcome =
        created ? created->id.str() + " " + debug_text(created->async_status) : "error: " + created.error().message();
    // Only the beginning is compared, since the parser's messages go on after the part given in
    // the table.
    EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome;
    EXPECT_EQ(fake.sent().size(), 1u);
  }
}

// Follows one job from the create through two polls to its URL, with the id of the create passed
// on unchanged. A second server then covers a failed task and an id in the wrong form.
TEST(KlingVideo, JobsAreFollowedThroughTheTaskQueryToTheVideo) {
  std::atomic<int> queries = 0;
  Fake fake(ProviderKind::KlingAI, "AK:SK");
  fake.reply("/v1/videos/image2video",
             Reply::text(R"({"code":0,"message":"ok","data":{"task_id":"T1","task_status":"submitted"}})"));
  fake.server.handle("/api/v1/videos/image2video/T1", [&](const RecordedRequest&) {
    // The first query is answered with "processing", and the second and later ones with the
    // finished video.
    if (++queries < 2)
      return Reply::text(R"({"code":0,"message":"ok","data":{"task_id":"T1","task_status":"processing"}})");
    return Reply::text(
        R"({"code":0,"message":"ok","data":{"task_id":"T1","task_status":"succeed","task_result":{"videos":[{"id":"v","url":"https://k/v.mp4","duration":"5"}]}}})");
  });
  auto created =
      run_task(request_video_model(fake.provider, video_request("kling-v2.5-turbo-i2v", xcontent::Content::text("p"))));
  ASSERT_TRUE(created) << created.error().message();
  // The id names the endpoint, so the poll finds image2video/T1 without knowing the model that was
  // used.
  EXPECT_EQ(created->id, SharedString("image2video/T1"));
  auto done = run_task(wait_for_video(fake.provider, created->id, fake.sleep()));
  ASSERT_TRUE(done) << done.error().message();
  EXPECT_EQ(done->video_url, SharedString("https://k/v.mp4"));
  auto sent = fake.sent();
  // One create and two polls.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].method, "POST");
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].method, "GET");
    EXPECT_EQ(sent[i].target, "/api/v1/videos/image2video/T1");
    EXPECT_EQ(header(sent[i], "Authorization").substr(0, 44), "Bearer eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.");
  }
  // Two waits for two polls; the create itself does not wait.
  EXPECT_EQ(fake.sleeps, std::vector<std::chrono::milliseconds>(2, kPollInterval));

  Fake failed(ProviderKind::KlingAI, "AK:SK");
  failed.reply(
      "/v1/videos/text2video/T2",
      Reply::text(R"({"code":0,"message":"ok","data":{"task_status":"failed","task_status_msg":"risk control"}})"));
  // The failure text is taken from "task_status_msg", and the poll itself succeeds, as with the
  // other providers.
  auto polled = run_task(poll_video_model_status(failed.provider, "text2video/T2"));
  ASSERT_TRUE(polled) << polled.error().message();
  EXPECT_EQ(polled->async_status, AsyncStatus::errored("risk control"));
  ASSERT_EQ(failed.sent().size(), 1u);
  EXPECT_EQ(failed.sent()[0].target, "/api/v1/videos/text2video/T2");
  // An id without its endpoint cannot be turned into a path. It fails without a request, so the
  // count stays at the one from the poll before.
  auto foreign = run_task(poll_video_model_status(failed.provider, "T2"));
  ASSERT_FALSE(foreign);
  EXPECT_EQ(failed.sent().size(), 1u);
}

}  // namespace
}  // namespace ai::video_model
