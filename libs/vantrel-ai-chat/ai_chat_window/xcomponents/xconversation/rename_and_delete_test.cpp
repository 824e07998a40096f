// Renaming and deleting stored conversations over the real store: Save with nothing typed, names
// emptied or changed (the row's name only, its updated_at kept), and deleting the shown
// conversation while it streams a reply, or another one.
#include <gtest/gtest.h>

#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/confirm_delete_conversation.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/conversation_name_draft.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xdb/store/store.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {
namespace {

using namespace vid_irid::test;

// Calls the draft functions and confirm_delete_conversation directly, with no drawer or dialog
// drawn, and compares three places: the preview, the conversation on screen and the database row.
// A loopback server plays the model. Row writes are queued, so settle() has to come between a
// save() and the stored() that checks it.
class RenameAndDeleteTest : public EngineTest {
 protected:
  RenameAndDeleteTest() { use_ollama(ollama, {language_model("llama3:8b")}); }

  // A stored conversation with one exchange; `name` is what naming the conversation yields (none:
  // naming fails and leaves it unnamed).
  std::int64_t start(std::string text, std::optional<std::string> name) {
    // The chat request and the naming request arrive at the same path; only the text "Summarize
    // title" in the body tells them apart. The name is captured by value because the handler is
    // called after this statement has ended.
    ollama.handle("/api/chat", [name](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) {
        return name ? Reply::text(ollama_reply({*name})) : Reply::text("{\"error\":\"busy\"}", 500);
      }
      return Reply::text(ollama_reply({"reply"}));
    });
    show_new_conversation_view();
    set_draft(std::move(text), "ollama", "llama3:8b");
    start_from_draft();
    EXPECT_TRUE(wait_until_finished());
    return conversation().id;
  }
  std::optional<std::string> preview_name(std::int64_t id) {
    auto preview = xmodels::vec_find(*app, window().conversation_preview_vec_entity,
                                     [&](const xmodels::ConversationPreview& p) { return p.id == id; });
    // No preview and a preview without a name both give none, so a test of a deletion also has to
    // look at the number of previews.
    if (!preview || !preview->read(*app).name) return std::nullopt;
    return preview->read(*app).name->str();
  }
  std::string stored(const char* column, std::int64_t id) {
    // The coalesce keeps two cases apart: a NULL column reads as "<null>", an emptied name as "".
    return scalar(fmt::format("SELECT coalesce({}, '<null>') FROM conversations WHERE id = {}", column, id));
  }
  // With no `typed_then` the draft is saved just as it was opened, like a Save click on an
  // untouched drawer.
  void save(std::int64_t id, std::optional<std::string> typed_then = std::nullopt) {
    app->enter([&](dore::App& a) {
      auto draft = open_conversation_name_draft(a, window(), id);
      if (typed_then) {
        // The "x" makes a real change first. An empty text on an unnamed draft would otherwise be
        // ignored; this way the draft goes from none to "x" to "".
        edit_conversation_name_on_change(draft, "x");
        edit_conversation_name_on_change(draft, *typed_then);
      }
      save_conversation_name(a, *state, id, *draft);
    });
  }
  // Every row write queued so far has reached the database.
  void settle() {
    // Pending tasks run first because they may still queue writes; waiting for the write queue
    // before them could miss those.
    platform->dispatcher().run_until_parked();
    xdb::ChatStore::global(*app).writes().wait_idle();
  }

  LoopbackServer ollama;
};

// Reaches a draft of none in two ways: the field never reports a change, or it reports the empty
// text it already shows. Both must leave the column NULL.
TEST_F(RenameAndDeleteTest, SaveWithoutTypingOnAnUnnamedConversationWritesNothing) {
  const std::int64_t id = start("Hello", std::nullopt);
  ASSERT_EQ(preview_name(id), std::nullopt);
  const std::string updated_at = stored("updated_at", id);
  save(id);
  settle();
  EXPECT_EQ(stored("name", id), "<null>");
  EXPECT_EQ(stored("updated_at", id), updated_at);
  EXPECT_EQ(preview_name(id), std::nullopt);
  // The field drawn with nothing in it reports the empty text it shows: still nothing to save.
  app->enter([&](dore::App& a) {
    auto draft = open_conversation_name_draft(a, window(), id);
    edit_conversation_name_on_change(draft, "");
    // Had the draft become an empty string here, the save would store "" and the last check would
    // no longer read "<null>".
    EXPECT_EQ(draft->name, std::nullopt);
    save_conversation_name(a, *state, id, *draft);
  });
  settle();
  EXPECT_EQ(stored("name", id), "<null>");
}

