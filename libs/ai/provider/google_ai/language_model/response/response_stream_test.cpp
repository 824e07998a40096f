/*
 * Feeds written-out reply bodies to GoogleAIResponseStream and compares the items that come out,
 * each turned into a short string. A body is put together from data lines by chunk, decoded by
 * read_body and rendered by describe, so an expectation is a plain list of strings in stream
 * order. Bodies that do not finish the reply themselves go through read_closed, which adds a
 * finishing chunk and takes its item off again. The tests cover cutting the body into pieces, the
 * content or error that one chunk gives, and which lines count as chunks at all.
 */
#include "ai/provider/google_ai/language_model/response/response_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/test_support/decode.h"
#include "ai/test_support/log_lines.h"
#include "xlog/log/log.h"

namespace ai::provider::google_ai::language_model::response {
namespace {

// An item as "none", "text:...", "[text:a, image:b]" or "error:...".
std::string describe(const Item& item) {
  // An item holds either a response or an error, so the error has to be ruled out before item-> is
  // used below.
  if (!item) return "error:" + item.error().message();
  // Checked here so that every item with a response, in all tests, is shown to carry no message
  // id.
  EXPECT_FALSE(item->provider_message_id);
  if (!item->content) return "none";
  if (const auto* text = item->content->as_text()) return "text:" + text->text.str();
  std::string out = "[";
  // Content that is not a single text is taken to be a list of parts. A part of a third kind would
  // add at most its separator, as in "[text:a, ]", and so fail the comparison.
  for (const auto& part : *item->content->as_parts()) {
    if (out.size() > 1) out += ", ";
    if (const auto* text = std::get_if<xcontent::Part::Text>(&part.kind)) out += "text:" + text->text.str();
    if (const auto* file = std::get_if<xcontent::Part::Base64File>(&part.kind)) out += "image:" + file->base64.str();
  }
  return out + "]";
}

// Decodes the body in pieces of the given size and renders the items with describe; the decoder
// must give the same items for each size.
std::vector<std::string> read_body(const std::string& body, std::size_t size = 0) {
  return test::decode_in_pieces<GoogleAIResponseStream>(body, size, describe);
}

// The line ends in "\r\n" and a blank line follows, as between events of an event stream; the last
// test uses bare "\n" instead, so both line endings are covered.
std::string chunk(std::string_view json) { return "data: " + std::string(json) + "\r\n\r\n"; }

// The items of `body` followed by a candidate's finish reason, which ends the reply (its own item,
// with no content, left out).
std::vector<std::string> read_closed(const std::string& body) {
  // Without this chunk a body with no finish reason would end in an extra error item. Errors do
  // not end the stream, so the added chunk gives its "none" even after a refused or unreadable
  // one.
  auto items = read_body(body + chunk(R"({"candidates":[{"finishReason":"STOP"}]})"));
  EXPECT_EQ(items.empty() ? "" : items.back(), "none");
  // The expectation above does not stop the function when it fails, and pop_back on an empty
  // vector is undefined, hence the second check for emptiness.
  if (!items.empty()) items.pop_back();
  return items;
}

// The prefix "error:" comes from describe; the rest is the message of the error item.
const std::string kInvalid = "error:Unexpected error: Invalid response format";

// The argument is one or more members without braces, placed after the content: "index":0 gives
// {"candidates":[{"content":{...},"index":0}]}. It must not be empty, since the comma before it
// would then break the JSON.
std::string with_candidate(std::string_view candidate) {
  return R"({"candidates":[{"content":{"parts":[{"text":"ok"}],"role":"model"},)" + std::string(candidate) + "}]}";
}

// A grounded reply with thinking, citations, URL context and usage, as the service streams it.
const std::string kTranscript =
    chunk(
        R"({"candidates":[{"content":{"parts":[{"text":"**Thinking** about cats","thought":true}],"role":"model"},"index":0}],"usageMetadata":{"promptTokenCount":9,"totalTokenCount":9,"promptTokensDetails":[{"modality":"TEXT","tokenCount":9}]},"modelVersion":"gemini-2.5-flash","responseId":"abc"})") +
    chunk(
        R"({"candidates":[{"content":{"parts":[{"text":"Cats sleep ","thoughtSignature":"CiIB"}],"role":"model"},"index":0,"safetyRatings":[{"category":"HARM_CATEGORY_NEW","probability":"NEGLIGIBLE","probabilityScore":1,"blocked":false}]}]})") +
    chunk(
        R"({"candidates":[{"content":{"parts":[{"text":"a lot \u00e0 midi."},{"inlineData":{"mimeType":"image/webp","data":"UklGRg=="}},{"functionCall":{"name":"f","args":{"a":[1]}}},{"executableCode":{"language":"PYTHON","code":"1"}},{"codeExecutionResult":{"outcome":"OUTCOME_OK"}},{"thought":true,"thoughtSignature":"s"},{"fileData":{"mimeType":"text/plain","fileUri":"u"}},{"functionResponse":{"name":"f","response":null}}],"role":"model"},"finishReason":"STOP","index":0,)"
        R"("citationMetadata":{"citationSources":[{"startIndex":0,"endIndex":5,"uri":"https://cats.test","license":""}]},)"
        R"("groundingMetadata":{"webSearchQueries":["cats sleep"],"searchEntryPoint":{"renderedContent":"<div/>","sdkBlob":"x"},"groundingChunks":[{"web":{"uri":"https://cats.test","title":"Cats"}},{},{"web":{"uri":"u"},"maps":{}},{"image":{"sourceUri":"s","imageUri":"i"}},{"retrievedContext":{}}],"groundingSupports":[{"segment":{"startIndex":0,"endIndex":10,"text":"Cats sleep","partIndex":0},"groundingChunkIndices":[0,7],"confidenceScores":[1,0.5],"confidenceScore":[0.5]}],"retrievalMetadata":"anything"},)"
        R"("urlContextMetadata":{"urlMetadata":[{"retrievedUrl":"https://cats.test","urlRetrievalStatus":"URL_RETRIEVAL_STATUS_SOMETHING_NEW"}]}}],)"
        R"("usageMetadata":{"promptTokenCount":9,"candidatesTokenCount":12,"thoughtsTokenCount":40,"totalTokenCount":61000000000,"trafficType":"ON_DEMAND"}})") +
    chunk(R"({"usageMetadata":{"promptTokenCount":9}})");

// Four chunks give four items. Thought text comes out as ordinary text, while calls, code, file
// references and bare signatures among the parts of the third chunk are read but dropped, leaving
// one text and one image. The last chunk holds usage only and still gives "none", although the
// finish reason came before it.
TEST(GoogleAIStream, AGroundedReplyYieldsTheTextAndImagesOfEachChunk) {
  const std::vector<std::string> expected = {"text:**Thinking** about cats", "text:Cats sleep ",
                                             "[text:a lot \xc3\xa0 midi., image:UklGRg==]", "none"};
  // One-byte pieces part every "\r\n" and every "data: " prefix, so the decoder has to carry
  // unfinished lines over from one feed to the next.
  for (std::size_t size : {0, 1, 2, 5, 64, 1000}) EXPECT_EQ(read_body(kTranscript, size), expected) << size;
}

// Each payload is sent as one data line and closed by read_closed, so the items listed are those
// of the payload alone.
TEST(GoogleAIStream, EachChunkYieldsItsContentOrAnError) {
  struct Case {
    std::string payload;
    std::vector<std::string> items;
  };
  // Some pairs mark a border: an empty or absent parts list gives "[]" but null content gives
  // "none"; an unknown finish reason is accepted but an unknown role is not; an array of three
  // values reads as a chunk but one of two does not. A count must be written as an integer, so
  // 12.0 fails, and a repeated key fails too. One bad field anywhere costs the whole chunk, even
  // its readable text "ok".
  const Case cases[] = {
      {R"({"candidates":[{"content":{"parts":[{"text":"a"}],"role":"model"}},{"content":{"parts":[{"text":"b"}],"role":"model"}}]})",
       {"[text:a, text:b]"}},
      {R"({"candidates":[{"content":{"parts":[],"role":"model"}}]})", {"[]"}},
      {R"({"candidates":[{"content":{"role":"model"}}]})", {"[]"}},
      {R"({"candidates":[{"content":null,"finishReason":"MAX_TOKENS"}]})", {"none"}},
      {R"({"candidates":[{"finishReason":"SOMETHING_NEW","safetyRatings":[]}]})", {"none"}},
      {R"({"candidates":[{"content":{"parts":[{"text":"t","inlineData":{}}],"role":"model"}}]})", {"text:t"}},
      {with_candidate(R"("index":0,"citationMetadata":{"citationSources":[]},"safetyRatings":null)"), {"text:ok"}},
      {with_candidate(R"("citationMetadata":null)"), {"text:ok"}},
      {R"([[{"content":{"parts":[{"text":"array"}],"role":"model"}}],null,null])", {"text:array"}},
      // Refused by the service.
      {R"({"promptFeedback":{"blockReason":"PROHIBITED_CONTENT","safetyRatings":[]}})",
       {"error:The prompt was blocked (PROHIBITED_CONTENT)"}},
      {R"({"promptFeedback":{"blockReason":"OTHER","blockReasonMessage":"Not allowed."}})",
       {"error:The prompt was blocked (OTHER): Not allowed."}},
      {R"({"candidates":[{"finishReason":"SAFETY","index":0}]})", {"error:The response was stopped (SAFETY)"}},
      {with_candidate(R"("finishReason":"SAFETY","finishMessage":"Unsafe.")"),
       {"text:ok", "error:The response was stopped (SAFETY): Unsafe."}},
      // Stopped before the reply was done for another reason: the text so far, then why.
      {with_candidate(R"("finishReason":"RECITATION")"), {"text:ok", "error:The response was stopped (RECITATION)"}},
      {R"({"candidates":[{"finishReason":"OTHER"}]})", {"error:The response was stopped (OTHER)"}},
      {with_candidate(R"("finishReason":"MALFORMED_FUNCTION_CALL","finishMessage":"Bad call.")"),
       {"text:ok", "error:The response was stopped (MALFORMED_FUNCTION_CALL): Bad call."}},
      // A failure in the middle of the reply: the error record of a failed reply.
      {R"({"error":{"code":503,"message":"The model is overloaded.","status":"UNAVAILABLE"}})",
       {"error:The model is overloaded."}},
      // Shapes that break a chunk reject it whole.
      {"[DONE]", {kInvalid}},
      {R"({"candidates":[]} x)", {kInvalid}},
      {R"({"candidates":[null]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":[{"text":"a"}]}}]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":null,"role":"model"}}]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":[{"text":"a"}],"role":"system"}}]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":[{"thoughtSignature":"s"}],"role":"model"}}]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":[{"functionCall":{"name":"f"}}],"role":"model"}}]})", {kInvalid}},
      {R"({"candidates":[{"content":{"parts":[{"thought":true}],"role":"model"}}]})", {kInvalid}},
      {with_candidate(R"("index":-1)"), {kInvalid}},
      {with_candidate(R"("index":1.5)"), {kInvalid}},
      {with_candidate(R"("index":"0")"), {kInvalid}},
      {with_candidate(R"("finishReason":"STOP","finishReason":"STOP")"), {kInvalid}},
      {with_candidate(R"("citationMetadata":{})"), {kInvalid}},
      {with_candidate(R"("citationMetadata":{"citationSources":null})"), {kInvalid}},
      {with_candidate(R"("safetyRatings":[null])"), {kInvalid}},
      {with_candidate(R"("safetyRatings":[{"blocked":"true"}])"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"searchEntryPoint":{}})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"groundingChunks":[{"web":{"title":"t"}}]})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"groundingChunks":[{"image":{"imageUri":"i"}}]})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"groundingSupports":[{"groundingChunkIndices":[-1]}]})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"groundingSupports":[{"groundingChunkIndices":[1.0]}]})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"groundingSupports":[{"confidenceScore":0.5}]})"), {kInvalid}},
      {with_candidate(R"("groundingMetadata":{"webSearchQueries":[null]})"), {kInvalid}},
      {with_candidate(R"("urlContextMetadata":{"urlMetadata":[{"retrievedUrl":"u"}]})"), {kInvalid}},
      {R"({"usageMetadata":{"totalTokenCount":12.0}})", {kInvalid}},
      {R"([null,null])", {kInvalid}},
  };
  // The payload is printed on failure, as the cases have no names.
  for (const auto& c : cases) EXPECT_EQ(read_closed(chunk(c.payload)), c.items) << c.payload;
}

