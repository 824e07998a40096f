/*
 * Runs image requests against a scripted server and checks both ends of the exchange: what was
 * sent, often down to the exact body, and the parts or the error that came back. A test builds a
 * Fake for one provider kind, registers replies by path and starts the request through run;
 * parts_of then reduces a successful answer to short strings. The Fake collects requests and
 * sleeps over its whole life, so counts after a second run include the first. Paths given to
 * fake.reply leave out the /api prefix, while fake.server.handle takes them whole.
 */
#include "ai/image_model/image_model.h"

#include <gtest/gtest.h>

#include <atomic>

#include "ai/test_support/media_fake.h"
#include "ai/test_support/run_task.h"

namespace ai::image_model {
namespace {

using media::test::Fake;
using provider::ProviderKind;
using test::header;
using test::RecordedRequest;
using test::Reply;
using test::run_task;
using xcontent::Part;

// The size is filled in for every request built here; a test that needs an empty one builds the
// struct itself.
ImageModelRequest image_request(std::string_view model, xcontent::Content content, std::uint64_t n = 1) {
  return ImageModelRequest{SharedString(model), std::move(content), n, SharedString("1024x1024")};
}

Part base64(std::string_view text) { return Part{Part::Base64File{SharedString(text)}}; }

// The task refers to the provider inside the Fake, so it is run to its end within this expression,
// while the Fake is still alive.
vara::Result<language_model::LanguageModelResponse> run(Fake& fake, ImageModelRequest request) {
  return run_task(request_image_model(std::move(request), fake.provider, fake.sleep()));
}

// Parts as short texts: "text:...", "url:...", "b64:...", "bytes:...".
std::vector<std::string> parts_of(const language_model::LanguageModelResponse& response) {
  EXPECT_FALSE(response.provider_message_id);
  std::vector<std::string> out;
  for (const auto& part : *response.content->as_parts()) {
    // A part of none of these four kinds adds no string, so it shows up as a list shorter than
    // expected.
    if (const auto* t = std::get_if<Part::Text>(&part.kind)) out.push_back("text:" + t->text.str());
    if (const auto* r = std::get_if<Part::RemoteFile>(&part.kind)) out.push_back("url:" + r->url.str());
    if (const auto* b = std::get_if<Part::Base64File>(&part.kind)) out.push_back("b64:" + b->base64.str());
    if (const auto* y = std::get_if<Part::BytesFile>(&part.kind))
      out.push_back("bytes:" + std::string(y->bytes->begin(), y->bytes->end()));
  }
  return out;
}

// The boundary of a multipart Content-Type header.
std::string boundary_of(const RecordedRequest& sent) {
  std::string type = header(sent, "Content-Type");
  std::string prefix = "multipart/form-data; boundary=";
  EXPECT_EQ(type.substr(0, prefix.size()), prefix);
  return type.substr(prefix.size());
}

// Covers a kind without image support, which fails even with a key present, and supported kinds
// without a key, whose wording differs by provider.
TEST(ImageDispatch, ProvidersWithoutImagesAndMissingKeysFailBeforeSending) {
  struct Case {
    ProviderKind kind;
    std::optional<std::string> key;
    std::string message;
  };
  const Case cases[] = {
      {ProviderKind::Anthropic, "k", "Anthropic does not support image request"},
      {ProviderKind::KlingAI, "a:b", "Kling AI does not support image request"},
      {ProviderKind::OpenAI, std::nullopt, "Provide your OpenAI API key in settings to continue"},
      {ProviderKind::HuggingFace, std::nullopt, "Provide your Hugging Face API key in settings to continue"},
      {ProviderKind::Stability, std::nullopt, "Provide your Stability API key in settings to continue"},
      {ProviderKind::XAI, std::nullopt, "provide your xAI API key in the settings to continue"},
      {ProviderKind::Replicate, std::nullopt, "provide your Replicate API token in the settings to continue"},
  };
  for (const auto& c : cases) {
    Fake fake(c.kind, c.key);
    auto result = run(fake, image_request("dall-e-3", xcontent::Content::text("a cat")));
    ASSERT_FALSE(result) << c.message;
    EXPECT_EQ(result.error().message(), c.message);
    EXPECT_TRUE(fake.sent().empty()) << c.message;
  }
}

TEST(ImageDispatch, OpenAIEditsSendEveryAttachmentAsAFormWithAFreshBoundary) {
  Fake fake(ProviderKind::OpenAI, "sk-1");
  fake.reply(
      "/v1/images/edits",
      Reply::text(
          R"({"data":[{"b64_json":"QUJD","revised_prompt":"a red cat"},{"b64_json":"REVG"}],"quality":"standard","output_format":"avif"})"));
  // Texts and images are interleaved. The form joins the texts into one prompt with a blank line
  // between them and numbers the images by their own order, so the parts at positions 1 and 3
  // become 0.png and 1.png.
  auto content =
      xcontent::Content::parts({Part::text("a cat"), base64("iVBORw=="), Part::text("in red"), base64("AAEC")});
  auto first = run(fake, image_request("gpt-image-1", content));
  ASSERT_TRUE(first) << first.error().message();
  // Reply members nobody reads may hold values the records do not list.
  EXPECT_EQ(parts_of(*first), (std::vector<std::string>{"text:a red cat", "b64:QUJD", "b64:REVG"}));
  ASSERT_TRUE(run(fake, image_request("gpt-image-1", content)));

  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].target, "/api/v1/images/edits");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer sk-1");
  std::string b = boundary_of(sent[0]);
  EXPECT_NE(b, boundary_of(sent[1]));
  std::string text_part = "Content-Type: text/plain;charset=UTF-8\r\n\r\n";
  // The body is compared byte for byte, so field order, line ends and the closing delimiter all
  // matter. The request's size and n have no field in it, and both images are labelled image/png
  // whatever their bytes are. The second image starts with a zero byte, at which a string built
  // without a length would end.
  std::string expected =
      "--" + b + "\r\nContent-Disposition: form-data; name=\"model\"\r\n" + text_part + "gpt-image-1\r\n" + "--" + b +
      "\r\nContent-Disposition: form-data; name=\"prompt\"\r\n" + text_part + "a cat\n\nin red\r\n" + "--" + b +
      "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"0.png\"\r\nContent-Type: image/png\r\n\r\n" +
      std::string("\x89PNG", 4) + "\r\n" + "--" + b +
      "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"1.png\"\r\nContent-Type: image/png\r\n\r\n" +
      std::string("\x00\x01\x02", 3) + "\r\n" + "--" + b + "--\r\n";
  EXPECT_EQ(sent[0].body, expected);
}

