// A process writing a streamed conversation is killed with SIGKILL; the database it leaves must
// be intact and hold every write that had returned before the kill.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::xdb {
namespace {

// The text depends on the id alone, so the parent can rebuild the expected content of a message
// from the id it read and no content has to cross the pipe.
std::string body(std::int64_t id) { return fmt::format("reply {} with some streamed text that grows the file", id); }

// Runs in the child: writes forever, reporting each message id once its statements returned.
[[noreturn]] void write_until_killed(const std::string& path, int report_fd) {
  // The child opens its own pool after the fork, because SQLite connections must not be carried
  // across one. Failures leave through `_exit`, which skips the exit handlers and buffers copied
  // from the test process; each step has its own code, which the parent prints.
  auto pool = open_main_db(path);
  if (!pool) _exit(2);
  auto connection = (*pool)->acquire();
  if (!connection) _exit(3);
  auto conversation = conversation::create_conversation(**connection, std::nullopt, false, false);
  auto thread = thread::create_thread(**connection, *conversation, {});
  if (!conversation || !thread) _exit(4);
  for (;;) {
    auto id = message::create_message(**connection, *thread, Role::Assistant, std::nullopt);
    if (!id) _exit(5);
    if (!message::update_message_content(**connection, *id, Content::text(body(*id)))) _exit(6);
    // The id is sent after both the insert and the update returned, so an id in the pipe stands
    // for a finished write. Eight bytes are below the pipe's atomic write size, so the parent
    // never reads half an id.
    if (write(report_fd, &*id, sizeof(*id)) != sizeof(*id)) _exit(7);
  }
}

TEST(StoreCrash, KilledWriterLeavesAnIntactDatabaseWithEveryCommittedRow) {
  sqlite::test::TempDir dir;
  auto path = dir.file("main.sqlite");
  {
    auto pool = open_main_db(path);  // created and migrated before the child starts
    ASSERT_TRUE(pool);
    (*pool)->close();
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    write_until_killed(path, fds[1]);
  }
  // With the parent's copy of the write end still open, a child that exits early would never cause
  // end of file and the read loop would hang.
  close(fds[1]);
  std::vector<std::int64_t> committed;
  std::int64_t id = 0;
  while (committed.size() < 500 && read(fds[0], &id, sizeof(id)) == sizeof(id)) committed.push_back(id);
  // SIGKILL cannot be caught, so the child closes nothing. Data already handed to the kernel
  // survives, so this covers the death of a process, not a power cut. A child that had exited by
  // itself is still unreaped here: `kill` succeeds and the `WIFSIGNALED` check reports its exit
  // code.
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(committed.size(), 500u);

  auto reopened = open_main_db(path);
  ASSERT_TRUE(reopened) << reopened.error().chain();
  auto connection = *(*reopened)->acquire();
  std::string integrity;
  ASSERT_TRUE(connection->query("PRAGMA integrity_check", [&](const sqlite::Row& row) { integrity = row.text(0); }));
  EXPECT_EQ(integrity, "ok");
  auto threads = thread::read_conversation_threads_messages(**reopened, 1);
  ASSERT_TRUE(threads);
  ASSERT_EQ(threads->size(), 1u);
  // The child runs on after the 500th id is read, so the database may hold messages that are not
  // in `committed`. The check therefore goes one way: each reported id must be stored, and extra
  // rows are no failure.
  std::map<std::int64_t, Message> stored;
  for (auto& message : (*threads)[0].messages) stored.emplace(message.id, message);
  for (auto committed_id : committed) {
    auto found = stored.find(committed_id);
    ASSERT_NE(found, stored.end()) << "message " << committed_id << " was lost";
    EXPECT_EQ(found->second.content, Content::text(body(committed_id)));
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
