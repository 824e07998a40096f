// Opening conversations from the sidebar over the real store and runtime, with an Ollama server
// on loopback: loads raced on the virtual clock (one held by a timer), the shown conversation
// clicked again, and temporary conversations.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"

#include <memory>

#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_input_section/send_message_from_input/send_message_from_input.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xmodels/thread/read_threads.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {
namespace {

using namespace vid_irid::test;
using ThreadsResult = vara::Result<std::vector<xmodels::Thread>>;

// The store's read, started only once the virtual clock has passed `delay`.
scheduler::Task<ThreadsResult> read_after(scheduler::Task<void> timer, std::int64_t id, std::shared_ptr<bool> finished,
                                          dore::AsyncApp cx) {
  // Nothing is read until the timer fires, so a test decides when by advancing the clock.
  co_await timer;
  auto read = cx.update([&](dore::App& app) { return xmodels::thread::read_conversation_threads_messages(app, id); });
  if (!read) co_return tl::unexpected(read.error());
  auto threads = co_await *read;
  *finished = true;
  // `finished` is already true here, before the awaiting task has the threads. A test that waits
  // for it must let the dispatcher run on before checking what landed.
  co_return threads;
}

// The timer is made when the read is called, so the delay counts from the opening and not from the
// call that builds this function.
ThreadRead held_read(std::chrono::seconds delay, std::shared_ptr<bool> finished) {
  return [delay, finished](dore::App& app, std::int64_t id) {
    auto timer = app.background_executor().timer(delay);
    return app.spawn([timer = std::move(timer), id, finished](dore::AsyncApp cx) mutable {
      return read_after(std::move(timer), id, finished, std::move(cx));
    });
  };
}

class OpenConversationTest : public EngineTest {
 protected:
  OpenConversationTest() {
    use_ollama(ollama, {language_model("llama3:8b")});
    // Title requests and chat requests reach the same path, so the body tells them apart: a title
    // is answered with "Name", a message with "reply".
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
      return Reply::text(ollama_reply({"reply"}));
    });
  }

  // Sends `text` as the first message of a new conversation, waits for the reply to finish and
  // returns the conversation's id. The temporary flag goes onto the draft before the send, and the
  // new conversation is left on screen, so of several started in a row the last is the one shown.
  std::int64_t start(std::string text, bool temporary = false) {
    show_new_conversation_view();
    set_draft(std::move(text), "ollama", "llama3:8b");
    app->enter([&](dore::App& a) {
      a.update(window().transient_conversation,
               [&](xmodels::TransientConversation& t, auto&) { t.is_temporary = temporary; });
    });
    start_from_draft();
    EXPECT_TRUE(wait_until_finished());
    return conversation().id;
  }
  void open(std::int64_t id, ThreadRead read = store_thread_read()) {
    app->enter([&](dore::App& a) { open_conversation_preview(a, *state, id, std::move(read)); });
  }
  // The empty string stands both for no messages and for a first message without content.
  std::string first_message_text() {
    auto all = messages(0);
    return all.empty() || !all[0].content ? "" : xcontent::content_text(*all[0].content);
  }
  int tab() { return window().content_tab.read(*app).value; }

  LoopbackServer ollama;
};

// The opening of "First" is held for ten virtual seconds while "Second" is opened and lands. When
// the held load finishes at last, it must change neither the identity nor the threads on screen.
TEST_F(OpenConversationTest, ALoadOvertakenByALaterOpeningIsDropped) {
  const std::int64_t first = start("First");
  const std::int64_t second = start("Second");
  ASSERT_EQ(conversation().id, second);
  // The baseline that shows the refused send stored nothing.
  const std::int64_t stored_messages = count("SELECT count(*) FROM messages");

  auto held_finished = std::make_shared<bool>(false);
  open(first, held_read(std::chrono::seconds(10), held_finished));
  // The conversation carries its new identity at once, but no threads until its load lands: a
  // send now reaches no thread of the conversation shown before.
  EXPECT_EQ(conversation().id, first);
  EXPECT_TRUE(threads().empty());
  app->enter([&](dore::App& a) {
    a.update(window().transient_conversation,
             [](xmodels::TransientConversation& t, auto&) { t.message_content = vara::SharedString("Lost?"); });
    EXPECT_FALSE(send_message_from_input(
        a, [](dore::App&) {}, *state, *app_state));
  });
  // Lets any work the send might have queued run first; without this the unchanged count would
  // prove little.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(count("SELECT count(*) FROM messages"), stored_messages);

  open(second);
  // One thread with two messages: the text sent and its reply.
  ASSERT_TRUE(pump_until([&] { return threads().size() == 1 && messages(0).size() == 2; }));
  EXPECT_EQ(first_message_text(), "Second");

  platform->dispatcher().advance_clock(std::chrono::seconds(10));
  ASSERT_TRUE(pump_until([&] { return *held_finished; }));
  // The flag only says that the read is done. Running until parked takes the opening's task on to
  // its own check, where the late threads are dropped.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(conversation().id, second);
  ASSERT_EQ(threads().size(), 1u);
  EXPECT_EQ(first_message_text(), "Second");
  EXPECT_EQ(tab(), vid_irid::AIChatContentTab::kConversation);
}

