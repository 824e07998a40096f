// The real executable, started the way a user starts it, over a fresh profile.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dore-linux/test_support/process.h"
#include "dore-linux/test_support/session_bus.h"
#include "dore-linux/test_support/xvfb.h"
#include "vantrel-ai-chat/xdb/migrations/migrate.h"
#include "vara/test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dore_linux::test::BackgroundProcess;

// A fresh profile: the home, configuration, data and cache folders in a temporary folder.
struct Profile {
  vara::test::TempDir dir;
  fs::path config() const { return dir.path() / "config" / "vantrel-ai-chat"; }
  fs::path db() const { return dir.path() / "data" / "Vantrel-AI-Chat" / "db"; }
  std::vector<std::string> env() const {
    return {"HOME=" + dir.file("home"),
            "XDG_CONFIG_HOME=" + dir.file("config"),
            "XDG_DATA_HOME=" + dir.file("data"),
            "XDG_CACHE_HOME=" + dir.file("cache"),
            "DISPLAY=" + dore_linux::test::XvfbServer::instance().display(),
            "DBUS_SESSION_BUS_ADDRESS=" + dore_linux::test::keyring_session().address(),
            "VANTREL_PROFILE=1"};
  }
};

// Waits until the program's database start-up, which runs beside the first frame, has migrated
// the store: quitting before would wait for it longer than quitting may take.
bool wait_until_migrated(const Profile& profile) {
  const std::size_t all = vantrel_ai_chat::xdb::migrations().size();
  const std::string path = (profile.db() / "main.sqlite").string();
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline) {
    sqlite3* db = nullptr;
    std::size_t done = 0;
    if (fs::exists(path) && sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* count = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM _xdb_migrations WHERE success", -1, &count, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(count) == SQLITE_ROW) {
        done = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
      }
      sqlite3_finalize(count);
    }
    sqlite3_close(db);
    if (done == all) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The program running, its standard output read line by line.
class Running {
 public:
  explicit Running(const Profile& profile) {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "SENTRY_DSN", VANTREL_AI_CHAT};
    process_ = BackgroundProcess::start(argv, profile.env(), fds[1]);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Running() { ::close(out_); }

