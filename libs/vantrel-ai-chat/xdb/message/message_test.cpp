/*
 * Runs the message statements against a real store and checks both what the functions return and
 * what the rows hold. The fixture prepares one conversation with two threads; tests write mostly
 * through its held connection and read back through the pool. Raw SQL serves to look at stored
 * values the decoder would hide, and to plant values the functions would not write. Expected ids
 * and counts rely on each test starting with an empty `messages` table.
 */
#include "vantrel-ai-chat/xdb/message/message.h"

#include <gtest/gtest.h>

#include <mutex>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {
namespace {

class MessageTest : public test::StoreTest {
 protected:
  // The conversation comes first because both threads refer to it. `connection_` stays acquired
  // for the whole test, so calls that go through `pool()` have to run beside it.
  MessageTest() : connection_(*pool().acquire()) {
    conversation_ = *conversation::create_conversation(*connection_, std::nullopt, false, false);
    thread_ = *thread::create_thread(*connection_, conversation_, {});
    other_thread_ = *thread::create_thread(*connection_, conversation_, {});
  }
  // A `thread` of 0 stands for `thread_`; it cannot clash with a real thread, as SQLite hands out
  // ids from 1. `ASSERT_` macros need a function that returns void, so a failure is recorded with
  // `EXPECT_TRUE` and 0 comes back.
  std::int64_t create(std::optional<Content> content, Role role = Role::User, std::int64_t thread = 0) {
    auto id = message::create_message(*connection_, thread ? thread : thread_, role, content);
    EXPECT_TRUE(id) << id.error().chain();
    return id.value_or(0);
  }
  // Uses the overload that takes a pool, so the messages are read beside `connection_` and must be
  // committed before they can be seen. An id missing from `threads` is not read at all.
  std::vector<Message> read(std::vector<std::int64_t> threads) {
    auto messages = message::read_messages(pool(), threads);
    EXPECT_TRUE(messages) << messages.error().chain();
    return messages.value_or(std::vector<Message>{});
  }
  sqlite::PooledConnection connection_;
  std::int64_t conversation_ = 0;
  std::int64_t thread_ = 0;
  std::int64_t other_thread_ = 0;
};

TEST_F(MessageTest, CreatedMessagesReadBackAsStored) {
  auto user = create(Content::text("it's \"quoted\""));
  auto assistant = create(std::nullopt, Role::Assistant);
  EXPECT_EQ(assistant, user + 1);
  // `quote` turns NULL into the text NULL. Without it, joining a NULL with `||` would make the
  // whole result NULL, and it could not be seen which column was set.
  EXPECT_EQ(scalar(fmt::format(
                "SELECT quote(content) || quote(is_pinned) || quote(provider_message_id) FROM messages WHERE id = {}",
                assistant)),
            "NULLNULLNULL");
  auto messages = read({thread_});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].role, Role::User);
  EXPECT_EQ(messages[0].content, Content::text("it's \"quoted\""));
  EXPECT_EQ(messages[0].is_pinned, false);
  EXPECT_EQ(messages[1].role, Role::Assistant);
  EXPECT_EQ(messages[1].content, Content::text(""));  // NULL reads as empty text
  EXPECT_EQ(messages[1].async_status.kind, AsyncStatus::Kind::Ready);
}

TEST_F(MessageTest, ContentAndProviderIdUpdatesLeaveTimestampsAlone) {
  auto id = create(std::nullopt, Role::Assistant);
  // A fixed past time makes an unwanted change visible. Timestamps made by the test itself could
  // fall within the same second as the updates and look unchanged.
  ASSERT_TRUE(
      raw().execute("UPDATE messages SET updated_at = '2020-01-01 00:00:00', created_at = '2020-01-01 00:00:00'"));
  Content content =
      Content::parts({Part::text("hi"), Part::file(File{SharedString("/f/a.png"), std::nullopt, FileType::PNG})});
  ASSERT_TRUE(message::update_message_content(*connection_, id, content));
  ASSERT_TRUE(message::update_message_provider_message_id(*connection_, id, "0123"));
  EXPECT_EQ(scalar("SELECT updated_at || created_at FROM messages"), "2020-01-01 00:00:002020-01-01 00:00:00");
  auto messages = read({thread_});
  EXPECT_EQ(messages[0].content, content);
  EXPECT_EQ(messages[0].provider_message_id, SharedString("0123"));
  ASSERT_TRUE(message::update_message_provider_message_id(*connection_, id, std::nullopt));
  EXPECT_EQ(scalar("SELECT quote(provider_message_id) FROM messages"), "NULL");
  // No message has the id 9999: an update that matches no row is a success, not an error.
  EXPECT_TRUE(message::update_message_content(*connection_, 9999, Content::text("none")));
}

