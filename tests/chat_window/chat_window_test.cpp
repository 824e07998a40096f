// The chat window's main road under Xvfb: from the welcome page a message typed on the
// new-conversation page starts a conversation whose reply streams in, a second message follows,
// and the maximised window opens maximised again at the next start.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "chat_window_fixture.h"
#include "dore-linux/test_support/xvfb.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"

namespace vantrel_ai_chat::test {
namespace {

using http_client::test::Gate;
using http_client::test::Reply;

Reply ndjson(std::vector<http_client::test::Chunk> chunks) {
  return Reply::stream(std::move(chunks)).with_header("Content-Type", "application/x-ndjson");
}

// The bodies of the chat requests Ollama was sent, in order.
std::vector<std::string> chat_requests(const http_client::test::LoopbackServer& server) {
  std::vector<std::string> bodies;
  for (const auto& request : server.requests()) {
    if (request.target == "/api/chat") bodies.push_back(request.body);
  }
  return bodies;
}

TEST_F(ChatWindowTest, AMessageFromTheWelcomePageStreamsItsReplyAndTheNextFollowsIt) {
  auto first = std::make_shared<Gate>();
  auto rest = std::make_shared<Gate>();
  ollama.reply("/api/chat", ndjson({{ollama_line("Hello"), first},
                                    {ollama_line("\\n\\nPrimes have two divisors.\\n\\nSeven is one."), rest},
                                    {ollama_line("", true)}}));
  start();
  ASSERT_TRUE(wait_for_element("StartConversation")) << "the welcome page";
  ASSERT_TRUE(click("StartConversation"));
  ASSERT_TRUE(wait_for_element("NewConversationSection")) << "the new-conversation page";

  // The local server's models are listed a second after the window opened.
  ASSERT_TRUE(wait_for([&] {
    for (const auto& request : ollama.requests())
      if (request.target == "/api/tags") return true;
    return false;
  }));
  const dore::ElementId picker =
      dore::ElementId::named_child(dore::ElementId::name(vara::SharedString::from_static("DraftModelPicker")),
                                   vara::SharedString::from_static("trigger"));
  ASSERT_TRUE(click(picker));
  ASSERT_TRUE(type("llama"));
  ASSERT_TRUE(wait_for_element("llama3:8b")) << "the picker lists the model";
  ASSERT_TRUE(click("llama3:8b"));
  ASSERT_TRUE(wait_for([&] { return !element("llama3:8b"); })) << "the popup closed";

  ASSERT_TRUE(wait_until_focused());
  ASSERT_TRUE(type("What is a prime?"));
  ASSERT_TRUE(key("Return"));

  // The conversation's rows: its thread on the picked model, the message and the reply's row.
  ASSERT_TRUE(wait_for_count("SELECT count(*) FROM messages", 2));
  EXPECT_EQ(scalar("SELECT provider_id || ' ' || model_id FROM threads"), "ollama llama3:8b");
  EXPECT_EQ(count("SELECT count(*) FROM messages WHERE role = 'User' AND content LIKE '%What is a prime?%'"), 1);
  const std::int64_t reply = count("SELECT id FROM messages WHERE role = 'Assistant'");
  const dore::ElementId reply_row = dore::ElementId::integer(static_cast<std::uint64_t>(reply));
  ASSERT_TRUE(wait_for_element(reply_row)) << "the reply's row is drawn";
  const float empty_height = element(reply_row)->size.height.value;

  // The first line arrives and is drawn while the rest is held.
  first->open();
  ASSERT_TRUE(wait_for([&] { return element(reply_row)->size.height.value > empty_height; }))
      << "the streamed text is drawn";
  const float one_line = element(reply_row)->size.height.value;
  rest->open();
  ASSERT_TRUE(
      wait_for_count("SELECT count(*) FROM messages WHERE role = 'Assistant' AND content LIKE '%Seven is one.%'", 1))
      << "the whole reply is stored";
  EXPECT_EQ(count("SELECT count(*) FROM messages WHERE content LIKE '%Hello%Primes have two divisors.%'"), 1);
  // Three paragraphs now, and no spinner below them.
  EXPECT_TRUE(wait_for([&] { return element(reply_row)->size.height.value > one_line + 30; }))
      << element(reply_row)->size.height.value << " after " << one_line;

  // A second message goes to the same thread, with the conversation so far.
  ollama.reply("/api/chat", ndjson({{ollama_line("Yes, 7 is prime.")}, {ollama_line("", true)}}));
  ASSERT_TRUE(type("And 7?"));
  ASSERT_TRUE(key("Return"));
  ASSERT_TRUE(wait_for_count(
      "SELECT count(*) FROM messages WHERE role = 'Assistant' AND content LIKE '%Yes, 7 is prime.%'", 1));
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 4);
  EXPECT_EQ(count("SELECT count(DISTINCT thread_id) FROM messages"), 1);
  // (Naming the conversation may ask the model too.)
  std::vector<std::string> asked;
  for (const std::string& body : chat_requests(ollama)) {
    if (body.find("And 7?") != std::string::npos) asked.push_back(body);
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("What is a prime?"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find("Seven is one."), std::string::npos) << asked[0];
  const std::int64_t second = count("SELECT max(id) FROM messages");
  EXPECT_TRUE(wait_for_element(dore::ElementId::integer(static_cast<std::uint64_t>(second))));
}

TEST_F(ChatWindowTest, AMaximisedWindowOpensMaximisedAtTheNextStart) {
  start();
  ASSERT_TRUE(wait_for_element("Maximize")) << "the window draws its own buttons";
  ASSERT_TRUE(click("Maximize"));
  // Xvfb runs no window manager: the window fills the screen itself.
  ASSERT_TRUE(wait_for([&] {
    auto root = element("AIChatWindow");
    return root && root->size.width.value == 1280 && root->size.height.value == 1024;
  })) << "maximised";
  ASSERT_TRUE(wait_for([&] {
    auto placement = app::AppConfigState::load(config_file()).ai_chat_window_bounds;
    return placement && placement->type_ == app::ConfigWindowBounds::Kind::Maximized;
  })) << "the placement is stored";
  stop();

  // The program itself, over the same profile.
  std::vector<std::string> argv = {"/usr/bin/env", "-u", "SENTRY_DSN", VANTREL_AI_CHAT};
  auto program = dore_linux::test::BackgroundProcess::start(argv, program_env(), -1, {}, true);
  ASSERT_TRUE(program);
  const std::vector<std::string> x = dore_linux::test::XvfbServer::instance().env();
  std::string geometry;
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    geometry =
        dore_linux::test::run_process({"xdotool", "search", "--name", "^Vantrel AI Chat$", "getwindowgeometry"}, x).out;
    if (geometry.find("Geometry: 1280x1024") != std::string::npos) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 1280x1024"), std::string::npos) << geometry;
  ::kill(program->pid(), SIGTERM);
  EXPECT_EQ(program->wait(20s), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::test
