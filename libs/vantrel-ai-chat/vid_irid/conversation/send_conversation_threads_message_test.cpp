/*
 * Sends real messages through the engine to loopback HTTP servers and compares what results in
 * four places: the entities on screen, the SQLite rows, the recorded request bodies and the files
 * folder. `open_conversation` leaves one finished turn behind, so after it a further send puts its
 * user message at index 2 of `messages(0)` and the reply at index 3. Work advances only while a
 * test pumps, and gates or FIFOs hold a stream or a copy at a chosen point, so that a stop or a
 * deletion falls in the middle of it.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "ai/test_support/loopback.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/vid_irid/thread/user_content.h"
#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vara/base64/base64.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

class SendTest : public EngineTest {
 protected:
  // A conversation on screen with one Ollama thread that has answered "Hello", stored.
  void open_conversation(LoopbackServer& ollama) {
    // Both models are registered from the start, so a test can add a thread for the second without
    // touching the provider again.
    use_ollama(ollama, {language_model("llama3:8b"), language_model("qwen3:4b")});
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      // Naming asks arrive at the same path as chats and are told apart by their prompt.
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
      return Reply::text(ollama_reply({"first ", "reply"}));
    });
    set_draft("Hello", "ollama", "llama3:8b");
    start_from_draft();
    EXPECT_TRUE(wait_until_finished());
  }

  void send(std::string text, std::vector<std::filesystem::path> files = {}) {
    app->enter([&](dore::App& a) {
      // Read at the time of the call, so the message goes to whichever conversation is on screen
      // then. Both flags are false: no web search, and no naming request among those a test
      // records.
      const auto& w = window();
      send_conversation_threads_message(a, vara::SharedString(text), files, false, false, w.conversation,
                                        w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                        *app_state);
    });
  }
};

std::string text_of(const xmodels::Message& message) {
  // The marker keeps a message without content distinct from one whose text is empty.
  return message.content ? xcontent::content_text(*message.content) : "<none>";
}

TEST_F(SendTest, ASecondThreadGetsTheSameMessageAndBothRepliesStreamIntoTheirRows) {
  LoopbackServer ollama;
  open_conversation(ollama);
  auto created =
      run(create_thread(*app, *state, conversation().id, vara::SharedString("ollama"), vara::SharedString("qwen3:4b")));
  ASSERT_TRUE(created) << created.error().message();
  ASSERT_EQ(threads().size(), 2u);
  EXPECT_EQ(threads()[1].read(*app).settings.model_id, vara::SharedString("qwen3:4b"));
  EXPECT_EQ(threads()[1].read(*app).settings.temperature, std::nullopt);

  // Takes the place of the handler set by `open_conversation`. The reply comes in pieces, and its
  // words tell the model, so text that landed in the wrong thread would show.
  ollama.handle("/api/chat", [](const RecordedRequest& request) {
    bool qwen = request.body.find("qwen3:4b") != std::string::npos;
    return Reply::stream(ai::test::split(ollama_reply({qwen ? "from " : "llama ", qwen ? "qwen" : "says"}), 7));
  });
  send("Second question");
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(text_of(messages(0).back()), "llama says");
  // Two messages here against four in the first thread: the new thread starts without the earlier
  // turn.
  ASSERT_EQ(messages(1).size(), 2u);
  EXPECT_EQ(text_of(messages(1)[0]), "Second question");
  EXPECT_EQ(text_of(messages(1)[1]), "from qwen");
  for (std::size_t i = 0; i < 2; ++i) {
    auto reply = messages(i).back();
    EXPECT_EQ(reply.async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
    // Compared as serialized JSON, so the row must match the entity in form as well as in text.
    EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", reply.id)),
              *xdb::write_content_json(*reply.content));
  }
  // The llama thread sent its whole history; the new thread only its one turn.
  auto sent = ollama.requests();
  std::string llama_body, qwen_body;
  for (const auto& request : sent) {
    // Skips the first turn and its naming ask, which the same server recorded; what remains is one
    // request for each thread.
    if (request.body.find("Second question") == std::string::npos) continue;
    (request.body.find("qwen3:4b") != std::string::npos ? qwen_body : llama_body) = request.body;
  }
  EXPECT_NE(llama_body.find(R"("content":"first reply")"), std::string::npos) << llama_body;
  EXPECT_EQ(qwen_body.find("first reply"), std::string::npos) << qwen_body;
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SendTest, AThreadAddedWhileAnotherConversationOpensStaysWithItsOwn) {
  LoopbackServer ollama;
  open_conversation(ollama);
  auto first = conversation().id;
  show_new_conversation_view();
  set_draft("Another", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto second = conversation().id;
  show_conversation(first);

  // The thread's insert waits for a write lock another connection holds.
  auto blocker = sqlite::Connection::open((root / "main.sqlite").string());
  // `BEGIN IMMEDIATE` takes SQLite's write lock at once instead of at the first write, so the
  // insert cannot get through before the rollback.
  ASSERT_TRUE(blocker && blocker->execute_script("BEGIN IMMEDIATE"));
  auto created = create_thread(*app, *state, first, vara::SharedString("ollama"), vara::SharedString("qwen3:4b"));
  // The screen changes between asking for the thread and getting it. A result applied to whatever
  // is shown would land in the second conversation.
  show_conversation(second);
  ASSERT_TRUE(blocker->execute_script("ROLLBACK"));
  auto result = run(std::move(created));
  ASSERT_TRUE(result) << result.error().message();
  // The row belongs to the first conversation, while the window, now on the second, still has its
  // single thread.
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM threads WHERE conversation_id = {}", first)), 2);
  ASSERT_EQ(threads().size(), 1u);
  EXPECT_EQ(threads()[0].read(*app).conversation_id, second);

  // What is typed in the second conversation stays there.
  send("Only here");
  ASSERT_TRUE(wait_until_finished());
  // 2 is the first conversation's only turn; the second must count 4, its own turn and the one
  // just sent.
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM messages JOIN threads ON threads.id = messages.thread_id "
                              "WHERE conversation_id = {}",
                              first)),
            2);
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM messages JOIN threads ON threads.id = messages.thread_id "
                              "WHERE conversation_id = {}",
                              second)),
            4);
  // Opening the first conversation again reads the added thread from the store.
  show_conversation(first);
  EXPECT_EQ(threads().size(), 2u);
}

TEST_F(SendTest, AConversationTakesThreeThreadsAndRefusesAFourth) {
  LoopbackServer ollama;
  open_conversation(ollama);
  // One thread from `open_conversation` and these two make three, which is the limit, so both
  // additions further down are refused.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(run(create_thread(*app, *state, conversation().id, std::nullopt, std::nullopt)));
  }
  EXPECT_EQ(threads()[2].read(*app).settings.provider_id, std::nullopt);
  // Two additions at once: the limit holds in one transaction, so exactly one fails.
  auto fourth = create_thread(*app, *state, conversation().id, std::nullopt, std::nullopt);
  auto fifth = create_thread(*app, *state, conversation().id, std::nullopt, std::nullopt);
  auto refused = run(std::move(fourth));
  auto refused_too = run(std::move(fifth));
  ASSERT_FALSE(refused);
  ASSERT_FALSE(refused_too);
  // The error's message and the toast are worded differently, so each is checked by itself. There
  // is one toast for each refusal.
  EXPECT_EQ(refused.error().message(), "conversation should not have more than 3 threads");
  EXPECT_EQ(count("SELECT count(*) FROM threads"), 3);
  EXPECT_EQ(threads().size(), 3u);
  EXPECT_EQ(toasts(), (std::vector<std::string>(2, "Conversation is limited to a maximum of 3 threads")));

  // A thread without a model gets one toast and nothing else; the others are sent to.
  send("To all");
  ASSERT_TRUE(wait_until_finished());
  // The first turn and the new one, two messages each.
  EXPECT_EQ(messages(0).size(), 4u);
  // A thread without provider and model id is skipped before anything is stored, so not even the
  // user message appears in it.
  EXPECT_TRUE(messages(1).empty());
  EXPECT_EQ(toasts().back(), "Please select a model");
}

TEST_F(SendTest, StoppingOneReplyKeepsWhatArrivedWhileTheOtherGoesOn) {
  LoopbackServer ollama;
  open_conversation(ollama);
  ASSERT_TRUE(run(
      create_thread(*app, *state, conversation().id, vara::SharedString("ollama"), vara::SharedString("qwen3:4b"))));
  // Holds back the second part of the qwen reply, which makes sure that its generation is still
  // running when it is stopped.
  auto held = std::make_shared<Gate>();
  ollama.handle("/api/chat", [held](const RecordedRequest& request) {
    if (request.body.find("qwen3:4b") != std::string::npos) {
      return Reply::stream({{ollama_line("partial ")}, {ollama_line("never") + ollama_line("", true), held}});
    }
    return Reply::text(ollama_reply({"complete"}));
  });
  send("Go");
  // The stop must come after some text has arrived, or there would be nothing to keep.
  ASSERT_TRUE(pump_until([&] { return messages(1).size() == 2 && text_of(messages(1)[1]) == "partial "; }));
  auto stopped_id = messages(1)[1].id;
  // The row follows the entity item by item.
  ASSERT_TRUE(pump_until(
      [&] { return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", stopped_id)) == "\"partial \""; }));
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[1].read(a).id, stopped_id); });
  // Opened only after the stop: the server may now send the rest, and none of it may reach the
  // message.
  held->open();
  // The first thread's turn may still be storing its rows: wait for its own reply, not the one before.
  ASSERT_TRUE(pump_until([&] {
    auto first = messages(0);
    return first.size() == 4 && first.back().async_status.kind == xdb::AsyncStatus::Kind::Succeeded;
  }));
  // Pumping, waiting and pumping again gives late items time to arrive. Without the pause the
  // checks below could pass just because nothing had come yet.
  platform->dispatcher().run_until_parked();
  std::this_thread::sleep_for(200ms);
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(text_of(messages(0).back()), "complete");
  EXPECT_EQ(text_of(messages(1)[1]), "partial ");
  EXPECT_EQ(messages(1)[1].async_status.kind, xdb::AsyncStatus::Kind::Ready);  // stopped, not finished
  EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", stopped_id)), "\"partial \"");
  // Stopping again finds nothing registered and only sets the state again.
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[1].read(a).id, stopped_id); });
  EXPECT_EQ(messages(1)[1].async_status.kind, xdb::AsyncStatus::Kind::Ready);
}

TEST_F(SendTest, AFailedRequestIsOneToastAndAnEmptyFinishedReply) {
  LoopbackServer ollama;
  open_conversation(ollama);
  // The toast is the text of the body's `error` field, not the status code.
  ollama.reply("/api/chat", Reply::text(R"({"error":"model not found"})", 404));
  send("Anyone?");
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"model not found"});
  auto reply = messages(0).back();
  EXPECT_EQ(reply.content, std::nullopt);
  // The status says that the generation is over, not that it went well.
  EXPECT_EQ(reply.async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  // SQLite's `quote` turns an SQL NULL into the word NULL and an empty string into two quotation
  // marks, so the two cannot be confused.
  EXPECT_EQ(scalar(fmt::format("SELECT quote(content) FROM messages WHERE id = {}", reply.id)), "NULL");
}

TEST_F(SendTest, ALongThreadShowsAndSendsItsLatestMessages) {
  LoopbackServer ollama;
  open_conversation(ollama);
  auto thread_id = threads()[0].read(*app).id;
  // The thread has its first turn; 2,998 more messages make 3,000.
  {
    auto raw = sqlite::Connection::open((root / "main.sqlite").string());
    ASSERT_TRUE(raw && raw->execute_script("BEGIN"));
    // The count starts at 2 because `Hello` and its reply are messages 0 and 1. The number in each
    // text is therefore the message's position, and even numbers are the user's, which keeps the
    // roles alternating.
    for (int i = 2; i < 3000; ++i) {
      ASSERT_TRUE(raw->execute(R"(INSERT INTO messages (thread_id, role, content) VALUES (?1, ?2, ?3))", thread_id,
                               i % 2 ? "Assistant" : "User",
                               *xdb::write_content_json(xdb::Content::text(fmt::format("turn {}", i)))));
    }
    ASSERT_TRUE(raw->execute_script("COMMIT"));
  }
  // The rows were written through another connection, so the conversation is opened again to load
  // them.
  show_conversation(conversation().id);
  auto shown = messages(0);
  // Of the 3,000 messages the latest 1,000 are shown, positions 2000 to 2999.
  ASSERT_EQ(shown.size(), 1000u);
  EXPECT_EQ(text_of(shown.front()), "turn 2000");
  EXPECT_EQ(text_of(shown.back()), "turn 2999");
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));

  send("and now?");
  ASSERT_TRUE(wait_until_finished());
  const auto body = ollama.requests().back().body;
  EXPECT_NE(body.find(R"("content":"turn 2000")"), std::string::npos);
  // The new question follows directly on the last stored message, with nothing missing or repeated
  // between them.
  EXPECT_NE(body.find(R"("content":"turn 2999"},{"role":"user","content":"and now?")"), std::string::npos);
  EXPECT_EQ(body.find(R"("content":"turn 1999")"), std::string::npos);
  // The reply of the first turn lies before the window, so its text must not be sent.
  EXPECT_EQ(body.find("first reply"), std::string::npos);
  // This is the new answer: the handler gives the same words each time.
  EXPECT_EQ(text_of(messages(0).back()), "first reply");
}

TEST_F(SendTest, WritingBackAMessagesContentNotifiesOnlyWhenItChanges) {
  LoopbackServer ollama;
  open_conversation(ollama);
  const dore::Entity<xmodels::Thread> thread = threads()[0];
  const dore::Entity<xmodels::Message> user = thread.read(*app).message_vec_entity.read(*app).items[0];
  const std::int64_t user_id = user.read(*app).id;
  struct Case {
    std::int64_t id;
    xdb::Content content;
    bool found;
    int message_notified, thread_notified;
    std::string text_after;
  };
  // The cases run in order on one message, so each starts from what the one before left. The
  // second has the same text as the first but in parts, which counts as a change. The last names
  // an id that the thread does not hold: the message keeps `Changed`, yet the thread is still
  // notified.
  const std::vector<Case> cases = {
      // The text alone, as the send wrote it first (no links, no attachments): nothing to draw.
      {user_id, xdb::Content::text("Hello"), true, 0, 0, "Hello"},
      {user_id, xdb::Content::parts({xdb::Part::text("Hello")}), true, 1, 1, "Hello"},
      {user_id, xdb::Content::text("Changed"), true, 1, 1, "Changed"},
      {999999, xdb::Content::text("Elsewhere"), false, 0, 1, "Changed"},
  };
  for (const Case& c : cases) {
    // Counters and subscriptions are made anew for each case and end with it, so no case counts
    // another's notifications.
    int message_notified = 0, thread_notified = 0;
    dore::Subscription on_message = app->observe(user, [&](auto, dore::App&) { ++message_notified; });
    dore::Subscription on_thread = app->observe(thread, [&](auto, dore::App&) { ++thread_notified; });
    bool found = false;
    app->enter([&](dore::App& a) { found = set_message_content(a, c.id, c.content, thread); });
    EXPECT_EQ(found, c.found) << c.id;
    EXPECT_EQ(message_notified, c.message_notified) << text_of(user.read(*app));
    EXPECT_EQ(thread_notified, c.thread_notified) << text_of(user.read(*app));
    EXPECT_EQ(text_of(user.read(*app)), c.text_after);
  }
}

TEST_F(SendTest, LinksAndAttachmentsCompleteTheUserMessage) {
  LoopbackServer ollama, web;
  open_conversation(ollama);
  web.reply("/page", Reply::text("<html><head><title>Page</title></head><body><p>Body text</p></body></html>"));
  web.reply("/missing", Reply::text("<p>gone</p>", 404));
  // 1,000 bytes more than is kept of a linked page, to see it cut at exactly the limit.
  web.reply("/huge", Reply::text(std::string(kMaxLinkBodyBytes + 1000, 'a')));
  xfile::test::TempDir picked;
  // The capital extension is intended: the type is still recognized and the part keeps the name as
  // picked, while the stored copy must end in lower case.
  auto pdf = picked.write("report.PDF", xfile::test::pdf_bytes());
  auto png = picked.write("pic.png", xfile::test::png_bytes());
  auto notes = picked.write("notes.txt", "meeting notes");
  std::string text = fmt::format("compare {} with {} and {}", web.url("/page"), web.url("/missing"), web.url("/huge"));
  send(text, {pdf, png, notes});
  ASSERT_TRUE(wait_until_finished());
  auto user = messages(0)[2];
  ASSERT_TRUE(user.content && user.content->as_parts());
  const auto& parts = *user.content->as_parts();
  // One text, three links and three files, in that order; the links follow their order in the text
  // and the files the order in which they were picked.
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts[0], xdb::Part::text(text));
  EXPECT_EQ(std::get<xdb::Link>(parts[1].kind).url, vara::SharedString(web.url("/page")));
  EXPECT_NE(std::get<xdb::Link>(parts[1].kind).content.view().find("Body text"), std::string::npos);
  EXPECT_EQ(std::get<xdb::Link>(parts[2].kind).content, vara::SharedString("<p>gone</p>"));  // whatever the status
  EXPECT_EQ(std::get<xdb::Link>(parts[3].kind).content.size(), kMaxLinkBodyBytes);
  // The pattern of a random UUID: a 4 opens the third group, and one of 8, 9, a or b the fourth.
  const std::regex uuid_name("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.(pdf|png|txt)");
  std::vector<std::string> kinds;
  for (std::size_t i = 4; i < 7; ++i) {
    const auto& file = std::get<xdb::File>(parts[i].kind);
    std::filesystem::path stored(file.path.str());
    EXPECT_EQ(stored.parent_path(), files_dir);
    EXPECT_TRUE(std::regex_match(stored.filename().string(), uuid_name)) << stored;
    EXPECT_TRUE(std::filesystem::exists(stored));
    kinds.emplace_back(xcontent::file_type_text(file.file_type));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"PDF", "PNG", "TXT"}));
  EXPECT_EQ(std::get<xdb::File>(parts[4].kind).name, vara::SharedString("report.PDF"));
  // The row holds what the entity holds, and the model got the files' contents.
  EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", user.id)),
            *xdb::write_content_json(*user.content));
  // The body is JSON, so a line break in it is a backslash and an n, which is why the expected
  // strings escape the backslash.
  const auto last = ollama.requests().back().body;
  EXPECT_NE(last.find("Link url: " + web.url("/page") + "\\n\\nLink content: Body text"), std::string::npos);
  EXPECT_NE(last.find("File name: notes.txt:\\n\\nFile content: meeting notes"), std::string::npos);
}

TEST_F(SendTest, ADeeplyNestedLinkedPageIsSentWithEveryLaterRequestOfTheThread) {
  LoopbackServer ollama, web;
  open_conversation(ollama);
  std::string page;
  // 30,000 open elements inside each other: a conversion that calls itself for each level would
  // need as many stack frames.
  for (int i = 0; i < 30'000; ++i) page += "<div>";
  page += "innermost words";
  for (int i = 0; i < 30'000; ++i) page += "</div>";
  web.reply("/deep", Reply::text(page));
  send("read " + web.url("/deep"));
  ASSERT_TRUE(wait_until_finished());
  // The page is stored in the user row, so the next request converts it again.
  send("and again");
  ASSERT_TRUE(wait_until_finished());
  auto sent = ollama.requests();
  // The subtraction below is unsigned, so fewer than two requests would wrap round to a huge
  // index.
  ASSERT_GE(sent.size(), 2u);
  // Only the last two requests, one for each send; those before them belong to the first turn.
  for (std::size_t i = sent.size() - 2; i < sent.size(); ++i) {
    EXPECT_NE(sent[i].body.find("Link content: innermost words"), std::string::npos) << sent[i].body.substr(0, 300);
  }
  EXPECT_EQ(text_of(messages(0).back()), "first reply");
  EXPECT_TRUE(toasts().empty());
}

long peak_rss_kib() {
  // `ru_maxrss` is the highest resident size so far, in KiB on Linux. It never falls, so only
  // growth beyond the earlier peak shows in a difference.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(SendTest, AnAttachedVideoIsStoredButNeitherReadNorSent) {
  LoopbackServer ollama;
  open_conversation(ollama);
  xfile::test::TempDir picked;
  // 128 MB, nearly all of it a hole: its bytes are all valid UTF-8.
  auto video = picked.write("clip.mp4", std::string("\0\0\0\x18"
                                                    "ftypisom\0\0\0\0",
                                                    16));
  // Extends the 16 header bytes with zeros. The header has its length given because it contains
  // NUL bytes, and its literal is split after `\x18` because the `f` that follows would be read as
  // one more hex digit.
  std::filesystem::resize_file(video, 128u << 20);
  long before = peak_rss_kib();
  send("watch this", {video});
  ASSERT_TRUE(wait_until_finished());
  auto user = messages(0)[2];
  ASSERT_TRUE(user.content && user.content->as_parts());
  // Part 0 is the text; without links the file comes right after it.
  const auto& file = std::get<xdb::File>(user.content->as_parts()->at(1).kind);
  EXPECT_EQ(file.file_type, xcontent::FileType::MP4);
  EXPECT_EQ(std::filesystem::file_size(file.path.str()), 128u << 20);
  const auto last = ollama.requests().back().body;
  EXPECT_NE(last.find("watch this"), std::string::npos);
  EXPECT_EQ(last.find("File content"), std::string::npos);
  // The whole request, earlier turn included, stays this small, so nothing of the file's bytes can
  // be in it.
  EXPECT_LT(last.size(), 4096u);
  // 32 MiB, a quarter of the file: room for the ordinary work of a send, but not for holding the
  // video in memory.
  EXPECT_LT(peak_rss_kib() - before, 32 * 1024) << "KiB";
  EXPECT_EQ(text_of(messages(0).back()), "first reply");
}

TEST_F(SendTest, StoppingASendStopsItsAttachmentCopyAtTheNextChunk) {
  LoopbackServer ollama;
  open_conversation(ollama);
  // Taken before the send, so the check at the end shows that the stopped send never got as far as
  // asking the model.
  auto asked = ollama.requests().size();
  xfile::test::TempDir picked;
  // A source that gives its bytes as slowly as the test pleases.
  xfile::test::Fifo source(picked.path() / "slow.txt");
  send("copy this", {source.path()});
  // Both new messages appear while the copy is still waiting for its source, so there is a reply
  // to stop.
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 4; }));
  const std::string chunk(8192, 'a');
  ASSERT_TRUE(source.write(chunk));
  // True once a file in the folder holds the whole first chunk, which proves that the copy is
  // under way and not just about to start.
  auto copying = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(files_dir))
      if (entry.file_size() >= chunk.size()) return true;
    return false;
  };
  ASSERT_TRUE(pump_until(copying));
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, messages(0)[3].id); });
  // Once the dropped chain reaches the copy, it ends at the chunk it is reading, closes its source
  // and removes what it wrote.
  ASSERT_TRUE(pump_until([&] { return !source.write(chunk); }));
  // Writing to a pipe whose reading end is closed fails with this error, so the copy has let go of
  // its source.
  EXPECT_EQ(errno, EPIPE);
  ASSERT_TRUE(pump_until([&] { return xfile::test::file_names(files_dir).empty(); }));
  // The stop takes back the attachment but not the text the user sent.
  EXPECT_EQ(text_of(messages(0)[2]), "copy this");
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Ready);
  EXPECT_EQ(ollama.requests().size(), asked);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SendTest, AttachmentCopiesOfAUserMessageDeletedMeanwhileGoWithIt) {
  LoopbackServer ollama;
  open_conversation(ollama);
  xfile::test::TempDir picked;
  // The copy cannot end before the FIFO is closed, which leaves time to delete the message in
  // between.
  xfile::test::Fifo source(picked.path() / "notes.txt");
  send("keep these", {source.path()});
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 4; }));
  auto user = messages(0)[2];
  app->enter(
      [&](dore::App& a) { xmodels::message::delete_message(a, window().models(), threads()[0].read(a).id, user.id); });
  // The content arrives and the source ends normally after the deletion, so here the copy
  // completes and has to be removed because its message is gone.
  ASSERT_TRUE(source.write("meeting notes"));
  source.close();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM messages WHERE id = {}", user.id)), 0);
  ASSERT_TRUE(pump_until([&] { return xfile::test::file_names(files_dir).empty(); }));
}

// One text item, then (held) an item with an inline PNG, then the closing event.
std::string google_event(std::string_view part) {
  // Doubled braces are literal ones for fmt; only the single pair takes `part`. The blank line at
  // the end closes a server-sent event.
  return fmt::format(R"(data: {{"candidates":[{{"content":{{"parts":[{}],"role":"model"}},"index":0}}]}})", part) +
         "\r\n\r\n";
}
const std::string google_stop =
    "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"\"}],\"role\":\"model\"},\"finishReason\":\"STOP\","
    "\"index\":0}]}\r\n\r\n";

TEST_F(SendTest, MediaStreamedIntoAReplyDeletedMeanwhileGoWithIt) {
  LoopbackServer google;
  use_google_ai(google);
  auto held = std::make_shared<Gate>();
  google.handle("/v1beta/models/gemini-2.5-flash:streamGenerateContent", [held](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) {
      return Reply::text(google_event(R"({"text":"Dot"})") + google_stop)
          .with_header("Content-Type", "text/event-stream");
    }
    // The image travels inside the event as base64, so it becomes a file only once this item is
    // handled.
    std::string image = fmt::format(R"({{"inlineData":{{"mimeType":"image/png","data":"{}"}}}})",
                                    vara::encode_base64(xfile::test::png_bytes()));
    return Reply::stream({{google_event(R"({"text":"Here:"})")}, {google_event(image) + google_stop, held}})
        .with_header("Content-Type", "text/event-stream");
  });
  set_draft("draw a dot", "google-ai", "gemini-2.5-flash");
  start_from_draft();
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2 && text_of(messages(0)[1]) == "Here:"; }));
  auto reply = messages(0)[1];
  // Only the text has arrived by now. Opening the gate afterwards delivers the image for a message
  // that no longer exists.
  app->enter(
      [&](dore::App& a) { xmodels::message::delete_message(a, window().models(), threads()[0].read(a).id, reply.id); });
  held->open();
  ASSERT_TRUE(wait_until_finished());
  // The user message stays, and the late item does not bring the reply back.
  EXPECT_EQ(messages(0).size(), 1u);
  ASSERT_TRUE(pump_until([&] { return xfile::test::file_names(files_dir).empty(); }));
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SendTest, AnAttachmentOfAnotherKindFailsTheSendWithItsKind) {
  LoopbackServer ollama;
  open_conversation(ollama);
  xfile::test::TempDir picked;
  // The order matters: the PNG is copied before the GIF is refused, which is what the count at the
  // end relies on.
  auto png = picked.write("ok.png", xfile::test::png_bytes());
  auto gif = picked.write("anim.gif", xfile::test::gif_bytes());
  auto before = ollama.requests().size();
  send("look", {png, gif});
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"unsupported file_format=gif"});
  EXPECT_EQ(ollama.requests().size(), before);  // nothing was asked
  auto turn = messages(0);
  EXPECT_EQ(text_of(turn[2]), "look");  // the user message keeps its text
  // The reply was already there when the attachment failed, so it ends like one whose request
  // failed: no content, and a finished status.
  EXPECT_EQ(turn[3].content, std::nullopt);
  EXPECT_EQ(turn[3].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  // The copy made before the failing one stays in the files folder.
  std::size_t png_copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(files_dir))
    png_copies += entry.path().extension() == ".png";
  EXPECT_EQ(png_copies, 1u);
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
