/*
 * Checks that a detached task's failure reaches the log and that a success leaves no line. A
 * capturing sink is installed around each test. The task runs on the pool side and its logging on
 * the main side, so lines are read only after the dispatcher has run both.
 */
#include "scheduler/executor/detach_and_log_err.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"

namespace scheduler {
namespace {

class CapturingSink : public xlog::Sink {
 public:
  void write_line(std::string_view line) override {
    std::lock_guard lock(mutex_);
    // Copies the text, since the view need not outlive the call.
    lines.emplace_back(line);
  }
  std::mutex mutex_;
  std::vector<std::string> lines;
};

class DetachAndLogErrTest : public ::testing::Test {
 protected:
  void SetUp() override { xlog::install_for_test(sink); }
  void TearDown() override { xlog::uninstall_for_test(); }
  std::shared_ptr<CapturingSink> sink = std::make_shared<CapturingSink>();
  std::shared_ptr<test::TestDispatcher> dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors{dispatcher};
};

TEST_F(DetachAndLogErrTest, FailureIsLoggedWithTheCallersFileAndLine) {
  auto fails = []() -> Task<vara::Result<int>> { co_return vara::fail("disk full"); };
  // A made-up caller: the expected line keeps the path after `libs/` and the line number 17.
  vara::SourceLocation at{"/work/main/libs/xdb/store/store.cpp", 17, 0};
  detach_and_log_err(executors.foreground, executors.background.spawn(fails), at);
  dispatcher->run_until_parked();
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_NE(sink->lines[0].find("ERROR xdb/store/store.cpp:17"), std::string::npos) << sink->lines[0];
  EXPECT_NE(sink->lines[0].find("disk full"), std::string::npos);
}

TEST_F(DetachAndLogErrTest, SuccessLogsNothingAndTheTaskStillRuns) {
  bool ran = false;
  auto succeeds = [&]() -> Task<vara::Result<void>> {
    ran = true;
    co_return vara::Result<void>{};
  };
  // `ran` shows that the empty log comes from success and not from a task that never ran.
  detach_and_log_err(executors.foreground, executors.background.spawn(succeeds));
  dispatcher->run_until_parked();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(sink->lines.empty());
}

}  // namespace
}  // namespace scheduler
