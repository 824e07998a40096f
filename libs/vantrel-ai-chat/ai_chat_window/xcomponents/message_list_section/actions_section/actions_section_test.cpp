// The message action row: which buttons each message shows and enables, and what their clicks do
// to the conversation on screen, the bookmarks, the running generations and the store (a real
// SQLite file), with replies streamed by an Ollama server on loopback.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/actions_section.h"

#include <gtest/gtest.h>

#include <fstream>

#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/copy_message_button/copy_message_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/delete_message_dialog/delete_message_dialog.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/edit_message_drawer/edit_message_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using Kind = xdb::AsyncStatus::Kind;
using A = MessageAction;

// Checks 2 roles times 4 statuses times 3 contents, 24 cases in all. Text and parts contents are
// both in the table to show that just the presence of a content matters, not its kind.
TEST(ActionRowTable, RoleStatusAndContentDecideTheButtonsAndWhichAreEnabled) {
  struct Case {
    xdb::Role role;
    Kind status;
    std::optional<xdb::Content> content;
    std::vector<ActionButton> buttons;
  };
  const auto text = xdb::Content::text("hi");
  const auto parts = xdb::Content::parts({xdb::Part::text("hi")});
  // Expected row of a user's message: six entries, with neither regenerate nor stop, even in
  // status Awaiting.
  auto user = [](bool markdown, bool loading) {
    return std::vector<ActionButton>{{A::Copy, markdown},
                                     {A::Bookmark, true},
                                     {A::Edit, !loading},
                                     {A::Speak, markdown && !loading},
                                     {A::TokenCount, markdown && !loading},
                                     {A::Delete, true}};
  };
  // The same row with regenerate and stop placed before delete. The tests below rely on these two
  // being at positions 5 and 6.
  auto assistant = [](bool markdown, bool loading) {
    return std::vector<ActionButton>{{A::Copy, markdown},
                                     {A::Bookmark, true},
                                     {A::Edit, !loading},
                                     {A::Speak, markdown && !loading},
                                     {A::TokenCount, markdown && !loading},
                                     {A::Regenerate, !loading},
                                     {A::StopGeneration, loading},
                                     {A::Delete, true}};
  };
  // Filled with the role outermost and the content innermost, so a case sits at role * 12 + status
  // * 3 + content. Index 1 + 12, used below, is therefore the assistant's first status, Awaiting,
  // with the second content, the plain text.
  std::vector<Case> cases;
  for (xdb::Role role : {xdb::Role::User, xdb::Role::Assistant}) {
    for (Kind status : {Kind::Awaiting, Kind::Ready, Kind::Succeeded, Kind::Errored}) {
      for (const std::optional<xdb::Content>& content :
           {std::optional<xdb::Content>(), std::optional(text), std::optional(parts)}) {
        const bool markdown = content.has_value();
        const bool loading = status == Kind::Awaiting;
        cases.push_back(
            {role, status, content, role == xdb::Role::User ? user(markdown, loading) : assistant(markdown, loading)});
      }
    }
  }
  // Spelled out once, so the table above cannot be wrong in the same way as the code: a reply
  // being generated with text so far.
  EXPECT_EQ(cases[1 + 12].buttons, (std::vector<ActionButton>{{A::Copy, true},
                                                              {A::Bookmark, true},
                                                              {A::Edit, false},
                                                              {A::Speak, false},
                                                              {A::TokenCount, false},
                                                              {A::Regenerate, false},
                                                              {A::StopGeneration, true},
                                                              {A::Delete, true}}));
  // Role, content and status kind vary; the other fields are fixed, since `action_buttons` does
  // not read them.
  for (const Case& c : cases) {
    xdb::Message message{1,           2, c.role, std::nullopt, c.content, std::nullopt, xdb::AsyncStatus{c.status, {}},
                         std::nullopt};
    // A content always has a Markdown text (perhaps empty); none has none.
    EXPECT_EQ(action_buttons(message, c.content.has_value()), c.buttons)
        << xdb::role_text(c.role) << " " << static_cast<int>(c.status) << " " << c.content.has_value();
  }
}