TEST_F(MessageTest, ReplyMarksReadBackAndANewStartMarksTheRepliesStillBeingWritten) {
  struct Case {
    std::optional<ReplyMark> mark;
    std::string stored;              // quoted
    std::optional<ReplyMark> after;  // read after the start's sweep
  };
  // `stored` is compared with the output of `quote`, which adds outer single quotes and doubles
  // those inside, so `it's` appears as `it''s`.
  const std::vector<Case> cases = {
      {std::nullopt, "NULL", std::nullopt},
      {ReplyMark::generating(), "'Generating'", ReplyMark::interrupted()},
      {ReplyMark::stopped(), "'Stopped'", ReplyMark::stopped()},
      {ReplyMark::interrupted(), "'Interrupted'", ReplyMark::interrupted()},
      // An error's text is kept as it is, one that looks like another mark too.
      {ReplyMark::failed("it's \"Stopped\"\nError: twice"), "'Error: it''s \"Stopped\"\nError: twice'",
       ReplyMark::failed("it's \"Stopped\"\nError: twice")},
      {ReplyMark::failed("Stopped"), "'Error: Stopped'", ReplyMark::failed("Stopped")},
  };
  std::vector<std::int64_t> ids;
  // The messages are created in the order of the cases, and reads come in ascending id, so
  // `read_back[i]` below belongs to `cases[i]`.
  for (const Case& c : cases) {
    ids.push_back(create(Content::text("so far"), Role::Assistant));
    ASSERT_TRUE(message::update_message_reply_mark(*connection_, ids.back(), c.mark));
    EXPECT_EQ(scalar(fmt::format("SELECT quote(reply_mark) FROM messages WHERE id = {}", ids.back())), c.stored);
  }
  auto read_back = read({thread_});
  ASSERT_EQ(read_back.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(read_back[i].reply_mark, cases[i].mark) << i;

  // Only the one `Generating` row of the six is changed. The content checks that follow show that
  // the text written so far survives the sweep.
  EXPECT_EQ(message::mark_interrupted_replies(*connection_), 1);
  read_back = read({thread_});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(read_back[i].reply_mark, cases[i].after) << i;
    EXPECT_EQ(read_back[i].content, Content::text("so far")) << i;
  }
  // The earlier sweep left no `Generating` row, so repeating it marks nothing.
  EXPECT_EQ(message::mark_interrupted_replies(*connection_), 0);
}

TEST_F(MessageTest, ContentThatCannotBeStoredFailsAndChangesNothing) {
  auto id = create(Content::text("kept"));
  // The first part could be stored by itself; the second has no stored form, and that is enough to
  // refuse the content as a whole.
  Content transient = Content::parts({Part::text("a"), Part{Part::RemoteFile{SharedString("https://x.test/i.png")}}});
  auto updated = message::update_message_content(*connection_, id, transient);
  ASSERT_FALSE(updated);
  EXPECT_NE(updated.error().chain().find("Part::RemoteFile"), std::string::npos);
  // The quotes are part of the stored value, since text is kept as a JSON string. The old value
  // shows that the failed update never reached the row.
  EXPECT_EQ(scalar("SELECT content FROM messages"), "\"kept\"");
  EXPECT_FALSE(message::create_message(*connection_, thread_, Role::Assistant, transient));
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages"), 1);
}

TEST_F(MessageTest, AReadTakesEachThreadsNewestThousandInTheirOrder) {
  EXPECT_TRUE(read({}).empty());
  // One transaction spares the 2100 inserts a commit each. It has to be committed before the
  // reads, which run on another connection and would not see the open transaction's rows.
  ASSERT_TRUE(connection_->execute_script("BEGIN"));
  std::vector<std::int64_t> mine, other;
  // Interleaved, as the threads of one conversation answer side by side.
  for (int i = 0; i < 1500; ++i) {
    mine.push_back(create(Content::text(fmt::format("a{}", i))));
    if (i < 600) other.push_back(create(Content::text("b"), Role::User, other_thread_));
  }
  ASSERT_TRUE(connection_->execute_script("COMMIT"));
  auto newest = read({thread_});
  ASSERT_EQ(newest.size(), 1000u);
  // Of 1500 messages the newest 1000 remain, so the first one returned is number 1500 - 1000 =
  // 500, counted from 0.
  EXPECT_EQ(newest.front().id, mine[500]);
  EXPECT_EQ(newest.front().content, Content::text("a500"));
  EXPECT_EQ(newest.back().id, mine.back());
  auto both = read({other_thread_, thread_});
  // 600 from the shorter thread, which is under the limit, plus 1000 from the longer one. The
  // shorter thread comes first because it was asked for first, although the ids of the two are
  // interleaved.
  ASSERT_EQ(both.size(), 1600u);
  EXPECT_EQ(both.front().id, other.front());
  EXPECT_EQ(both[599].id, other.back());
  EXPECT_EQ(both[600].id, mine[500]);
  for (std::size_t i = 1; i < both.size(); ++i) {
    // Ids ascend only within a thread. From index 599 to 600 they go down, because `mine[500]` was
    // inserted before `other[599]`.
    if (both[i].thread_id == both[i - 1].thread_id) {
      ASSERT_LT(both[i - 1].id, both[i].id);
    }
  }
}

