/*
 * Checks which messages of a thread reach the request and which settings go with them. The helpers
 * build messages and a model entry with just the fields that matter here, and the request's
 * messages are flattened to strings such as "u:q1", so that role, text and order are compared in
 * one step. No files are involved, as every content is plain text.
 */
#include "vantrel-ai-chat/xai/language_model/request_from_message.h"

#include <gtest/gtest.h>

namespace vantrel_ai_chat::xai {
namespace {

using xdb::Content;
using xdb::Message;
using xdb::Role;

// A missing text leaves the message without content, which is how these tests show a failed or
// unfinished reply; an empty string would still set a content.
Message message(std::int64_t id, Role role, std::optional<std::string> text,
                std::optional<std::string> provider_id = {}) {
  Message m;
  m.id = id;
  m.role = role;
  if (text) m.content = Content::text(*text);
  if (provider_id) m.provider_message_id = vara::SharedString(*provider_id);
  return m;
}

ai::provider::ModelEntry model(bool reasoning) {
  ai::provider::LanguageModel m;
  m.id = vara::SharedString("m-1");
  m.is_reasoning_supported = reasoning;
  return m;
}

// The texts of the request's messages, "u:" or "a:" before each.
std::vector<std::string> sent(const ai::language_model::LanguageModelRequest& request) {
  std::vector<std::string> out;
  for (const auto& m : request.messages) {
    std::string text = xcontent::content_text(ai::language_model::message_content(m));
    out.push_back((ai::language_model::is_user(m) ? "u:" : "a:") + text);
  }
  return out;
}

TEST(RequestFromMessage, TheWindowCountsFromTheReplyBeingGenerated) {
  // An earlier reply failed and has no content; the newest is the reply being generated.
  std::vector<Message> thread = {message(1, Role::User, "q1"), message(2, Role::Assistant, "r1", "resp-1"),
                                 message(3, Role::User, "q2"), message(4, Role::Assistant, std::nullopt),
                                 message(5, Role::User, "q3"), message(6, Role::Assistant, std::nullopt)};
  struct Case {
    std::optional<std::int64_t> limit;
    std::vector<std::string> messages;
  };
  // With limit 1 the window is messages 5 and 6, and 6 is empty, so only q3 is sent. Limit 3 spans
  // messages 3 to 6, of which 4 and 6 are empty. Limit 0 leaves just message 6 and so nothing to
  // send, and 99 is capped at the six there are.
  for (const auto& [limit, messages] : std::vector<Case>{
           {std::nullopt, {"u:q1", "a:r1", "u:q2", "u:q3"}},
           {1, {"u:q3"}},
           {0, {}},
           {3, {"u:q2", "u:q3"}},  // the empty reply still counts
           {99, {"u:q1", "a:r1", "u:q2", "u:q3"}},
       }) {
    xdb::Thread row;
    row.settings.message_context_limit = limit;
    EXPECT_EQ(sent(request_from_message(thread, model(false), row, false)), messages) << (limit ? *limit : -1);
  }
  xdb::Thread row;
  auto request = request_from_message(thread, model(false), row, true);
  // Index 1 is r1, the one reply given a provider id; std::get throws if a user message stands
  // there.
  EXPECT_EQ(std::get<ai::language_model::AssistantMessage>(request.messages[1]).provider_message_id,
            vara::SharedString("resp-1"));
  EXPECT_EQ(request.is_web_search_enabled, true);
}

TEST(RequestFromMessage, ReasoningEffortAndTopKGoOnlyToReasoningModels) {
  xdb::Thread row;
  row.settings.reasoning_effort = xdb::ReasoningEffort::Three;
  row.settings.top_k = 40;
  row.settings.temperature = 0.3;
  row.settings.system_prompt = vara::SharedString("sys");
  std::vector<Message> thread = {message(1, Role::User, "q"), message(2, Role::Assistant, std::nullopt)};
  auto plain = request_from_message(thread, model(false), row, false);
  EXPECT_EQ(plain.reasoning_effort, std::nullopt);
  EXPECT_EQ(plain.top_k, std::nullopt);
  // Only the two reasoning settings are held back; the others reach a plain model too.
  EXPECT_EQ(plain.temperature, 0.3);
  EXPECT_EQ(plain.system_prompt, vara::SharedString("sys"));
  EXPECT_EQ(plain.model_id, vara::SharedString("m-1"));
  auto reasoning = request_from_message(thread, model(true), row, false);
  // The stored and the requested effort are different enum types joined by a cast, so this pins
  // that Three has the same number in both.
  EXPECT_EQ(reasoning.reasoning_effort, ai::language_model::ReasoningEffort::Three);
  EXPECT_EQ(reasoning.top_k, 40);
}

}  // namespace
}  // namespace vantrel_ai_chat::xai
