#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"

#include <mutex>

#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vara/base64/base64.h"
#include "xdb/connection/connection.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

using StreamReplyTest = EngineTest;

// One event of a Google AI stream holding `parts`, and the closing event.
std::string gemini_event(std::string_view parts) {
  return fmt::format(R"(data: {{"candidates":[{{"content":{{"parts":[{}],"role":"model"}},"index":0}}]}})", parts) +
         "\r\n\r\n";
}
const std::string gemini_stop =
    "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"\"}],\"role\":\"model\"},\"finishReason\":\"STOP\","
    "\"index\":0}]}\r\n\r\n";
std::string gemini_text(std::string_view text) { return gemini_event(fmt::format(R"({{"text":"{}"}})", text)); }
std::string gemini_png() {
  return gemini_event(fmt::format(R"({{"inlineData":{{"mimeType":"image/png","data":"{}"}}}})",
                                  vara::encode_base64(xfile::test::png_bytes())));
}

// While the main thread is busy (here: not ticked at all), the stream is read on: every item that
// arrived meanwhile reaches the message in one change, in the stream's order, and none is lost.
TEST_F(StreamReplyTest, ItemsThatArriveWhileTheMainThreadIsBusyAreAppliedInOneChangeInOrder) {
  LoopbackServer google;
  use_google_ai(google);
  constexpr int kDeltas = 50;
  auto held = std::make_shared<Gate>();
  std::vector<Chunk> chunks{{gemini_text("first ")}};
  std::string streamed = "first ";
  for (int i = 0; i < kDeltas; ++i) {
    chunks.emplace_back(gemini_text(fmt::format("d{} ", i)), i == 0 ? held : nullptr);
    streamed += fmt::format("d{} ", i);
  }
  // The media of an item are stored on the runtime before the item is handed over, so the second
  // image's file shows that everything before it has reached the main thread's side.
  chunks.emplace_back(gemini_png());
  chunks.emplace_back(gemini_png());
  chunks.emplace_back(gemini_text("last") + gemini_stop);
  google.handle("/v1beta/models/gemini-2.5-flash:streamGenerateContent", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos)
      return Reply::text(gemini_text("Count") + gemini_stop).with_header("Content-Type", "text/event-stream");
    return Reply::stream(chunks).with_header("Content-Type", "text/event-stream");
  });
  set_draft("count", "google-ai", "gemini-2.5-flash");
  start_from_draft();
  ASSERT_TRUE(
      pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content == xdb::Content::text("first "); }));

  // Every change of the reply as its observers see it.
  std::vector<std::optional<xdb::Content>> changes;
  auto thread = threads()[0];
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    auto reply = thread.read(a).message_vec_entity.read(a).items.at(1);
    observed = a.observe(
        reply, [&changes](dore::Entity<xmodels::Message> m, dore::App& a) { changes.push_back(m.read(a).content); });
  });
  held->open();
  auto give_up = std::chrono::steady_clock::now() + 20s;
  while (xfile::test::file_names(files_dir).size() < 2 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(xfile::test::file_names(files_dir).size(), 2u);
  ASSERT_TRUE(changes.empty()) << "the main thread was not ticked";

  ASSERT_TRUE(pump_until([&] { return !changes.empty(); }));
  // The first change holds all the deltas and the first image, in order.
  ASSERT_TRUE(changes[0] && changes[0]->as_parts()) << changes.size();
  const auto& parts = *changes[0]->as_parts();
  ASSERT_GE(parts.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<xdb::Part::Text>(parts[0].kind));
  EXPECT_EQ(std::get<xdb::Part::Text>(parts[0].kind).text.view(), streamed);
  EXPECT_TRUE(std::holds_alternative<xdb::File>(parts[1].kind));

  ASSERT_TRUE(pump_until([&] { return messages(0)[1].async_status.kind == xdb::AsyncStatus::Kind::Succeeded; }));
  auto reply = messages(0)[1];
  ASSERT_TRUE(reply.content && reply.content->as_parts());
  const auto& whole = *reply.content->as_parts();
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(std::get<xdb::Part::Text>(whole[0].kind).text.view(), streamed);
  EXPECT_TRUE(std::holds_alternative<xdb::File>(whole[1].kind));
  EXPECT_TRUE(std::holds_alternative<xdb::File>(whole[2].kind));
  EXPECT_EQ(std::get<xdb::Part::Text>(whole[3].kind).text.view(), "last");
  // The row holds what the message holds.
  EXPECT_EQ(count("SELECT count(*) FROM messages WHERE role = 'Assistant' AND content LIKE '%d49 %' AND "
                  "content LIKE '%last%'"),
            1);
  ASSERT_TRUE(wait_until_finished());
}

