/*
 * Checks the log line from three sides. Layout is called with clock values the tests choose, so
 * elapsed time is exact. The logging macros write to a sink that the fixture installs before each
 * test and removes after it. The logger that init sets up for standard output runs in child
 * processes, where the exit code carries the verdict, because those tests replace the process's
 * own standard output.
 */
#include "xlog/log/log.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>

#include "xlog/layout/layout.h"

namespace xlog {
namespace {

using namespace std::chrono_literals;

// Lines are handed out as a copy made under the lock, so a test can inspect them while another
// thread is still free to log.
class CapturingSink : public Sink {
 public:
  void write_line(std::string_view line) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { install_for_test(sink_); }
  void TearDown() override { uninstall_for_test(); }
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
};

TEST(Layout, FormatsLevelPathLineElapsedAndMessage) {
  Layout layout;
  auto start = Layout::Clock::now();
  // The target "xdb::migration" does not show up in the expected text: the layout prints level,
  // path, line, elapsed seconds and message.
  Record record{
      Level::Error, "xdb::migration", "Failed to migrate: version=4", "/work/main/libs/xdb/migrator.cpp", 42, {}};
  EXPECT_EQ(layout.format_at(record, start), " ERROR xdb/migrator.cpp:42 [0] Failed to migrate: version=4");

  Record later{Level::Warn, "lifecycle", "App initialized", "/src/main.cpp", std::nullopt, {{"a", "1"}, {"b", "x y"}}};
  // 61.5 seconds after the start shows as 61, since the fraction is cut off and not rounded. An
  // absent line number prints as 0, a path without a "libs" directory stays whole, and key values
  // follow the message unquoted, even "x y" with its space.
  EXPECT_EQ(layout.format_at(later, start + 61s + 500ms), "  WARN /src/main.cpp:0 [61] App initialized a=1 b=x y");
  // A clock that went back before the start shows 0.
  EXPECT_EQ(layout.format_at(later, start - 5s), "  WARN /src/main.cpp:0 [0] App initialized a=1 b=x y");
}

TEST(Layout, AlignsEveryLevelNameInSixColumns) {
  Layout layout;
  auto now = Layout::Clock::now();
  // Names are right-aligned: "INFO" gets two leading spaces and "ERROR" one, so the column after
  // them starts at the same place. The space that ends each prefix separates the name from the
  // path.
  for (auto [level, prefix] : std::vector<std::pair<Level, std::string>>{{Level::Trace, " TRACE "},
                                                                         {Level::Debug, " DEBUG "},
                                                                         {Level::Info, "  INFO "},
                                                                         {Level::Warn, "  WARN "},
                                                                         {Level::Error, " ERROR "},
                                                                         {Level::Fatal, " FATAL "}}) {
    Record record{level, "t", "m", std::nullopt, std::nullopt, {}};
    // With neither file nor line the location shrinks to ":0", an empty path followed by the
    // default number.
    EXPECT_EQ(layout.format_at(record, now), prefix + ":0 [0] m");
  }
}

TEST(Layout, ColourWrapsOnlyTheLevelName) {
  Layout layout(true);
  Record record{Level::Error, "t", "m", "f.cpp", 1, {}};
  // The padding space stands before the escape sequence and the reset comes right after the name,
  // so colour changes neither the alignment nor the rest of the line.
  EXPECT_EQ(layout.format_at(record, Layout::Clock::now()), " \x1b[31mERROR\x1b[0m f.cpp:1 [0] m");
}

TEST(Layout, ShortensOnlyForwardSlashLibraryPaths) {
  EXPECT_EQ(short_source_path("/work/main/libs/dore/app/app.cpp"), "dore/app/app.cpp");
  // The cut is made at the first "/libs/", so a second one further down remains part of the short
  // path.
  EXPECT_EQ(short_source_path("/a/libs/b/libs/c.cpp"), "b/libs/c.cpp");
  EXPECT_EQ(short_source_path("C:\\work\\libs\\dore\\app.cpp"), "C:\\work\\libs\\dore\\app.cpp");
  EXPECT_EQ(short_source_path("main.cpp"), "main.cpp");
}

TEST_F(LogTest, OnlyErrorRecordsAreWritten) {
  int formatted = 0;
  // Each evaluation raises the count, so a count of 0 shows that the macros check the level before
  // they evaluate their arguments.
  auto counted = [&] { return ++formatted; };
  XLOG_DEBUG("test", "debug {}", counted());
  XLOG_INFO("test", "info {}", counted());
  XLOG_WARN("test", "warn {}", counted());
  EXPECT_EQ(formatted, 0) << "rejected records must not be formatted";
  XLOG_ERROR("test", "db is being created: db_path={}", "/tmp/x");
  auto lines = sink_->lines();
  ASSERT_EQ(lines.size(), 1u);
  // The comparison stops at the colon because the line number moves with edits to this source, and
  // the next check starts at "]" because the elapsed seconds may vary.
  EXPECT_TRUE(lines[0].starts_with(" ERROR xlog/log/log_test.cpp:")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("] db is being created: db_path=/tmp/x")) << lines[0];
}

TEST_F(LogTest, SecondInitKeepsTheFirstLogger) {
  // A logger is already installed by the fixture, so this call must leave it in place; otherwise
  // the next record would miss the sink.
  init();
  XLOG_ERROR("test", "still captured");
  EXPECT_EQ(sink_->lines().size(), 1u);
}

TEST_F(LogTest, LogErrWritesFailedResultsUnderTheCallersComponent) {
  vara::Result<int> ok = 3;
  // A successful result passes through with its value and leaves no line.
  EXPECT_EQ(log_err(ok), 3);
  EXPECT_TRUE(sink_->lines().empty());
  vara::Result<int> failed = vara::fail("no such file");
  // The failure is logged and also handed back, so a caller can wrap an expression in log_err and
  // still act on the error.
  auto back = log_err(failed);
  EXPECT_FALSE(back);
  auto lines = sink_->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("] no such file")) << lines[0];
}

// As in "./program | true": standard output is a pipe whose reader has gone.
TEST(StdoutLogger, WritingToAPipeNobodyReadsDoesNotKillTheProcess) {
  // Runs in a child because standard output is replaced there and an unhandled SIGPIPE would end
  // the process. Closing both pipe descriptors leaves standard output as the only writer and
  // nobody to read. Exit code 0 is reached only if both writes return; 2 means the pipe could not
  // be set up.
  EXPECT_EXIT(
      {
        int fds[2];
        if (::pipe(fds) != 0 || ::dup2(fds[1], STDOUT_FILENO) < 0) std::_Exit(2);
        ::close(fds[0]);
        ::close(fds[1]);
        init();
        XLOG_ERROR("test", "first line");
        XLOG_ERROR("test", "second line");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The lines reach a reader whole, one per record, and the logger leaves the signal as it found it.
TEST(StdoutLogger, WritesEachRecordAsOneLineAndLeavesSigpipeAlone) {
  // One read has to find both records, so each must be in the pipe by the time its macro returns.
  // Matching from "] " to the newline shows that nothing was put between message and line end.
  // Passing null as the new action and the new mask only queries them; exit code 3 reports a
  // broken line or a changed signal state.
  EXPECT_EXIT(
      {
        int fds[2];
        if (::pipe(fds) != 0 || ::dup2(fds[1], STDOUT_FILENO) < 0) std::_Exit(2);
        ::close(fds[1]);
        init();
        XLOG_ERROR("test", "one");
        XLOG_ERROR("test", "two");
        char buffer[512];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        bool whole = text.find("] one\n") != std::string::npos && text.find("] two\n") != std::string::npos;
        struct sigaction action {};
        ::sigaction(SIGPIPE, nullptr, &action);
        sigset_t blocked;
        ::pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
        bool untouched = action.sa_handler == SIG_DFL && !::sigismember(&blocked, SIGPIPE);
        std::_Exit(whole && untouched ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The component is the directory right below "libs" or "crates". A file lying directly in "libs"
// has no such directory and gives an empty string, as does a bare file name.
TEST(ComponentOf, TakesTheLibraryDirectory) {
  EXPECT_EQ(component_of("/work/main/libs/dore/app/app.cpp"), "dore");
  EXPECT_EQ(component_of("crates/dore/src/app.rs"), "dore");
  EXPECT_EQ(component_of("main.cpp"), "");
  EXPECT_EQ(component_of("libs/file.cpp"), "");
}

}  // namespace
}  // namespace xlog