TEST_F(MessageTest, ReadByThreadGivesOneListPerIdInTheOrderGiven) {
  std::vector<std::int64_t> mine, other;
  for (int i = 0; i < 3; ++i) {
    mine.push_back(create(Content::text("a")));
    other.push_back(create(Content::text("b"), Role::Assistant, other_thread_));
  }
  // Placed between two threads that have messages, so a list dropped for the empty thread would
  // move `mine` from index 2 to 1 and fail the checks.
  const std::int64_t empty_thread = *thread::create_thread(*connection_, conversation_, {});
  std::vector<std::int64_t> ids = {other_thread_, empty_thread, thread_};
  auto lists = message::read_messages_by_thread(*connection_, ids);
  ASSERT_TRUE(lists) << lists.error().chain();
  ASSERT_EQ(lists->size(), 3u);
  auto ids_of = [](const std::vector<Message>& messages) {
    std::vector<std::int64_t> out;
    for (const Message& message : messages) out.push_back(message.id);
    return out;
  };
  EXPECT_EQ(ids_of((*lists)[0]), other);
  EXPECT_TRUE((*lists)[1].empty());
  EXPECT_EQ(ids_of((*lists)[2]), mine);
  EXPECT_EQ((*lists)[2][0].content, Content::text("a"));
  EXPECT_EQ((*lists)[0][0].role, Role::Assistant);
  EXPECT_TRUE(message::read_messages_by_thread(*connection_, {})->empty());
}

TEST_F(MessageTest, BookmarksAreTrueOrNullAndReadWithoutProviderId) {
  auto id = create(Content::text("a"));
  auto other = create(Content::text("b"));
  // The provider id is set on the message that stays pinned, so the `std::nullopt` read below
  // shows that the pinned read does not fetch it, not that there was none.
  ASSERT_TRUE(message::update_message_provider_message_id(*connection_, id, "resp_1"));
  ASSERT_TRUE(message::update_message_is_pinned(pool(), id, true));
  // Pinned and then unpinned, so that the row is written by the `false` case and does not merely
  // keep its initial NULL.
  ASSERT_TRUE(message::update_message_is_pinned(pool(), other, true));
  ASSERT_TRUE(message::update_message_is_pinned(pool(), other, false));
  EXPECT_EQ(scalar(fmt::format("SELECT quote(is_pinned) FROM messages WHERE id = {}", other)), "NULL");
  auto pinned = message::read_pinned_messages(pool());
  ASSERT_TRUE(pinned);
  ASSERT_EQ(pinned->size(), 1u);
  EXPECT_EQ((*pinned)[0].id, id);
  EXPECT_EQ((*pinned)[0].is_pinned, true);
  EXPECT_EQ((*pinned)[0].provider_message_id, std::nullopt);
  ASSERT_TRUE(message::delete_message(pool(), id));
  EXPECT_TRUE(message::read_pinned_messages(pool())->empty());
}

TEST_F(MessageTest, HandEditedRowsDecodeLenientlyOrAreSkippedWithALog) {
  // Collects the log lines for the check at the end. The lock guards the list in case lines are
  // written from more than one thread.
  struct Sink : xlog::Sink {
    void write_line(std::string_view line) override {
      std::lock_guard lock(mutex);
      lines.emplace_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  auto sink = std::make_shared<Sink>();
  xlog::install_for_test(sink);
  auto lower = create(Content::text("x"));
  auto number = create(Content::text("y"));
  auto bare = create(Content::text("z"));
  // The role in lower case is not recognised and the message reads back as `User`, without an
  // error and without losing the row.
  ASSERT_TRUE(raw().execute("UPDATE messages SET role = 'assistant' WHERE id = ?1", lower));
  // A blob is not text, so this content reads as absent. That differs from a stored NULL, which
  // reads as empty text.
  ASSERT_TRUE(raw().execute("UPDATE messages SET content = X'05' WHERE id = ?1", number));
  // Text that is not JSON is taken as the message's plain text.
  ASSERT_TRUE(raw().execute("UPDATE messages SET content = 'plain words' WHERE id = ?1", bare));
  // The thread id names no thread, so the insert needs foreign keys switched off. A text that is
  // not a number stays text in an SQLite integer column, and decoding it as an id then fails.
  ASSERT_TRUE(raw().execute_script(
      "PRAGMA foreign_keys = OFF; INSERT INTO messages (thread_id, role, content, is_pinned) VALUES ('not a number', 'User', '\"bad\"', TRUE)"));
  // Pinning all four rows brings the broken one into the pinned read. The read by thread does not
  // meet it, because its thread id does not match.
  ASSERT_TRUE(raw().execute("UPDATE messages SET is_pinned = TRUE"));

  auto messages = read({thread_});
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].role, Role::User);
  EXPECT_EQ(messages[1].content, std::nullopt);
  EXPECT_EQ(messages[2].content, Content::text("plain words"));

  auto pinned = message::read_pinned_messages(pool());
  ASSERT_TRUE(pinned);
  EXPECT_EQ(pinned->size(), 3u);  // the row with a text thread id is skipped
  // Taken out before `lines` is read below without the lock, so that no further log line is sent
  // to this sink.
  xlog::uninstall_for_test();
  bool logged = false;
  for (auto& line : sink->lines) logged |= line.find("skipped undecodable row") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