// Items that come faster than a display's frames change the message at most once a frame while the
// reply streams (each change draws the window), however often the main thread looks; the end of the
// stream is taken at once.
TEST_F(StreamReplyTest, AFastStreamChangesTheMessageAtMostOnceAFrame) {
  LoopbackServer ollama;
  use_ollama(ollama);
  constexpr int kDeltas = 150;
  auto go = std::make_shared<Gate>();
  auto held = std::make_shared<Gate>();
  std::vector<Chunk> chunks{{ollama_line("first ")}};
  std::string streamed = "first ";
  for (int i = 0; i < kDeltas; ++i) {
    chunks.emplace_back(ollama_line(fmt::format("d{} ", i)), i == 0 ? go : nullptr);
    chunks.back().pause_before = std::chrono::milliseconds(1);
    streamed += fmt::format("d{} ", i);
  }
  chunks.emplace_back(ollama_line("end") + ollama_line("", true), held);
  ollama.handle("/api/chat", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Count"}));
    return Reply::stream(chunks);
  });
  set_draft("count", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(
      pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content == xdb::Content::text("first "); }));

  int changes = 0;
  auto thread = threads()[0];
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    auto reply = thread.read(a).message_vec_entity.read(a).items.at(1);
    observed = a.observe(reply, [&changes](dore::Entity<xmodels::Message>, dore::App&) { ++changes; });
  });
  auto started = std::chrono::steady_clock::now();
  go->open();
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].content == xdb::Content::text(streamed); }));
  auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_GE(changes, 2) << "the reply did not stream";
  EXPECT_LE(changes, elapsed / std::chrono::microseconds(16'667) + 2)
      << changes << " changes for " << kDeltas << " items";

  held->open();
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].async_status.kind == xdb::AsyncStatus::Kind::Succeeded; }));
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text(streamed + "end"));
  ASSERT_TRUE(wait_until_finished());
}

// The next item has always arrived by the time the last one is shown: the main thread still gets
// a turn between the two (its loop presents the frame that shows the first), and work queued there
// meanwhile runs before the next item reaches the message.
TEST_F(StreamReplyTest, WorkQueuedOnTheMainThreadRunsBetweenChangesOfTheReplyWhoseNextItemHasArrived) {
  LoopbackServer google;
  use_google_ai(google);
  auto first_image = std::make_shared<Gate>();
  auto second_image = std::make_shared<Gate>();
  auto last = std::make_shared<Gate>();
  google.handle("/v1beta/models/gemini-2.5-flash:streamGenerateContent", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos)
      return Reply::text(gemini_text("Pictures") + gemini_stop).with_header("Content-Type", "text/event-stream");
    return Reply::stream({{gemini_text("first ")},
                          {gemini_png(), first_image},
                          {gemini_png(), second_image},
                          {gemini_text("last") + gemini_stop, last}})
        .with_header("Content-Type", "text/event-stream");
  });
  set_draft("pictures", "google-ai", "gemini-2.5-flash");
  start_from_draft();
  ASSERT_TRUE(
      pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content == xdb::Content::text("first "); }));

  auto parts_of = [](const std::optional<xdb::Content>& content) -> std::size_t {
    return content && content->as_parts() ? content->as_parts()->size() : 0;
  };
  // When the first image is shown, the second one is let through and waited for (its file is
  // stored just before it is handed over), and a task is queued on the main thread.
  std::optional<std::size_t> parts_seen_by_queued_work;
  bool queued = false;
  auto thread = threads()[0];
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    auto reply = thread.read(a).message_vec_entity.read(a).items.at(1);
    observed = a.observe(reply, [&](dore::Entity<xmodels::Message> m, dore::App& a) {
      if (queued || parts_of(m.read(a).content) != 2) return;
      queued = true;
      second_image->open();
      auto give_up = std::chrono::steady_clock::now() + 20s;
      while (xfile::test::file_names(files_dir).size() < 2 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(100ms);
      a.foreground_executor()
          .spawn([&, m]() -> scheduler::Task<void> {
            app->enter([&](dore::App& a) { parts_seen_by_queued_work = parts_of(m.read(a).content); });
            co_return;
          })
          .detach();
    });
  });
  first_image->open();
  ASSERT_TRUE(pump_until([&] { return parts_seen_by_queued_work.has_value(); }));
  ASSERT_EQ(xfile::test::file_names(files_dir).size(), 2u);
  EXPECT_EQ(*parts_seen_by_queued_work, 2u) << "the second image reached the reply before the main thread's work ran";

  last->open();
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].async_status.kind == xdb::AsyncStatus::Kind::Succeeded; }));
  EXPECT_EQ(parts_of(messages(0)[1].content), 4u);
  ASSERT_TRUE(wait_until_finished());
}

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

