/*
 * Pins the JSON body that a language-model request turns into for Google AI, mostly as exact
 * strings, so key order and empty lists count as well as values. The tests make a request from a
 * model id and messages, set further fields on it, and pass it through one helper that looks up
 * the model, builds the request record and writes it out. A failed lookup comes back as text too,
 * so failures are compared in the same way as bodies. The debug form of the record is checked
 * apart from the JSON, since its key names differ.
 */
#include "ai/provider/google_ai/language_model/xrequest/request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai::provider::google_ai::language_model::xrequest {
namespace {

using ai::language_model::AssistantMessage;
using ai::language_model::LanguageModelRequest;
using ai::language_model::ReasoningEffort;
using ai::language_model::UserMessage;

// Fills in the model and the messages alone; a test sets any other field on the returned request,
// so a key it does not expect in the body comes from the defaults.
LanguageModelRequest asking(std::string_view model, std::vector<ai::language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = SharedString(model);
  request.messages = std::move(messages);
  return request;
}

UserMessage user(std::string_view text) { return UserMessage{xcontent::Content::text(text)}; }
// The second field is the same fixed "r" for each reply, and no expected body contains it.
AssistantMessage reply(std::string_view text) {
  return AssistantMessage{xcontent::Content::text(text), SharedString("r")};
}

// The model is resolved first because the builder needs its catalogue entry. An unknown id
// therefore gives "error: " and the message without building anything, which lets a test compare
// either outcome with one string.
std::string body_of(const LanguageModelRequest& request) {
  auto model = parse_google_ai_model(request.model_id);
  if (!model) return "error: " + model.error().message();
  return write_request_body(build_google_ai_request(request, **model));
}

TEST(GoogleAIRequest, AConversationGoesWithItsRolesTheModelsModalitiesAndNoTools) {
  // The assistant's turn is written with the role "model". The last user turn has empty text and
  // still goes out as a part with "text":"", and "tools" is written as an empty list when no tool
  // is asked for.
  EXPECT_EQ(body_of(asking("gemini-2.5-flash", {user("hi"), reply("hello"), user("")})),
            R"({"model":"gemini-2.5-flash","contents":[{"parts":[{"text":"hi"}],"role":"user"},)"
            R"({"parts":[{"text":"hello"}],"role":"model"},{"parts":[{"text":""}],"role":"user"}],)"
            R"("generationConfig":{"responseModalities":["TEXT"]},"tools":[]})");
  // This model answers with images as well, so "IMAGE" joins "TEXT" in the modalities. The web
  // search flag is what adds the googleSearch entry to "tools".
  auto request = asking("gemini-2.5-flash-image", {user("a cat")});
  request.is_web_search_enabled = true;
  EXPECT_EQ(body_of(request),
            R"({"model":"gemini-2.5-flash-image","contents":[{"parts":[{"text":"a cat"}],"role":"user"}],)"
            R"("generationConfig":{"responseModalities":["TEXT","IMAGE"]},"tools":[{"googleSearch":{}}]})");
  // The id must match exactly: a capital letter, a "models/" prefix and an unknown version each
  // fail. The message list can be empty here since the lookup fails before it is read.
  for (std::string_view model : {"Gemini-2.5-flash", "models/gemini-2.5-flash", "gemini-9"})
    EXPECT_EQ(body_of(asking(model, {})), "error: Matching variant not found");
}

TEST(GoogleAIRequest, SamplingValuesGoUnchangedAndThinkingOnlyToModelsThatThink) {
  auto request = asking("gemini-2.5-flash", {user("x")});
  request.reasoning_effort = ReasoningEffort::Two;
  request.temperature = 1.7;
  request.top_k = 64;
  // Searching for the whole generationConfig object, closing brace included, also proves that no
  // other setting is written, such as a topP that was never set. Effort Two becomes a budget of
  // 10000 tokens.
  EXPECT_NE(
      body_of(request).find(
          R"("generationConfig":{"responseModalities":["TEXT"],"temperature":1.7,"topK":64,"thinkingConfig":{"thinkingBudget":10000}})"),
      std::string::npos)
      << body_of(request);
  // Effort Three doubles the budget to 20000. The cleared temperature must vanish from the body
  // instead of going out as null or 0.
  request.reasoning_effort = ReasoningEffort::Three;
  request.temperature.reset();
  // A negative top_k is written as 0, while the negative presence penalty below keeps its sign and
  // value.
  request.top_k = -2;
  request.top_p = 0.9;
  request.output_token_limit = 100;
  request.presence_penalty = -0.5;
  request.frequency_penalty = 0.25;
  EXPECT_NE(
      body_of(request).find(
          R"("generationConfig":{"responseModalities":["TEXT"],"maxOutputTokens":100,"topP":0.9,"topK":0,"frequencyPenalty":0.25,"presencePenalty":-0.5,"thinkingConfig":{"thinkingBudget":20000}})"),
      std::string::npos)
      << body_of(request);
  // The effort is still Three from above, so the missing thinkingConfig is due to the model alone.
  request.model_id = SharedString("gemini-2.0-flash");  // does not think
  EXPECT_EQ(body_of(request).find("thinkingConfig"), std::string::npos) << body_of(request);
}

TEST(GoogleAIRequest, TheSystemPromptIsAnInstructionOrForGemmaTheOpeningOfTheFirstUserTurn) {
  // A model that takes a system instruction gets the prompt in a field of its own, and the user's
  // turn stays as it was.
  auto request = asking("gemini-2.5-pro", {user("hi")});
  request.system_prompt = SharedString("Be brief.");
  EXPECT_EQ(body_of(request), R"({"model":"gemini-2.5-pro","contents":[{"parts":[{"text":"hi"}],"role":"user"}],)"
                              R"("systemInstruction":{"parts":[{"text":"Be brief."}]},)"
                              R"("generationConfig":{"responseModalities":["TEXT"]},"tools":[]})");
  // For this Gemma model the prompt goes into the first user turn, not the first message: the
  // model's "earlier" stays in front untouched. It is a separate part before "hi", and its two
  // line breaks keep it apart from the user's words.
  request = asking("gemma-3-27b-it", {reply("earlier"), user("hi")});
  request.system_prompt = SharedString("Be brief.");
  EXPECT_EQ(body_of(request), R"({"model":"gemma-3-27b-it","contents":[{"parts":[{"text":"earlier"}],"role":"model"},)"
                              R"({"parts":[{"text":"Be brief.\n\n"},{"text":"hi"}],"role":"user"}],)"
                              R"("generationConfig":{"responseModalities":["TEXT"]},"tools":[]})");
  // With no user turn to hold the prompt, a new one is put at the very front, before the model's
  // turn, so the prompt is not lost.
  request = asking("gemma-3-4b-it", {reply("earlier")});
  request.system_prompt = SharedString("Be brief.");
  EXPECT_EQ(body_of(request),
            R"({"model":"gemma-3-4b-it","contents":[{"parts":[{"text":"Be brief.\n\n"}],"role":"user"},)"
            R"({"parts":[{"text":"earlier"}],"role":"model"}],)"
            R"("generationConfig":{"responseModalities":["TEXT"]},"tools":[]})");
}

TEST(GoogleAIRequest, ImagesGoAsInlineDataWithTheirOwnMediaTypeAndOtherPartsAreDropped) {
  // The file part carries only its base64 text and no media type, so the expected "image/jpeg" has
  // to be derived from the data itself. In the body the image part alone has a thoughtSignature;
  // the link part leaves no trace.
  auto parts = xcontent::Content::parts({
      xcontent::Part::text("What is this?"),
      xcontent::Part{xcontent::Part::Base64File{SharedString("/9j/4AAQ")}},  // JPEG data
      xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("page")}),
  });
  // A message whose parts are all dropped still keeps its place as a user turn with an empty
  // "parts" list, so the number of turns does not change.
  auto only_links = xcontent::Content::parts(
      {xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("x")})});
  EXPECT_EQ(
      body_of(asking("aqa", {UserMessage{parts}, UserMessage{only_links}})),
      R"({"model":"aqa","contents":[{"parts":[{"text":"What is this?"},)"
      R"({"inlineData":{"mimeType":"image/jpeg","data":"/9j/4AAQ"},"thoughtSignature":"skip_thought_signature_validator"}],"role":"user"},)"
      R"({"parts":[],"role":"user"}],"generationConfig":{"responseModalities":["TEXT"]},"tools":[]})");
}

TEST(GoogleAIRequest, TheDebugFormShowsSnakeCaseNames) {
  auto request = asking("gemini-2.5-pro", {user("hi")});
  request.system_prompt = SharedString("s");
  // The first dereference takes the value out of the lookup's result and the second follows the
  // catalogue pointer. This works only for an id known to be in the catalogue.
  std::string debug = debug_text(build_google_ai_request(request, **parse_google_ai_model("gemini-2.5-pro")));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the text is left open.
  EXPECT_EQ(debug.rfind("Request { model: \"gemini-2.5-pro\", contents: [Content { parts: [TextPart { text: \"hi\"", 0),
            0u)
      << debug;
  EXPECT_NE(debug.find("system_instruction: Some(SystemInstruction"), std::string::npos) << debug;
  EXPECT_NE(debug.find("generation_config: Some(GenerationConfig { response_modalities: Some([Text])"),
            std::string::npos)
      << debug;
}

}  // namespace
}  // namespace ai::provider::google_ai::language_model::xrequest