TEST(GoogleAIStream, OnlyDataLinesWithTheirSpaceCarryChunksAndErrorsDoNotEndTheStream) {
  const std::string text = R"({"candidates":[{"content":{"parts":[{"text":"t"}],"role":"model"}}]})";
  // Of the four lines that start with "data:", the first lacks the space and is skipped, which
  // leaves three items. The unreadable chunk in the middle does not keep the next one from being
  // read.
  EXPECT_EQ(read_closed(": comment\nevent: x\n\ndata:" + text + "\ndata: " + text +
                        "\ndata: {\"candidates\":7}\ndata: " + text + "\n"),
            (std::vector<std::string>{"text:t", kInvalid, "text:t"}));

  // The sink is shared, so its lines can still be read here after the log has let go of it.
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  // The byte ff never occurs in UTF-8, so this line fails before any JSON is read; the chunk after
  // it must still come through.
  auto items = read_closed("data: \xff\n" + chunk(text));
  xlog::uninstall_for_test();
  EXPECT_EQ(items, (std::vector<std::string>{"error:Unexpected error from server", "text:t"}));
  bool logged = false;
  // The item shows only a general message; the cause has to be found in the log.
  for (const auto& line : sink->lines)
    logged = logged || line.find("Error from server, error=stream did not contain valid UTF-8") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace ai::provider::google_ai::language_model::response