TEST_F(RenameAndDeleteTest, ARenameIsStoredAsTypedAndKeepsTheSidebarsOrder) {
  const std::int64_t older = start("First", "Trip");
  const std::int64_t shown = start("Second", "Plans");
  const std::string older_updated_at = stored("updated_at", older);
  const std::string shown_updated_at = stored("updated_at", shown);
  auto sidebar_order = [&] {
    std::vector<std::int64_t> ids;
    for (const auto& p : window().conversation_preview_vec_entity.read(*app).items) ids.push_back(p.read(*app).id);
    return ids;
  };
  // The store's order, as a start reads it.
  run(vid_irid::read_conversation_preview_vec_entity(*app, *state));
  // Taken from a fresh read of the store, so the comparisons below are against the order given by
  // the rows.
  const std::vector<std::int64_t> order = sidebar_order();
  ASSERT_EQ(order.size(), 2u);
  struct Case {
    std::int64_t id;
    std::string typed;
  };
  // The conversation started last is the one on screen, so its name is "Plans" until a case
  // renames it.
  std::string shown_name = "Plans";
  // The blanks around "Rome 2025" show that nothing is trimmed. The expected name on screen stays
  // "Plans" after the first case, then becomes "" and then "Plans, again".
  for (const Case& c : {Case{older, " Rome 2025 "}, Case{shown, ""}, Case{shown, "Plans, again"}}) {
    SCOPED_TRACE(c.typed);
    save(c.id, c.typed);
    settle();
    EXPECT_EQ(preview_name(c.id), c.typed);
    EXPECT_EQ(stored("name", c.id), c.typed);
    // The conversation on screen follows only its own rename.
    if (c.id == shown) shown_name = c.typed;
    // An emptied name must still be present: the optional holds "", not none. The check also
    // guards the dereference that follows.
    ASSERT_TRUE(conversation().name);
    EXPECT_EQ(conversation().name->str(), shown_name);
    EXPECT_EQ(sidebar_order(), order);
  }
  EXPECT_EQ(stored("updated_at", older), older_updated_at);
  EXPECT_EQ(stored("updated_at", shown), shown_updated_at);
  // At the next start the store's order (most recently updated first) is unchanged.
  restart();
  run(vid_irid::read_conversation_preview_vec_entity(*app, *state));
  EXPECT_EQ(sidebar_order(), order);
}

// Holds a reply halfway, deletes its conversation, then lets the rest of the stream go and checks
// that none of it arrives.
TEST_F(RenameAndDeleteTest, DeletingTheShownConversationStopsItsReplyFirst) {
  ollama.handle("/api/chat", [](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
    return Reply::text(ollama_reply({"reply"}));
  });
  const std::int64_t kept = start("Kept", "Kept");
  auto held = std::make_shared<Gate>();
  // Installed after start(), so the first conversation gets a complete reply and only the second
  // one is held.
  ollama.handle("/api/chat", [held](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
    // "partial " is sent at once; "more" and the closing line wait for the gate.
    return Reply::stream({{ollama_line("partial ")}, {ollama_line("more") + ollama_line("", true), held}});
  });
  show_new_conversation_view();
  set_draft("Doomed", "ollama", "llama3:8b");
  start_from_draft();
  const std::int64_t doomed = conversation().id;
  ASSERT_TRUE(pump_until([&] {
    // Message 0 is the user's text and message 1 the reply. Waiting for exactly "partial " puts
    // the deletion in the middle of the stream.
    auto all = messages(0);
    return all.size() == 2 && all[1].content && xcontent::content_text(*all[1].content) == "partial ";
  }));
  // Taken before the deletion, since the window shows another page afterwards; the handle keeps
  // the reply's entity readable for the check at the end.
  auto reply = threads()[0].read(*app).message_vec_entity.read(*app).items[1];

  app->enter([&](dore::App& a) { confirm_delete_conversation(a, *state, doomed); });
  // Checked before the dispatcher runs again: the page and the previews must change within the
  // call itself, without waiting for the row.
  EXPECT_EQ(window().content_tab.read(*app).value, vid_irid::AIChatContentTab::kNewConversation);
  EXPECT_EQ(preview_name(doomed), std::nullopt);
  EXPECT_EQ(window().conversation_preview_vec_entity.read(*app).items.size(), 1u);
  // Opened only now, so that a reply still running would have "more" to deliver after the
  // deletion.
  held->open();
  ASSERT_TRUE(
      pump_until([&] { return count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", doomed)) == 0; }));
  ASSERT_TRUE(wait_until_finished());
  platform->dispatcher().run_until_parked();
  // Nothing of the stream came after the deletion, neither to the entity nor to a row.
  EXPECT_EQ(xcontent::content_text(*reply.read(*app).content), "partial ");
  // The two rows left are the user's text and the reply of the kept conversation.
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 2);
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", kept)), 1);
}

// The deleted conversation is not the one on screen, yet the window must leave the one on screen
// as well.
TEST_F(RenameAndDeleteTest, DeletingAnotherConversationStillShowsTheNewConversationPage) {
  const std::int64_t other = start("Other", "Other");
  const std::int64_t shown = start("Shown", "Shown");
  app->enter([&](dore::App& a) { confirm_delete_conversation(a, *state, other); });
  EXPECT_EQ(window().content_tab.read(*app).value, vid_irid::AIChatContentTab::kNewConversation);
  // The window no longer holds the shown conversation, although its row is still there, as the
  // count below proves.
  EXPECT_EQ(conversation().id, 0);
  ASSERT_TRUE(
      pump_until([&] { return count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", other)) == 0; }));
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM conversations WHERE id = {}", shown)), 1);
  // Each start() stores a text and a reply, so four messages become two.
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 2);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
