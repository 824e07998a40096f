/*
 * Drives image and video replies from the draft to the stored row against a loopback server. A
 * test scripts the server's answers, starts a generation, waits for its end and then compares the
 * message entity, the database row and the toasts. Rows are written through a queue and can lag
 * behind the entities, so a check for a changed row pumps until the change is there. Later tests
 * regenerate a reply, and one blocks a row's queue to prove the order of its writes.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_media_message.h"

#include <fstream>

#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

// An OpenAI server for images and videos: images are links back to it, videos are jobs polled
// until the third poll says completed. The waits between polls are recorded and kept short.
class MediaTest : public EngineTest {
 protected:
  MediaTest() {
    open_ai.reply("/img/1.png", Reply::text(xfile::test::png_bytes()));
    open_ai.reply("/img/gone.png", Reply::text("nope", 404));
    open_ai.reply("/v1/videos", Reply::text(R"({"id":"vid_7","status":"queued"})"));
    // A handler and not a fixed reply, because the answer depends on the count: polls 1 and 2 say
    // in_progress, poll 3 says completed.
    open_ai.handle("/v1/videos/vid_7", [this](const RecordedRequest&) {
      return Reply::text(++polls < 3 ? R"({"status":"in_progress"})" : R"({"status":"completed"})");
    });
    open_ai.reply("/v1/videos/vid_7/content", Reply::stream({{xfile::test::iso_media_bytes("isom")}}));
    install_sleep();
    use_open_ai(open_ai);
  }
  // Replaces the wait between polls by one that notes the duration asked for and then sleeps 5 ms.
  // Three waits of five seconds thus take about 15 ms, and their requested length can still be
  // checked.
  void install_sleep() {
    xruntime::Runtime* runtime = &xruntime_app::AsyncRuntime::global(*app).runtime();
    app->insert_global(PollSleep{[this, runtime](std::chrono::milliseconds duration) {
      // The lock lets the hook be called from a thread other than the test's.
      std::lock_guard lock(mutex);
      sleeps.push_back(duration);
      return short_sleep(runtime);
    }});
  }
  // The runtime is a parameter and so lives in the coroutine's own frame, which then does not
  // depend on the lambda that started it.
  static scheduler::Task<void> short_sleep(xruntime::Runtime* runtime) {
    co_await runtime->sleep(std::chrono::milliseconds(5));
  }
  // Writes the provider's JSON by hand, one url object for each path. The comma is left out before
  // the first object, when `data` is still empty. A later call replaces the earlier answer, which
  // the regeneration tests rely on.
  void images_answer(std::vector<std::string> paths) {
    std::string data;
    for (const auto& path : paths)
      data += fmt::format("{}{{\"url\":\"{}\"}}", data.empty() ? "" : ",", open_ai.url(path));
    open_ai.reply("/v1/images/generations", Reply::text("{\"data\":[" + data + "]}"));
  }

  LoopbackServer open_ai;
  // Raised by the server's handler and read by the test, hence atomic.
  std::atomic<int> polls{0};
  std::mutex mutex;
  std::vector<std::chrono::milliseconds> sleeps;
};

TEST_F(MediaTest, AnImageModelAnswersWithTheStoredImage) {
  images_answer({"/img/1.png"});
  set_draft("a lighthouse", "open-ai", "dall-e-3");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  // Index 0 is the user's message, index 1 the reply.
  auto reply = messages(0)[1];
  ASSERT_TRUE(reply.content && reply.content->as_parts()) << (reply.content ? "text" : "none");
  const auto& file = std::get<xdb::File>(reply.content->as_parts()->at(0).kind);
  EXPECT_EQ(file.file_type, xdb::FileType::PNG);
  // The content names the app's own copy in its files directory, not the provider's link.
  EXPECT_EQ(std::filesystem::path(file.path.str()).parent_path(), files_dir);
  EXPECT_TRUE(std::filesystem::exists(file.path.str()));
  EXPECT_EQ(reply.async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  ASSERT_TRUE(pump_until(
      [&] { return scalar(fmt::format("SELECT content IS NOT NULL FROM messages WHERE id = {}", reply.id)) == "1"; }));
  // One image of 1024x1024, whatever the text asks for; an image model names no conversation.
  auto sent = open_ai.requests();
  // The generation request comes first; fetching the image from its link follows it.
  EXPECT_EQ(sent[0].target, "/v1/images/generations");
  EXPECT_EQ(sent[0].body, R"({"model":"dall-e-3","n":1,"prompt":"a lighthouse","size":"1024x1024"})");
  EXPECT_EQ(conversation().name, std::nullopt);
}

TEST_F(MediaTest, AReplyWhoseImagesAllFailedIsAToastNotAnEmptySuccess) {
  // The generation request itself succeeds with one link, and the link then answers 404.
  images_answer({"/img/gone.png"});
  set_draft("a lighthouse", "open-ai", "dall-e-3");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"none of the 1 generated images could be saved"});
  auto reply = messages(0)[1];
  EXPECT_EQ(reply.content, std::nullopt);
  // Succeeded without content: the status only says that the generation has ended, and the toast
  // carries the failure.
  EXPECT_EQ(reply.async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
}

TEST_F(MediaTest, AVideoJobIsPolledDownloadedAndStoredWithItsJobId) {
  set_draft("waves at dusk", "open-ai", "sora-2");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(polls.load(), 3);
  // The hook notes what was asked for, so the list holds 5000 ms for each of the three polls
  // although each sleep took 5 ms.
  EXPECT_EQ(sleeps, (std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(5000))));
  auto reply = messages(0)[1];
  ASSERT_TRUE(reply.content && reply.content->as_parts());
  const auto& file = std::get<xdb::File>(reply.content->as_parts()->at(0).kind);
  EXPECT_EQ(file.file_type, xdb::FileType::MP4);
  std::filesystem::path stored(file.path.str());
  EXPECT_EQ(stored.extension(), ".mp4");
  // The file's name is the one it was stored under.
  EXPECT_EQ(file.name, vara::SharedString(stored.filename().string()));
  // The row keeps the job's id; the entity does not.
  ASSERT_TRUE(pump_until([&] {
    return scalar(fmt::format("SELECT provider_message_id FROM messages WHERE id = {}", reply.id)) == "vid_7";
  }));
  EXPECT_EQ(reply.provider_message_id, std::nullopt);
}

TEST_F(MediaTest, AFailedImageRegenerationKeepsTheOldImage) {
  images_answer({"/img/1.png"});
  set_draft("a lighthouse", "open-ai", "dall-e-3");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto first = messages(0)[1];
  ASSERT_TRUE(first.content);
  ASSERT_TRUE(pump_until(
      [&] { return scalar(fmt::format("SELECT content IS NOT NULL FROM messages WHERE id = {}", first.id)) == "1"; }));
  // Read only after the row has content; otherwise the comparisons below would start from an empty
  // row.
  std::string stored_row = scalar(fmt::format("SELECT content FROM messages WHERE id = {}", first.id));

  open_ai.reply("/v1/images/generations", Reply::text(R"({"error":{"message":"Billing hard limit reached"}})", 400));
  app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, first.id, *app_state); });
  // Holds before the test pumps again, because the status is set inside the call and not by the
  // spawned chain.
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Awaiting);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"Billing hard limit reached"});
  EXPECT_EQ(messages(0)[1].content, first.content);
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", first.id)), stored_row);

  // A successful one replaces it.
  images_answer({"/img/1.png"});
  app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, first.id, *app_state); });
  ASSERT_TRUE(wait_until_finished());
  // The server sends the same picture again, so the difference lies in how the new copy is stored,
  // not in its bytes.
  EXPECT_NE(messages(0)[1].content, first.content);
  ASSERT_TRUE(pump_until(
      [&] { return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", first.id)) != stored_row; }));
}

// An earlier write of a row, still waiting when the reply's content arrives: it writes "held"
// once released.
scheduler::Task<vara::Result<void>> held_write(xruntime::Runtime* runtime, std::shared_ptr<xdb::MainDb> cell,
                                               std::shared_ptr<std::atomic<bool>> released, std::int64_t id) {
  while (!released->load()) co_await runtime->sleep(std::chrono::milliseconds(5));
  auto write = xdb::with_main_db_connection(*runtime, cell, [id](sqlite::Connection& connection) {
    return xdb::message::update_message_content(connection, id, xdb::Content::text("held"));
  });
  auto written = co_await write;
  co_return written;
}

// A generated image is the reply's row's last word when the row's earlier writes were still
// queued: it is written behind them, as an edit or a mark of the row is, never before.
TEST_F(MediaTest, AMediaReplyIsWrittenBehindTheEarlierWritesOfItsRow) {
  // Puts a blocked write into the row's own queue, found by table name and id, and returns the
  // flag that lets it go. The flag is shared because the test and the waiting coroutine both use
  // it.
  auto hold_row = [&](std::int64_t id) {
    auto released = std::make_shared<std::atomic<bool>>(false);
    xruntime::Runtime* runtime = &xruntime_app::AsyncRuntime::global(*app).runtime();
    auto cell = xdb::ChatStore::global(*app).cell();
    xdb::ChatStore::global(*app).writes().submit(xdb::RowKey{xdb::name(xdb::MessageIden::Table), id},
                                                 [=] { return held_write(runtime, cell, released, id); });
    return released;
  };
  auto stored = [&](std::int64_t id) { return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", id)); };
  // Pumps for a fixed 300 ms. Before the release this gives a write that skipped the queue time to
  // land, and after it, time for a late write to replace the row.
  auto settle = [&] {
    auto until = std::chrono::steady_clock::now() + 300ms;
    pump_until([&] { return std::chrono::steady_clock::now() > until; });
  };
  {
    SCOPED_TRACE("a new image");
    // The gate keeps the server's answer back until the reply's id is known and its row is held.
    auto answer = std::make_shared<Gate>();
    open_ai.reply("/v1/images/generations",
                  Reply::stream({{"{\"data\":[{\"url\":\"" + open_ai.url("/img/1.png") + "\"}]}", answer}}));
    set_draft("a lighthouse", "open-ai", "dall-e-3");
    start_from_draft();
    ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2; }));
    const std::int64_t id = messages(0)[1].id;
    auto released = hold_row(id);
    answer->open();
    ASSERT_TRUE(wait_until_finished());
    ASSERT_TRUE(messages(0)[1].content && messages(0)[1].content->as_parts());
    settle();
    released->store(true);
    // The held text is stored as a JSON string, quotes included. Had the image been written first,
    // this wait would pass early, and the pause after it would let "held" replace the image and
    // fail the check.
    ASSERT_TRUE(pump_until([&] { return stored(id) != "\"held\"" && stored(id) != "NULL" && !stored(id).empty(); }));
    settle();
    EXPECT_NE(stored(id).find(R"("type":"file")"), std::string::npos) << stored(id);
  }
  {
    SCOPED_TRACE("a regenerated image");
    const std::int64_t id = messages(0)[1].id;
    const std::string first = stored(id);
    images_answer({"/img/1.png"});
    // Held before the regeneration starts, so the new image's write finds an earlier one waiting.
    // The row already has an image here, which is why the wait below also excludes the first
    // content.
    auto released = hold_row(id);
    app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, id, *app_state); });
    ASSERT_TRUE(wait_until_finished());
    settle();
    released->store(true);
    ASSERT_TRUE(pump_until([&] { return stored(id) != first && stored(id) != "\"held\""; }));
    settle();
    EXPECT_NE(stored(id).find(R"("type":"file")"), std::string::npos) << stored(id);
    EXPECT_NE(stored(id), first);
  }
}

TEST_F(MediaTest, RegeneratingNeedsAKnownModelAndAnExistingMessage) {
  images_answer({"/img/1.png"});
  set_draft("a lighthouse", "open-ai", "dall-e-3");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto thread_id = threads()[0].read(*app).id;
  // No message has this id. The model is checked before the message, so this call needs the model
  // still listed to get as far as the message's toast.
  app->enter([&](dore::App& a) { regenerate_message(a, *state, thread_id, 9999, *app_state); });
  // The model leaves the list: the thread's choice names nothing any more.
  use_open_ai(open_ai, {video_model("sora-2")});
  app->enter([&](dore::App& a) { regenerate_message(a, *state, thread_id, messages(0)[1].id, *app_state); });
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Message not found", "Please select a model"}));
  // Both refused calls returned before the status would have become Awaiting.
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