// Sets up a finished or a half-streamed exchange for the tests, which then call the functions
// behind the buttons inside `app->enter` instead of simulating clicks. The helpers look at the
// first thread, once in memory and once in the database, because the two are updated at different
// times.
class MessageActionsTest : public EngineTest {
 protected:
  // A conversation of one exchange; the reply's stream waits at `gate` when one is given.
  void converse(std::string text, std::vector<std::filesystem::path> attachments = {},
                std::shared_ptr<Gate> gate = nullptr) {
    use_ollama(ollama);
    // One handler serves both kinds of request to this path. Title requests are recognised by
    // their prompt and answered before the counter is raised, so `replies` counts replies alone.
    ollama.handle("/api/chat", [gate, this](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Title"}));
      ++replies;
      // Just the first reply is held back: "partial " arrives at once and "rest" waits for the
      // gate. A later request, such as a regeneration, is answered in full straight away with its
      // number in the text.
      if (gate && replies == 1) return Reply::stream({{ollama_line("partial ")}, {ollama_line("rest", true), gate}});
      return Reply::text(ollama_reply({"Reply ", std::to_string(replies)}));
    });
    set_draft(std::move(text), "ollama", "llama3:8b", std::move(attachments));
    start_from_draft();
  }
  std::int64_t thread_id() { return threads()[0].read(*app).id; }
  // `at` throws if there is no message at the index, so a test with a wrong assumption fails
  // instead of reading past the end.
  dore::Entity<xmodels::Message> entity(std::size_t index) {
    return threads()[0].read(*app).message_vec_entity.read(*app).items.at(index);
  }
  // The column holds JSON, so a plain text comes back with its quotes, as in "\"Mine\"". For a
  // deleted message the result is "<no row>".
  std::string stored_content(std::int64_t id) {
    return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", id));
  }
  // True while a generation is registered for the message with this id.
  bool has_task(std::int64_t id) { return window().message_task_manager.read(*app).message_keys.contains(id); }

  LoopbackServer ollama;
  // Starts at 0 for each test, since gtest builds a new fixture object per test. The expected
  // "Reply 2" depends on that.
  std::atomic<int> replies{0};
};

// The Markdown is taken from `MessageDocuments`, then passed to `copy_message` and read back from
// the platform's clipboard.
TEST_F(MessageActionsTest, CopyPutsTheMessagesMarkdownOnTheClipboardWithItsAttachmentTags) {
  xfile::test::TempDir outside;
  // The file has to exist with its bytes before the message that attaches it is sent.
  std::ofstream(outside.path() / "cat.png", std::ios::binary) << xfile::test::png_bytes();
  converse("Look", {outside.path() / "cat.png"});
  ASSERT_TRUE(wait_until_finished());
  MessageDocuments documents;
  std::optional<vara::SharedString> markdown;
  app->enter([&](dore::App& a) { markdown = documents.document(entity(0), a).markdown; });
  ASSERT_TRUE(markdown);
  app->enter([&](dore::App& a) { copy_message(a, *markdown); });
  auto copied = platform->read_from_clipboard();
  ASSERT_TRUE(copied && copied->text());
  const std::string text = *copied->text();
  // The attachment follows the text after a blank line, as an image tag with the file's name as
  // title. The path behind the scheme differs from run to run, so just the beginning is compared.
  EXPECT_TRUE(text.starts_with("Look\n\n<img title=\"cat.png\" src=\"file://")) << text;
  EXPECT_NE(text.find("class=\"user-content\""), std::string::npos) << text;
  EXPECT_EQ(copied->entries.size(), 1u);
}

TEST_F(MessageActionsTest, BookmarksGoToTheFrontAndLeaveWhenToggledAgain) {
  converse("Question");
  ASSERT_TRUE(wait_until_finished());
  // In the first thread, index 0 is the question and index 1 the reply.
  const auto question = messages(0)[0].id, reply = messages(0)[1].id;
  auto bookmark = [&](std::int64_t id) {
    app->enter(
        [&](dore::App& a) { xmodels::message::change_bookmarked_message(a, window().models(), thread_id(), id); });
  };
  auto bookmarks = [&] {
    std::vector<std::int64_t> ids;
    for (const auto& m : window().bookmark_vec_entity.read(*app).items) ids.push_back(m.read(*app).id);
    return ids;
  };
  // The question is bookmarked first and the reply second, and the later one comes first in the
  // list. Toggling the question again leaves the reply alone.
  bookmark(question);
  bookmark(reply);
  EXPECT_EQ(bookmarks(), (std::vector<std::int64_t>{reply, question}));
  EXPECT_EQ(messages(0)[1].is_pinned, std::optional<bool>(true));
  bookmark(question);
  EXPECT_EQ(bookmarks(), (std::vector<std::int64_t>{reply}));
  EXPECT_EQ(messages(0)[0].is_pinned, std::optional<bool>(false));
  // The rows are written after the change in memory, hence the wait. A removed bookmark is false
  // in memory but NULL in the database.
  EXPECT_TRUE(pump_until([&] {
    return scalar(fmt::format("SELECT is_pinned FROM messages WHERE id = {}", reply)) == "1" &&
           scalar(fmt::format("SELECT is_pinned FROM messages WHERE id = {}", question)) == "NULL";
  }));
}

