#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xdb/connection/connection.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

using StreamReplyTest = EngineTest;

TEST_F(StreamReplyTest, TheRowFollowsAtMostEveryIntervalAndHoldsTheFinishedReplyAtOnce) {
  LoopbackServer ollama;
  use_ollama(ollama);
  constexpr int kDeltas = 60;
  auto held = std::make_shared<Gate>();
  std::vector<Chunk> chunks;
  std::string streamed;
  for (int i = 0; i < kDeltas; ++i) {
    chunks.emplace_back(ollama_line(fmt::format("d{} ", i)));
    chunks.back().pause_before = std::chrono::milliseconds(4);
    streamed += fmt::format("d{} ", i);
  }
  chunks.emplace_back(ollama_line("end") + ollama_line("", true), held);
  ollama.handle("/api/chat", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Count"}));
    return Reply::stream(chunks);
  });
  // Every write of an assistant row is counted by the database itself.
  {
    auto raw = sqlite::Connection::open((root / "main.sqlite").string());
    ASSERT_TRUE(raw && raw->execute_script("CREATE TABLE row_writes (at TEXT); "
                                           "CREATE TRIGGER counted AFTER UPDATE OF content ON messages "
                                           "WHEN NEW.role = 'Assistant' BEGIN INSERT INTO row_writes VALUES (1); END"));
  }
  auto started = std::chrono::steady_clock::now();
  set_draft("count", "ollama", "llama3:8b");
  start_from_draft();
  auto row = [&] { return scalar("SELECT content FROM messages WHERE role = 'Assistant'"); };
  // While the stream waits for its last item, the row catches up with what the message shows.
  ASSERT_TRUE(pump_until([&] { return row() == fmt::format("\"{}\"", streamed); }));
  auto elapsed = std::chrono::steady_clock::now() - started;
  auto writes = count("SELECT count(*) FROM row_writes");
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, elapsed / ReplyRowWriter::kInterval + 1) << writes << " writes of " << kDeltas << " items";
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text(streamed));

  held->open();
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].async_status.kind == xdb::AsyncStatus::Kind::Succeeded; }));
  // Finished means stored: no interval is waited for the last row.
  EXPECT_EQ(row(), fmt::format("\"{}end\"", streamed));
  ASSERT_TRUE(wait_until_finished());
}

TEST_F(StreamReplyTest, AStoppedReplyIsStoredAsItWasShown) {
  LoopbackServer ollama;
  use_ollama(ollama);
  auto second = std::make_shared<Gate>();
  auto last = std::make_shared<Gate>();
  ollama.handle("/api/chat", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Words"}));
    return Reply::stream({{ollama_line("first ")}, {ollama_line("second "), second}, {ollama_line("never"), last}});
  });
  set_draft("words", "ollama", "llama3:8b");
  start_from_draft();
  auto row = [&] { return scalar("SELECT content FROM messages WHERE role = 'Assistant'"); };
  // The first item is written at once; the next one waits for the interval to pass.
  ASSERT_TRUE(pump_until([&] { return row() == "\"first \""; }));
  second->open();
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].content == xdb::Content::text("first second "); }));
  auto reply_id = messages(0)[1].id;
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, reply_id); });
  last->open();
  ASSERT_TRUE(pump_until([&] { return row() == "\"first second \""; })) << row();
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text("first second "));
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Ready);
}

TEST_F(StreamReplyTest, AStreamThatFailsStillStoresEverythingThatArrivedBeforeTheFailure) {
  LoopbackServer ollama;
  use_ollama(ollama);
  std::string body, streamed;
  for (int i = 0; i < 200; ++i) {
    body += ollama_line(fmt::format("d{} ", i));
    streamed += fmt::format("d{} ", i);
  }
  body += R"({"error":"the model stopped"})"
          "\n";
  ollama.handle("/api/chat", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Count"}));
    return Reply::text(body);
  });
  set_draft("count", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"the model stopped"});
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text(streamed));
  EXPECT_EQ(scalar("SELECT content FROM messages WHERE role = 'Assistant'"), fmt::format("\"{}\"", streamed));
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