TEST(ImageDispatch, AnAttachmentThatIsNotBase64FailsTheEditInsteadOfVanishing) {
  Fake fake(ProviderKind::OpenAI, "sk-1");
  // A reply is ready, so a request that slipped through would succeed and the test would notice
  // it.
  fake.reply("/v1/images/edits", Reply::text(R"({"data":[]})"));
  // Four ways to be malformed: characters outside the alphabet, three characters without padding,
  // six without padding, and padding after leftover bits that are not zero. In QR== the R stands
  // for 17, binary 010001; its first two bits complete the single byte and the remaining 0001
  // would be lost.
  for (std::string_view bad : {"not base64!", "QUJ", "QUJDRA", "QR=="}) {
    auto result = run(
        fake, image_request("gpt-image-1.5", xcontent::Content::parts({Part::text("x"), base64("QUJD"), base64(bad)})));
    ASSERT_FALSE(result) << bad;
    // The number counts images only and starts at one: the bad attachment is the third part but
    // the second image.
    EXPECT_EQ(result.error().message(), "attached image 2 is not valid Base64");
  }
  EXPECT_TRUE(fake.sent().empty());
}

TEST(ImageDispatch, DallEGeneratesFromJsonAndIgnoresAttachments) {
  Fake fake(ProviderKind::OpenAI, "sk-1");
  // Only the first item has a revised prompt, which becomes a text part directly before its own
  // image; the second yields its URL alone.
  fake.reply(
      "/v1/images/generations",
      Reply::text(R"({"data":[{"url":"https://img/1","revised_prompt":"better"},{"url":"https://img/2"}],"extra":1})"));
  auto result = run(
      fake, image_request("dall-e-3", xcontent::Content::parts({Part::text("a"), base64("QUJD"), Part::text("b")})));
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(parts_of(*result), (std::vector<std::string>{"text:better", "url:https://img/1", "url:https://img/2"}));
  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, "/api/v1/images/generations");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer sk-1");
  // Reading all values of the header also catches a Content-Type that was added twice.
  EXPECT_EQ(sent[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
  EXPECT_EQ(sent[0].body, R"({"model":"dall-e-3","n":1,"prompt":"a\n\nb","size":"1024x1024"})");
}

TEST(ImageDispatch, XAIGeneratesWithoutSizeAndChecksItsModels) {
  Fake fake(ProviderKind::XAI, "xai-1");
  fake.reply("/v1/images/generations", Reply::text(R"({"data":[{"url":"https://x/1","revised_prompt":"r"}]})"));
  auto result = run(fake, image_request("grok-imagine-image", xcontent::Content::text("p"), 2));
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(parts_of(*result), (std::vector<std::string>{"text:r", "url:https://x/1"}));
  ASSERT_EQ(fake.sent().size(), 1u);
  EXPECT_EQ(fake.sent()[0].target, "/api/v1/images/generations");
  EXPECT_EQ(header(fake.sent()[0], "Authorization"), "Bearer xai-1");
  // n is sent, but the 1024x1024 set by image_request is not, since xAI requests carry no size.
  EXPECT_EQ(fake.sent()[0].body, R"({"model":"grok-imagine-image","n":2,"prompt":"p"})");

  auto unknown = run(fake, image_request("grok-4", xcontent::Content::text("p")));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().chain(), "api request should be valid: model id should be valid");
  Fake open_ai(ProviderKind::OpenAI, "sk");
  // Model ids are matched with their case: dall-e-3 is accepted in the test above, DALL-E-3 is
  // not.
  auto wrong_case = run(open_ai, image_request("DALL-E-3", xcontent::Content::text("p")));
  ASSERT_FALSE(wrong_case);
  EXPECT_EQ(wrong_case.error().message(), "model id should be valid");
  EXPECT_EQ(fake.sent().size(), 1u);
  EXPECT_TRUE(open_ai.sent().empty());
}

TEST(ImageDispatch, ABaseUrlEndingInASlashGetsNoSecondOne) {
  for (auto [kind, model] :
       {std::pair{ProviderKind::OpenAI, "dall-e-2"}, std::pair{ProviderKind::XAI, "grok-2-image-1212"}}) {
    Fake fake(kind, "k");
    // Replaces the base URL with one ending in a slash; simply appending the path would give
    // /api//v1/images/generations.
    fake.provider.set_api_url(SharedString(fake.url("/")));
    fake.reply("/v1/images/generations", Reply::text(R"({"data":[]})"));
    ASSERT_TRUE(run(fake, image_request(model, xcontent::Content::text("p"))));
    EXPECT_EQ(fake.sent().at(0).target, "/api/v1/images/generations");
  }
}

TEST(ImageDispatch, ErrorRepliesOfEachProviderFailWithItsMessage) {
  struct Case {
    ProviderKind kind;
    std::string model;
    std::string path;
    Reply reply;
    std::string message;  // the start of the error's message
  };
  // With an error status, the message comes from the body if it has a readable one; otherwise,
  // even for an empty body, the status line takes its place. With a success status the failure
  // lies in the body itself: text that is not JSON, JSON without data, or a stream cut off midway.
  const Case cases[] = {
      {ProviderKind::OpenAI, "dall-e-2", "/v1/images/generations",
       Reply::text(R"({"error":{"message":"Incorrect API key"}})", 401), "Incorrect API key"},
      {ProviderKind::OpenAI, "dall-e-2", "/v1/images/generations", Reply::text("<html>bad gateway</html>", 502),
       "502 Bad Gateway"},
      {ProviderKind::OpenAI, "dall-e-2", "/v1/images/generations", Reply::text("not json"), "expected"},
      {ProviderKind::OpenAI, "dall-e-2", "/v1/images/generations", Reply::text(R"({"created":1})"),
       "missing field `data`"},
      {ProviderKind::OpenAI, "dall-e-2", "/v1/images/generations",
       Reply::stream({{R"({"data":[{"url":"https://i)"}}).cut(), "error reading a body from connection"},
      {ProviderKind::XAI, "grok-imagine-image", "/v1/images/generations",
       Reply::text(R"({"error":{"message":"Content violates usage guidelines"}})", 400),
       "Content violates usage guidelines"},
      {ProviderKind::Replicate, "o/n", "/models/o/n/predictions", Reply::text(R"({"detail":"Invalid token."})", 401),
       "Invalid token."},
      {ProviderKind::Stability, "sd3", "/generate/sd3",
       Reply::text(R"({"error":{"message":"content moderation"}})", 403), "content moderation"},
      {ProviderKind::Stability, "sd3", "/generate/sd3", Reply::text("", 500), "500 Internal Server Error"},
      {ProviderKind::HuggingFace, "owner/model", "/hf-inference/models/owner/model",
       Reply::text(R"({"error":{"message":"Model is loading"}})", 503), "Model is loading"},
      {ProviderKind::HuggingFace, "owner/model", "/hf-inference/models/owner/model", Reply::text("Not Found", 404),
       "404 Not Found"},
  };
  for (const auto& c : cases) {
    Fake fake(c.kind, "key");
    fake.reply(c.path, c.reply);
    auto result = run(fake, image_request(c.model, xcontent::Content::text("p")));
    ASSERT_FALSE(result) << c.message;
    EXPECT_EQ(result.error().message().substr(0, c.message.size()), c.message) << result.error().message();
    // A single request per case, the 500 and 503 replies included, shows that these failures are
    // not retried.
    EXPECT_EQ(fake.sent().size(), 1u) << c.message;
  }
}

TEST(ImageDispatch, ReplicateAddressesVersionsAndModelsAndReadsBothOutputForms) {
  Fake fake(ProviderKind::Replicate, "r8_key");
  fake.reply(
      "/models/owner/name/predictions",
      Reply::text(R"({"id":"p2","status":"succeeded","output":["https://r/1","https://r/2","https://r/3"]})", 201));
  // The output may be a single string or a list. A null error next to it does not count as a
  // failure.
  fake.reply("/predictions",
             Reply::text(R"({"id":"p1","status":"succeeded","output":"https://r/only","error":null})", 201));
  // The part after the colon selects the version: abc123 moves into the body, and the request goes
  // to the general predictions path, with owner/name in neither. Without a colon the model goes
  // into the path and the body holds only the input.
  auto versioned = run(fake, image_request("owner/name:abc123", xcontent::Content::text("p")));
  ASSERT_TRUE(versioned) << versioned.error().message();
  EXPECT_EQ(parts_of(*versioned), (std::vector<std::string>{"url:https://r/only"}));
  // The empty size leaves no size member in the input, and n of 3 appears as num_outputs, which
  // the earlier request with n of 1 did not send.
  auto latest =
      run(fake, ImageModelRequest{SharedString("owner/name"), xcontent::Content::text("q"), 3, SharedString("")});
  ASSERT_TRUE(latest) << latest.error().message();
  EXPECT_EQ(parts_of(*latest), (std::vector<std::string>{"url:https://r/1", "url:https://r/2", "url:https://r/3"}));

  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].target, "/api/predictions");
  EXPECT_EQ(sent[1].target, "/api/models/owner/name/predictions");
  EXPECT_EQ(header(sent[0], "Prefer"), "wait");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer r8_key");
  EXPECT_EQ(sent[0].body, R"({"input":{"prompt":"p","size":"1024x1024"},"version":"abc123"})");
  EXPECT_EQ(sent[1].body, R"({"input":{"prompt":"q","num_outputs":3}})");
  EXPECT_TRUE(fake.sleeps.empty());
}

TEST(ImageDispatch, ReplicatePredictionsStillRunningArePolledToTheirEnd) {
  // Declared before the Fake, so it is destroyed after the server whose handler refers to it;
  // atomic, so the handler may count from another thread.
  std::atomic<int> polls = 0;
  Fake fake(ProviderKind::Replicate, "r8");
  fake.reply("/models/owner/name/predictions", Reply::text(R"({"id":"abc","status":"starting"})", 201));
  fake.server.handle("/api/predictions/abc", [&](const RecordedRequest&) {
    // Polls one and two report processing and the third succeeds; with the create request that
    // makes the four requests counted below.
    if (++polls < 3) return Reply::text(R"({"id":"abc","status":"processing","output":null})");
    return Reply::text(R"({"id":"abc","status":"succeeded","output":["https://r/done"]})");
  });
  auto result = run(fake, image_request("owner/name", xcontent::Content::text("p")));
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(parts_of(*result), (std::vector<std::string>{"url:https://r/done"}));
  auto sent = fake.sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].method, "POST");
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].method, "GET");
    EXPECT_EQ(sent[i].target, "/api/predictions/abc");
    EXPECT_EQ(sent[i].body, "");
    EXPECT_EQ(header(sent[i], "Authorization"), "Bearer r8");
  }
  EXPECT_EQ(fake.sleeps, std::vector<std::chrono::milliseconds>(3, kReplicatePollInterval));
}

TEST(ImageDispatch, ReplicateFailuresCancellationsAndErrorBodiesAreErrors) {
  struct Case {
    std::vector<std::pair<int, std::string>> replies;  // create, then polls
    std::string message;
  };
  // A failed prediction takes its text from error, or a general one when there is none; a canceled
  // one names its id. In error replies an empty detail is passed over in favour of error, and with
  // neither usable a fixed text remains. The last two are success replies that do not fit: a
  // status outside the known five, and an output that is neither string nor list.
  const Case cases[] = {
      {{{201, R"({"id":"a","status":"failed"})"}}, "Replicate image generation failed: image generation failed"},
      {{{201, R"({"id":"a","status":"processing"})"}, {200, R"({"id":"a","status":"failed","error":"NSFW"})"}},
       "Replicate image generation failed: NSFW"},
      {{{201, R"({"id":"a","status":"processing"})"}, {200, R"({"id":"a","status":"canceled"})"}},
       "Replicate image generation was canceled, prediction_id=a"},
      {{{422, R"({"detail":"","error":"invalid version"})"}}, "invalid version"},
      {{{201, R"({"id":"a","status":"processing"})"}, {404, R"({"detail":null})"}}, "unknown replicate error"},
      {{{201, R"({"id":"a","status":"queued"})"}},
       "unknown variant `queued`, expected one of `starting`, `processing`, `succeeded`, `failed`, `canceled`"},
      {{{201, R"({"id":"a","status":"succeeded","output":7})"}},
       "data did not match any variant of untagged enum OutputUrls"},
  };
  for (const auto& c : cases) {
    std::atomic<std::size_t> next = 0;
    Fake fake(ProviderKind::Replicate, "r8");
    fake.reply("/models/o/n/predictions", Reply::text(c.replies[0].second, c.replies[0].first));
    fake.server.handle("/api/predictions/a", [&](const RecordedRequest&) {
      // The create reply is entry 0, so the increment comes first and the first poll gets entry 1.
      // The index stops at the last entry, which keeps an unexpected extra poll inside the list;
      // the request count below then reveals it.
      const auto& [status, body] = c.replies[std::min(++next, c.replies.size() - 1)];
      return Reply::text(body, status);
    });
    auto result = run(fake, image_request("o/n", xcontent::Content::text("p")));
    ASSERT_FALSE(result) << c.message;
    EXPECT_EQ(result.error().message().substr(0, c.message.size()), c.message);
    EXPECT_EQ(fake.sent().size(), c.replies.size());
  }
}

TEST(ImageDispatch, ReplicateGivesUpAfterItsLastPoll) {
  Fake fake(ProviderKind::Replicate, "r8");
  fake.reply("/models/o/n/predictions", Reply::text(R"({"id":"slow","status":"processing"})", 201));
  fake.reply("/predictions/slow", Reply::text(R"({"id":"slow","status":"processing"})"));
  auto result = run(fake, image_request("o/n", xcontent::Content::text("p")));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "Replicate image generation timed out, prediction_id=slow");
  // 150 waits of 2000 ms make 300 seconds of waiting before it gives up; the create request brings
  // the requests to 151.
  EXPECT_EQ(fake.sleeps.size(), static_cast<std::size_t>(kReplicateMaxPolls));
  EXPECT_EQ(fake.sent().size(), static_cast<std::size_t>(kReplicateMaxPolls) + 1);
}

TEST(ImageDispatch, StabilityAndHuggingFaceAnswerWithTheImageBytes) {
  Fake stability(ProviderKind::Stability, "sk-st");
  // The image arrives in two chunks and contains a zero byte, hence the explicit lengths: five
  // bytes plus four give the nine expected below.
  stability.reply("/generate/sd3",
                  Reply::stream({{std::string("\x89PNG\0", 5)}, {"data"}}).with_header("Content-Type", "image/png"));
  std::string prompt = "a cat\r\n--boundary--\r\n";  // the fixed delimiter would end the part early
  auto image = run(stability, image_request("sd3", xcontent::Content::text(prompt)));
  ASSERT_TRUE(image) << image.error().message();
  EXPECT_EQ(parts_of(*image), (std::vector<std::string>{"bytes:" + std::string("\x89PNG\0data", 9)}));
  auto sent = stability.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].target, "/api/generate/sd3");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer sk-st");
  EXPECT_EQ(sent[0].headers.get_all("Accept"), std::vector<std::string_view>{"image/*"});
  std::string b = boundary_of(sent[0]);
  EXPECT_EQ(prompt.find(b), std::string::npos);
  // The prompt keeps its own final line break, which is followed by the one belonging to the
  // delimiter. Unlike the OpenAI form, the part has no Content-Type line, and neither size nor n
  // is sent.
  std::string form =
      "--" + b + "\r\nContent-Disposition: form-data; name=\"prompt\"\r\n\r\n" + prompt + "\r\n--" + b + "--\r\n";
  EXPECT_EQ(sent[0].body, form);

  Fake hugging_face(ProviderKind::HuggingFace, "hf");
  hugging_face.reply("/hf-inference/models/black-forest-labs/FLUX.1-dev",
                     Reply::text("JPEGBYTES").with_header("Content-Type", "image/jpeg"));
  auto hf =
      run(hugging_face, image_request("black-forest-labs/FLUX.1-dev", xcontent::Content::parts({Part::text("p")})));
  ASSERT_TRUE(hf) << hf.error().message();
  EXPECT_EQ(parts_of(*hf), (std::vector<std::string>{"bytes:JPEGBYTES"}));
  auto hf_sent = hugging_face.sent();
  ASSERT_EQ(hf_sent.size(), 1u);
  EXPECT_EQ(hf_sent[0].target, "/api/hf-inference/models/black-forest-labs/FLUX.1-dev");
  EXPECT_EQ(header(hf_sent[0], "Authorization"), "Bearer hf");
  EXPECT_EQ(hf_sent[0].body, R"({"inputs":"p"})");
}

}  // namespace
}  // namespace ai::image_model