// Covers both forms a saved content can take, then an empty edit and a message that does not
// exist.
TEST_F(MessageActionsTest, SaveStoresATextAloneAsTextAndKeepsAttachedFilesAsParts) {
  xfile::test::TempDir outside;
  std::ofstream(outside.path() / "cat.png", std::ios::binary) << xfile::test::png_bytes();
  converse("With a picture", {outside.path() / "cat.png"});
  ASSERT_TRUE(wait_until_finished());
  const auto question = messages(0)[0], reply = messages(0)[1];

  // The reply's text alone: a text content again, not a one-part list; its status stays.
  auto reply_parts = edit_parts_snapshot(reply.content);
  ASSERT_EQ(reply_parts.size(), 1u);
  // The edits are pairs of a part's index and its new text; parts that no pair names keep their
  // value. Here index 0 is the reply's one part.
  app->enter([&](dore::App& a) {
    EXPECT_TRUE(save_message_edit(a, *state, thread_id(), reply.id, reply_parts, {{0, "Edited reply"}}));
  });
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text("Edited reply"));
  EXPECT_EQ(messages(0)[1].async_status, reply.async_status);
  EXPECT_TRUE(pump_until([&] { return stored_content(reply.id) == "\"Edited reply\""; })) << stored_content(reply.id);

  // The question's text changes, its file part stays as it was.
  auto question_parts = edit_parts_snapshot(question.content);
  ASSERT_EQ(question_parts.size(), 2u);
  // Finds the text part instead of assuming its place. With exactly two parts, asserted above, the
  // other index is 1 minus this one: 0 gives 1 and 1 gives 0.
  const std::size_t text_ix = std::holds_alternative<xdb::Part::Text>(question_parts[0].kind) ? 0 : 1;
  const std::size_t file_ix = 1 - text_ix;
  ASSERT_TRUE(std::holds_alternative<xcontent::File>(question_parts[file_ix].kind));
  app->enter([&](dore::App& a) {
    EXPECT_TRUE(save_message_edit(a, *state, thread_id(), question.id, question_parts, {{text_ix, "New words"}}));
  });
  ASSERT_TRUE(messages(0)[0].content && messages(0)[0].content->as_parts());
  const std::vector<xdb::Part> saved = *messages(0)[0].content->as_parts();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[text_ix], xdb::Part::text("New words"));
  EXPECT_EQ(saved[file_ix], question_parts[file_ix]);
  // Looks for the new words and the file name within the row, as the stored JSON also holds
  // details that vary between runs.
  EXPECT_TRUE(pump_until([&] {
    const std::string row = stored_content(question.id);
    return row.find("New words") != std::string::npos && row.find("cat.png") != std::string::npos;
  }));

  // No content: no entries, and Save stores an empty parts content.
  EXPECT_TRUE(edit_parts_snapshot(std::nullopt).empty());
  EXPECT_EQ(edited_content({}, {}), xdb::Content::parts({}));

  // A message the conversation no longer holds: nothing changes.
  app->enter([&](dore::App& a) {
    EXPECT_FALSE(save_message_edit(a, *state, thread_id(), 987654, reply_parts, {{0, "lost"}}));
  });
}

TEST_F(MessageActionsTest, StopEndsAStreamingReplyAndRegenerateAsksForANewOne) {
  auto gate = std::make_shared<Gate>();
  converse("Tell me", {}, gate);
  // Once the reply has a content, its first piece has arrived and the stream is waiting at the
  // gate. From here until the gate opens the reply cannot finish by itself, so the checks do not
  // depend on timing.
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content.has_value(); }));
  const auto reply = messages(0)[1].id;
  EXPECT_EQ(messages(0)[1].async_status.kind, Kind::Awaiting);
  EXPECT_TRUE(has_task(reply));
  auto buttons = action_buttons(messages(0)[1], true);
  EXPECT_EQ(buttons[5], (ActionButton{A::Regenerate, false}));
  EXPECT_EQ(buttons[6], (ActionButton{A::StopGeneration, true}));

  app->enter([&](dore::App& a) { vid_irid::stop_message_generation(a, *state, thread_id(), reply); });
  // Read right after the call with no pumping: stopping takes effect at once. The status becomes
  // Ready, not Succeeded, and the text received so far stays.
  EXPECT_EQ(messages(0)[1].async_status.kind, Kind::Ready);
  EXPECT_FALSE(has_task(reply));
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text("partial "));
  buttons = action_buttons(messages(0)[1], true);
  EXPECT_EQ(buttons[5], (ActionButton{A::Regenerate, true}));
  EXPECT_EQ(buttons[6], (ActionButton{A::StopGeneration, false}));
  gate->open();

  // Asks the server a second time for the same message. The gated stream was request 1, so the new
  // text is "Reply 2", and it replaces "partial " under the unchanged id.
  app->enter([&](dore::App& a) { vid_irid::regenerate_message(a, *state, thread_id(), reply, *app_state); });
  ASSERT_TRUE(pump_until([&] { return messages(0)[1].async_status.kind == Kind::Succeeded; }));
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text("Reply 2"));
  EXPECT_TRUE(pump_until([&] { return stored_content(reply) == "\"Reply 2\""; }));
}