// The row not yet written when a reply stops is written before whatever the user does next to
// the message: an edit made at once is what the row keeps. Several replies, because the two writes
// would otherwise meet in either order.
TEST_F(StreamReplyTest, AnEditMadeAsTheReplyStopsIsWrittenAfterTheStoppedReplysLastRow) {
  LoopbackServer ollama;
  use_ollama(ollama);
  // The gates of the latest reply: its second item, and a last one sent only after the stop.
  std::mutex mutex;
  std::shared_ptr<Gate> second, last;
  auto gate = [&](std::shared_ptr<Gate>& g) {
    std::lock_guard lock(mutex);
    return g;
  };
  ollama.handle("/api/chat", [&](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Words"}));
    std::lock_guard lock(mutex);
    second = std::make_shared<Gate>();
    last = std::make_shared<Gate>();
    return Reply::stream({{ollama_line("first ")}, {ollama_line("second "), second}, {ollama_line("never"), last}});
  });
  {
    // Every write of a reply's content, in the order the database takes them.
    auto raw = sqlite::Connection::open((root / "main.sqlite").string());
    ASSERT_TRUE(raw && raw->execute_script("CREATE TABLE row_writes (message_id INTEGER, content TEXT); "
                                           "CREATE TRIGGER logged AFTER UPDATE OF content ON messages "
                                           "WHEN NEW.role = 'Assistant' BEGIN "
                                           "INSERT INTO row_writes VALUES (NEW.id, NEW.content); END"));
  }
  constexpr int kReplies = 12;
  for (int n = 0; n < kReplies; ++n) {
    if (n > 0) show_new_conversation_view();
    set_draft("words", "ollama", "llama3:8b");
    start_from_draft();
    auto reply_id = [&] { return messages(0).size() == 2 ? messages(0)[1].id : 0; };
    auto writes = [&](std::int64_t id) {
      return scalar(
          fmt::format("SELECT group_concat(content, '|') FROM (SELECT content FROM row_writes "
                      "WHERE message_id = {} ORDER BY rowid)",
                      id));
    };
    // The first item is written at once; the second waits for the interval when the reply stops.
    ASSERT_TRUE(pump_until([&] { return reply_id() != 0 && writes(reply_id()) == "\"first \""; }));
    gate(second)->open();
    ASSERT_TRUE(pump_until([&] { return messages(0)[1].content == xdb::Content::text("first second "); }));
    const std::int64_t id = reply_id();
    app->enter([&](dore::App& a) {
      auto thread_id = threads()[0].read(a).id;
      stop_message_generation(a, *state, thread_id, id);
      xmodels::message::update_message_content(a, window().models(), thread_id, id, xdb::Content::text("Mine"));
    });
    gate(last)->open();
    ASSERT_TRUE(pump_until([&] { return writes(id).find("Mine") != std::string::npos; }));
    ASSERT_TRUE(wait_until_finished());
    auto settled = std::chrono::steady_clock::now() + 200ms;
    pump_until([&] { return std::chrono::steady_clock::now() > settled; });
    EXPECT_EQ(writes(id), "\"first \"|\"first second \"|\"Mine\"") << "reply " << n;
    EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", id)), "\"Mine\"") << "reply " << n;
  }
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