TEST_F(OpenConversationTest, TheTabSwitchesOnlyOnceTheThreadsAreThere) {
  const std::int64_t id = start("Hello");
  // Leaves no conversation shown; otherwise the opening below would find `id` already on screen
  // and return early.
  show_new_conversation_view();
  auto finished = std::make_shared<bool>(false);
  open(id, held_read(std::chrono::seconds(5), finished));
  platform->dispatcher().run_until_parked();
  // While the load is held the identity has changed but the tab has not; only the passing of the
  // five seconds brings the switch.
  EXPECT_EQ(tab(), vid_irid::AIChatContentTab::kNewConversation);
  EXPECT_EQ(conversation().id, id);
  platform->dispatcher().advance_clock(std::chrono::seconds(5));
  ASSERT_TRUE(pump_until([&] { return tab() == vid_irid::AIChatContentTab::kConversation; }));
  EXPECT_EQ(threads().size(), 1u);
  EXPECT_EQ(first_message_text(), "Hello");
}

TEST_F(OpenConversationTest, ClickingTheShownConversationDoesNothing) {
  const std::int64_t id = start("Hello");
  auto reads = std::make_shared<int>(0);
  // Counts its calls in place of the store's plain read, so a count of 0 shows that the opening
  // returned before asking for threads.
  open(id, [reads](dore::App& app, std::int64_t conversation_id) {
    ++*reads;
    return xmodels::thread::read_conversation_threads_messages(app, conversation_id);
  });
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(*reads, 0);
  EXPECT_EQ(threads().size(), 1u);
}

TEST_F(OpenConversationTest, ATemporaryConversationOpenedIsKeptAndGoesWhenAnotherOpens) {
  const std::int64_t kept = start("Kept");
  const std::int64_t temporary = start("Temporary", true);
  // Makes sure the row is stored and flagged, so that a count of 0 further down means it was
  // deleted and not that it was never there.
  ASSERT_EQ(count(fmt::format("SELECT count(*) FROM conversations WHERE id = {} AND is_temporary", temporary)), 1);
  // Back on the kept conversation as the fixture shows it (no removal), the temporary preview is
  // listed but not shown.
  show_conversation(kept);
  open(temporary);
  ASSERT_TRUE(pump_until([&] { return conversation().id == temporary && threads().size() == 1; }));
  // Runs any deletion the opening may have queued, so the checks below would notice if the clicked
  // conversation itself were removed.
  platform->dispatcher().run_until_parked();
  EXPECT_TRUE(conversation().is_temporary);
  EXPECT_EQ(first_message_text(), "Temporary");
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", temporary)), 1);

  open(kept);
  // The row is waited for because its removal from the store need not be done when the opening
  // returns.
  ASSERT_TRUE(pump_until(
      [&] { return count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", temporary)) == 0; }));
  ASSERT_TRUE(pump_until([&] { return conversation().id == kept && threads().size() == 1; }));
  EXPECT_EQ(first_message_text(), "Kept");
  // The deleted conversation has to leave the preview list as well as the store.
  auto previews = window().conversation_preview_vec_entity.read(*app).items;
  for (const auto& p : previews) EXPECT_NE(p.read(*app).id, temporary);
}

TEST_F(OpenConversationTest, AnIdWithoutAPreviewOnlySwitchesTheTab) {
  const std::int64_t id = start("Hello");
  show_new_conversation_view();
  // The test has made a single conversation, so an id 100 higher has no preview.
  open(id + 100);
  ASSERT_TRUE(pump_until([&] { return tab() == vid_irid::AIChatContentTab::kConversation; }));
  // Still 0, as the new conversation view left it: without a preview no identity is written.
  EXPECT_EQ(conversation().id, 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