// Saving while the reply is still streaming must end the generation first, or the next piece of
// the stream would replace the edit.
TEST_F(MessageActionsTest, AnEditOfAStreamingReplyStopsItAndStays) {
  auto gate = std::make_shared<Gate>();
  converse("Tell me", {}, gate);
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content.has_value(); }));
  const auto reply = messages(0)[1].id;
  app->enter([&](dore::App& a) {
    EXPECT_TRUE(save_message_edit(a, *state, thread_id(), reply, {xdb::Part::text("partial ")}, {{0, "Mine"}}));
  });
  // The status is Ready and the task is gone as soon as the save returns, before the server has
  // sent its last piece.
  EXPECT_EQ(messages(0)[1].async_status.kind, Kind::Ready);
  EXPECT_FALSE(has_task(reply));
  // The rest of the stream reaches nothing: the edit is what the message and its row keep.
  gate->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[1].content, xdb::Content::text("Mine"));
  EXPECT_TRUE(pump_until([&] { return stored_content(reply) == "\"Mine\""; }));
  // Keeps the app running for another 300 ms so that a late write from the stream would have time
  // to land, then reads the row once more. The condition becomes true through the passing of time,
  // so its result is not checked.
  auto until = std::chrono::steady_clock::now() + 300ms;
  pump_until([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(stored_content(reply), "\"Mine\"");
}

TEST_F(MessageActionsTest, DeletingAStreamingReplyStopsItAnnouncesTheRemovalAndDeletesTheRow) {
  auto gate = std::make_shared<Gate>();
  converse("Tell me", {}, gate);
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2 && messages(0)[1].content.has_value(); }));
  const auto reply = messages(0)[1].id;
  // Bookmarked beforehand, so that the deletion also has a bookmark to remove.
  app->enter(
      [&](dore::App& a) { xmodels::message::change_bookmarked_message(a, window().models(), thread_id(), reply); });
  std::vector<std::string> events;
  auto list = threads()[0].read(*app).message_vec_entity;
  auto subscription = app->subscribe<dore::VecEntityEvent<xmodels::Message>>(
      list, [&](auto, const dore::VecEntityEvent<xmodels::Message>& event, dore::App&) {
        // Any other kind of change is recorded too. Comparing with a list of exactly one entry
        // thus shows that the removal is announced once and that nothing else is.
        if (const auto* removed = std::get_if<dore::VecEntityEvent<xmodels::Message>::Removed>(&event.change)) {
          events.push_back("removed " + std::to_string(removed->index));
        } else {
          events.push_back("other");
        }
      });
  app->enter([](dore::App&) {});

  // Calls what the dialog's confirmation runs. The event, the end of the task and the shorter
  // lists are visible right away; index 1 in the event is the reply's place after the question.
  app->enter([&](dore::App& a) { confirm_delete_message(a, *state, thread_id(), reply); });
  EXPECT_EQ(events, std::vector<std::string>{"removed 1"});
  EXPECT_FALSE(has_task(reply));
  ASSERT_EQ(messages(0).size(), 1u);
  EXPECT_EQ(messages(0)[0].role, xdb::Role::User);
  EXPECT_TRUE(window().bookmark_vec_entity.read(*app).items.empty());
  // The row disappears from the database later than the message from memory, so this waits for it.
  EXPECT_TRUE(pump_until([&] { return stored_content(reply) == "<no row>"; }));

  // The stream was stopped: what the server sends now reaches nothing.
  gate->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0).size(), 1u);
  // Counted after the stream has ended, to show that no late write has put the deleted row back.
  EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM messages WHERE id = {}", reply)), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