  // Reads lines until one begins with `prefix`; false at the end of the output or after `limit`.
  bool wait_for_line(std::string_view prefix, std::chrono::milliseconds limit = 60s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      auto line = dore_linux::test::read_line(out_, left);
      if (!line) return false;
      lines_.push_back(*line);
      if (line->starts_with(prefix)) return true;
    }
    return false;
  }
  // Its exit code once it ended by itself.
  std::optional<int> wait(std::chrono::milliseconds limit = 20s) {
    auto code = process_->wait(limit);
    while (auto line = dore_linux::test::read_line(out_, 1s)) lines_.push_back(*line);
    return code;
  }
  pid_t pid() const { return process_->pid(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::optional<BackgroundProcess> process_;
  int out_ = -1;
  std::vector<std::string> lines_;
};

dore_linux::test::ProcessResult x_client(std::vector<std::string> argv) {
  return dore_linux::test::run_process(argv, dore_linux::test::XvfbServer::instance().env());
}

// Keys go to the window with the keyboard focus: waits until the window of that title has it.
bool window_focused(std::string_view title = "Vantrel AI Chat") {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (x_client({"xdotool", "getwindowfocus", "getwindowname"}).out == std::string(title) + "\n") return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Waits until a window of that title exists (or, with `shown` false, until none does).
bool window_shown(std::string_view title, bool shown = true) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    if ((x_client({"xdotool", "search", "--name", "^" + std::string(title) + "$"}).exit_code == 0) == shown)
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The program run to its end; `unset` names variables taken out of its environment.
dore_linux::test::ProcessResult run_to_end(const Profile& profile, std::vector<std::string> unset = {},
                                           std::vector<std::string> env = {}) {
  std::vector<std::string> argv = {"timeout", "60", "/usr/bin/env", "-u", "SENTRY_DSN"};
  for (const auto& name : unset) {
    argv.push_back("-u");
    argv.push_back(name);
  }
  for (const auto& entry : env) argv.push_back(entry);
  argv.push_back(VANTREL_AI_CHAT);
  std::vector<std::string> profile_env;
  for (auto& entry : profile.env()) {
    const std::string name = entry.substr(0, entry.find('='));
    if (std::find(unset.begin(), unset.end(), name) == unset.end()) profile_env.push_back(entry);
  }
  return dore_linux::test::run_process(argv, profile_env);
}

TEST(Program, ShowsItsWindowAndQuitsCleanlyHoweverItIsEnded) {
  struct Case {
    const char* name;
    std::function<void(pid_t)> end;
  };
  const Case cases[] = {
      {"SIGTERM", [](pid_t pid) { ::kill(pid, SIGTERM); }},
      {"SIGINT", [](pid_t pid) { ::kill(pid, SIGINT); }},
      {"closing the window",
       [](pid_t) {
         EXPECT_EQ(x_client({"xdotool", "search", "--name", "^Vantrel AI Chat$", "windowclose"}).exit_code, 0);
       }},
      {"ctrl-q",
       [](pid_t) {
         ASSERT_TRUE(window_focused());
         EXPECT_EQ(x_client({"xdotool", "key", "ctrl+q"}).exit_code, 0);
       }},
      {"ctrl-w",
       [](pid_t) {
         ASSERT_TRUE(window_focused());
         EXPECT_EQ(x_client({"xdotool", "key", "ctrl+w"}).exit_code, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Profile profile;
    Running program(profile);
    ASSERT_TRUE(program.wait_for_line("first frame: main thread ")) << "the window never showed its first frame";
    ASSERT_EQ(x_client({"xdotool", "search", "--name", "^Vantrel AI Chat$"}).exit_code, 0) << "no window of that title";
    ASSERT_TRUE(wait_until_migrated(profile));
    c.end(program.pid());
    EXPECT_EQ(program.wait(), 0);
    for (const auto& line : program.lines()) {
      // Quitting waits a fixed time for the database to close; on a loaded machine that can pass,
      // and the database is still closed before the process ends (the check of its log below).
      if (line.find("timed out waiting on app_will_quit") != std::string::npos) continue;
      // The model lists of OpenRouter and the local servers, refreshed once the window opens, are
      // out of reach here; that is all the window may report.
      if (line.find("Failed to request models") != std::string::npos) continue;
      // A window destroyed by another client may still be asked for something (its cursor over a
      // link) before its destruction is read: X answers with BadWindow (3).
      if (std::string_view(c.name) == "closing the window" && line.find("X error 3 ") != std::string::npos) continue;
      EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
    EXPECT_TRUE(fs::exists(profile.db() / "main.sqlite"));
    EXPECT_FALSE(fs::exists(profile.db() / "main.sqlite-wal")) << "the database was closed";
  }
}

// With the main window closed the settings window goes on alone; every way of ending it ends the
// program: ctrl-q and ctrl-w there, and closing it, the last window.
TEST(Program, TheSettingsWindowAloneQuitsLikeTheMainWindow) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  auto key = [](const char* keys) {
    return [keys] {
      ASSERT_TRUE(window_focused("Settings"));
      EXPECT_EQ(x_client({"xdotool", "key", keys}).exit_code, 0);
    };
  };
  const Case cases[] = {
      {"ctrl-q", key("ctrl+q")},
      {"ctrl-w", key("ctrl+w")},
      {"closing it",
       [] {
         EXPECT_EQ(x_client({"xdotool", "search", "--name", "^Settings$", "windowclose"}).exit_code, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Profile profile;
    Running program(profile);
    ASSERT_TRUE(program.wait_for_line("first frame: main thread "));
    ASSERT_TRUE(wait_until_migrated(profile));
    // The title bar's settings button, near the right end of the 900 pixels wide main window.
    ASSERT_EQ(x_client({"xdotool", "search", "--name", "^Vantrel AI Chat$", "mousemove", "--window", "%1", "767", "17",
                        "click", "1"})
                  .exit_code,
              0);
    ASSERT_TRUE(window_shown("Settings")) << "the settings window did not open";
    EXPECT_EQ(x_client({"xdotool", "search", "--name", "^Vantrel AI Chat$", "windowclose"}).exit_code, 0);
    ASSERT_TRUE(window_shown("Vantrel AI Chat", false));
    EXPECT_EQ(program.wait(500ms), std::nullopt) << "the settings window keeps the program running";
    c.end();
    EXPECT_EQ(program.wait(), 0);
  }
}

TEST(Program, WithoutADisplayItFailsToLaunch) {
  Profile profile;
  auto result = run_to_end(profile, {"DISPLAY"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.err.starts_with("Failed to launch: ")) << result.err;
  EXPECT_EQ(result.err.find("panicked"), std::string::npos) << "no crash, no report";
  EXPECT_FALSE(fs::exists(profile.db())) << "no App was made";
}

TEST(Program, BadStartUpInputStopsItWithItsMessage) {
  {
    SCOPED_TRACE("no home nor XDG folders");
    Profile profile;
    auto result = run_to_end(profile, {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"});
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.err.find("Config directory must exist"), std::string::npos) << result.err;
  }
  {
    SCOPED_TRACE("a main.sqlite that is no database");
    Profile profile;
    fs::create_directories(profile.db());
    const std::string not_a_database(4096, 'x');
    std::ofstream(profile.db() / "main.sqlite") << not_a_database;
    auto result = run_to_end(profile);
    // It stops in order, from the main thread: no abort, the reason in the log and on standard error.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("main db should be initialized: "), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("panicked"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("main db should be initialized: "), std::string::npos) << result.out;
    std::ifstream in(profile.db() / "main.sqlite");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, not_a_database) << "the file is left as it was";
  }
}

TEST(Program, ABrokenConfigurationGivesTheDefaults) {
  Profile profile;
  fs::create_directories(profile.config());
  std::ofstream(profile.config() / "app_config.json") << "{\"ai_chat_window_bounds\": {broken";
  Running program(profile);
  ASSERT_TRUE(program.wait_for_line("first frame: main thread "));
  auto geometry = x_client({"xdotool", "search", "--name", "^Vantrel AI Chat$", "getwindowgeometry"});
  EXPECT_NE(geometry.out.find("Geometry: 900x576"), std::string::npos) << geometry.out;
  ASSERT_TRUE(wait_until_migrated(profile));
  ::kill(program.pid(), SIGTERM);
  EXPECT_EQ(program.wait(), 0);
}

}  // namespace
