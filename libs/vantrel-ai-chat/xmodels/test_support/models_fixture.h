// A chat store in a temporary folder behind a test App with the real async runtime, seeded with
// conversations, threads and messages (two of them naming files in the "files" folder), and the
// window's models loaded from it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::xmodels::test {

using namespace std::chrono_literals;

class ModelsTest : public ::testing::Test {
 protected:
  ModelsTest();
  std::shared_ptr<dore::App> make_app();
  ChatWindowModels seed_and_load();

  // Ticks the dispatcher (the runtime runs on its own threads) until `done()`; false when it is
  // still not done after a long while.
  template <typename Done>
  bool pump_until(Done done) {
    return dore::test::pump_until(platform->dispatcher(), done);
  }
  template <typename T>
  auto run_until_ready(scheduler::Task<T>& task) {
    EXPECT_TRUE(pump_until([&] { return task.is_ready(); }));
    return std::move(task).take_ready();
  }
  // The only value of a one-row, one-column query as text ("NULL", or "<no row>").
  std::string scalar(const std::string& sql);
  std::int64_t count(const std::string& sql) { return std::stoll(scalar(sql)); }
  // A file in the files folder and the content naming it.
  xdb::Content file_content(const std::string& name);
  // The entities of the conversation on screen.
  dore::Entity<Thread> thread_entity(std::size_t index);
  dore::Entity<Message> message_entity(std::size_t thread_index, std::size_t message_index);
  std::vector<std::int64_t> bookmark_ids();
  std::vector<std::int64_t> preview_ids();

  sqlite::test::TempDir dir;
  std::filesystem::path files_dir;
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app;
  std::shared_ptr<xdb::MainDb> cell = std::make_shared<xdb::MainDb>();
  std::optional<sqlite::Connection> raw;

  // Conversation `open_id` (on screen): threads[0] with a user message (files a.txt) and an
  // assistant reply; threads[1] with one message (file b.txt), bookmarked. Conversation
  // `other_id`: one bookmarked message (file c.txt). Conversation `temporary_id`: temporary.
  std::int64_t open_id = 0, other_id = 0, temporary_id = 0;
  std::vector<std::int64_t> thread_ids;
  std::int64_t user_id = 0, reply_id = 0, pinned_id = 0, other_message_id = 0, other_thread_id = 0;
  ChatWindowModels models;
};

}  // namespace vantrel_ai_chat::xmodels::test
