/*
 * Exercises the updater against the loopback server: the timing of the loop, the outcomes of
 * single checks and the hand-over at quit. Intervals pass on the virtual clock, while answers from
 * the network and from child processes are awaited in real time through pump_until(). The expected
 * status lists hold notifications in order, so a check that settles silently adds nothing to them.
 * The hand-over tests put a recording script in the helper's place, except the last, which runs
 * the real helper against real processes.
 */
#include "xupdate/update_manager/update_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>

#include "xlog/log/log.h"
#include "xupdate/folder/layout.h"
#include "xupdate/signature/signature.h"
#include "xupdate/test_support/updater_fixture.h"
#include "xupdate/xspawn_update_helper_on_quit/xspawn_update_helper_on_quit.h"

// POSIX leaves this declaration to the program. The last test passes the variables on to the
// processes it spawns.
extern char** environ;

namespace xupdate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using http_client::test::Chunk;
using http_client::test::Gate;
using http_client::test::Reply;
using test::FixtureOptions;
using test::program_archive;
using test::read_file;
using test::UpdaterFixture;
using Statuses = std::vector<std::string>;

// Starts from the defaults and applies one change, so a test names only what differs, as in
// `o.archive_limit = 100`.
template <typename F>
FixtureOptions options(F change) {
  FixtureOptions out;
  change(out);
  return out;
}


// Locked because code on the async runtime may log while the test's thread reads. with() answers
// copies, so no caller holds a reference into `lines_` after the lock is gone.
class CapturedLog : public xlog::Sink {
 public:
  CapturedLog() = default;
  void write_line(std::string_view line) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  // The lines that hold `text`.
  std::vector<std::string> with(std::string_view text) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_)
      if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct UpdaterTest : ::testing::Test {
  // `log` already has its sink here, as member initializers run before the constructor's body.
  UpdaterTest() { xlog::install_for_test(log); }
  ~UpdaterTest() override { xlog::uninstall_for_test(); }
  // The one "update, error=" line of the check, without what the layout puts before it.
  std::string logged_error() {
    auto lines = log->with("update, error=");
    // Answers the count in place of a message, so a comparison that fails says, for example, "2
    // error lines".
    if (lines.size() != 1) return fmt::format("{} error lines", lines.size());
    return lines[0].substr(lines[0].find("update, error="));
  }
  std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
};

// ---- The loop ----

struct CheckLoop : UpdaterTest {
  // The slot is filled when the loop spawns a check and emptied when that check ends, whether it
  // failed or not. Checks from run_check() do not show here.
  bool check_running(UpdaterFixture& f) { return f.manager().context().current_check->task.has_value(); }
  // Starts the loop as the main window does.
  scheduler::Task<void> start(UpdaterFixture& f) {
    return f.app->enter([&](dore::App& a) { return UpdateManager::start(a); });
  }
};

TEST_F(CheckLoop, ChecksAtStartThenEveryHourOnStable) {
  UpdaterFixture f;
  f.publish("0.13.0", program_archive("0.13.0"));
  auto loop = start(f);
  // The count alone would be too early: the server sees the request before the check has handled
  // the answer, so the slot has to be empty as well.
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 1 && !check_running(f); }));
  EXPECT_EQ(f.server.requests()[0].target,
            "/release?app_id=6f2b0c1e-8d4a-4f3b-9a57-2c9e1d7b4a60&app_channel=STABLE&os=linux&arch=x86_64");
  // 3599 s and then 1 s pin the interval to 3600 s exactly, without any real waiting.
  f.advance(3599s);
  EXPECT_FALSE(check_running(f));
  f.advance(1s);
  // The slot is filled as soon as the timer fires; the request follows from the runtime, which is
  // why the next line pumps.
  EXPECT_TRUE(check_running(f));
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 2 && !check_running(f); }));
  // Each check that finds nothing newer sets Idle and says so, even when it was Idle.
  EXPECT_EQ(f.statuses, (Statuses{"Idle", "Idle"}));
}

TEST_F(CheckLoop, ChecksEveryMinuteOnBeta) {
  UpdaterFixture f(options([](auto& o) { o.channel = xapp::ReleaseChannel::Beta; }));
  f.publish("0.13.0", program_archive("0.13.0"));
  EXPECT_EQ(f.manager().check_interval(), 60s);
  auto loop = start(f);
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 1 && !check_running(f); }));
  EXPECT_NE(f.server.requests()[0].target.find("&app_channel=BETA&"), std::string::npos);
  f.advance(59s);
  EXPECT_FALSE(check_running(f));
  f.advance(1s);
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 2 && !check_running(f); }));
}

TEST_F(CheckLoop, StartsNoCheckWhileOneRuns) {
  UpdaterFixture f;
  // The gate holds the body back, so the first check stays open while the clock passes two
  // intervals. The url "u" is never looked at, as 0.13.0 is not newer than the running version.
  auto gate = std::make_shared<Gate>();
  f.server.reply("/release", Reply::stream({Chunk(R"({"appVersion":"0.13.0","url":"u"})", gate)}));
  auto loop = start(f);
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 1; }));
  f.advance(3600s);
  f.advance(3600s);
  // Both passes found the slot taken and started nothing; they are not made up for later either,
  // as the single Idle below shows.
  EXPECT_EQ(f.release_requests(), 1);
  EXPECT_TRUE(check_running(f));
  gate->open();
  ASSERT_TRUE(f.pump_until([&] { return !check_running(f); }));
  EXPECT_EQ(f.statuses, Statuses{"Idle"});
  f.advance(3600s);
  ASSERT_TRUE(f.pump_until([&] { return f.release_requests() == 2 && !check_running(f); }));
}

TEST_F(CheckLoop, DoesNothingWithoutAReleaseOrigin) {
  // The fixture cuts the slash, which leaves an empty origin; start() then answers a ready task
  // instead of spawning the loop.
  UpdaterFixture f(options([](auto& o) { o.origin = "/"; }));
  auto loop = start(f);
  EXPECT_TRUE(loop.is_ready());
  f.advance(7200s);
  EXPECT_EQ(f.release_requests(), 0);
  EXPECT_EQ(f.status(), "Idle");
}

// ---- One check ----

TEST_F(UpdaterTest, ANewerReleaseIsDownloadedVerifiedAndUnpacked) {
  UpdaterFixture f;
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(f.statuses, (Statuses{"Downloading", "Installing", "Updated 0.14.0"}));
  // This marker names the unpacked release. The hand-over compares it with the session's version,
  // see NothingStartsWithoutAnUpdateOfThisRun.
  EXPECT_EQ(read_file(f.update_dir() / "version.txt"), "0.14.0");
  EXPECT_EQ(read_file(f.update_dir() / "0.14.0/share/version"), "0.14.0");
  EXPECT_TRUE(fs::exists(f.update_dir() / "0.14.0.tar.gz"));
  // An Ed25519 signature is 64 raw bytes.
  EXPECT_EQ(read_file(f.update_dir() / "0.14.0.tar.gz.sig").size(), 64u);
  EXPECT_EQ(read_file(f.program()), "#!/bin/sh\nexit 0\n") << "the installed folder waits for the helper";
  EXPECT_TRUE(log->with("update, error=").empty());
  ASSERT_TRUE(f.manager().context().session->ready);
  EXPECT_EQ(f.manager().context().session->ready->staged, f.update_dir() / "0.14.0");
}

TEST_F(UpdaterTest, TheVersionsDecideWhetherToDownload) {
  struct Case {
    std::string running, release;
    bool download;
  };
  for (const auto& c : std::vector<Case>{{"0.13.0", "0.13.0", false},
                                         {"0.13.0", "0.12.9", false},
                                         {"0.13.0", "0.14.0-beta.1", true},
                                         {"0.14.0", "0.14.0-beta.1", false},
                                         {"0.13.0", "0.13.0+1", true},
                                         {"0.14.0", "0.14.0+2", true}}) {
    UpdaterFixture f(options([&](auto& o) { o.version = c.running; }));
    f.publish(c.release, program_archive(c.release));
    ASSERT_TRUE(f.run_check());
    EXPECT_EQ(f.status(), c.download ? "Updated " + c.release : "Idle") << c.running << " → " << c.release;
    // Three requests are the release, the signature and the archive; a single one means that the
    // check stopped at the version.
    EXPECT_EQ(f.server.requests().size(), c.download ? 3u : 1u) << c.running << " → " << c.release;
  }
}

TEST_F(UpdaterTest, AnInstalledUpdateIsKeptUntilANewerOneOrAFailure) {
  UpdaterFixture f;
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  f.statuses.clear();
  // The same release, and an older one: compared with 0.14.0, nothing to do, nobody told.
  ASSERT_TRUE(f.run_check());
  // 0.13.5 is newer than the running 0.13.0 but older than the unpacked 0.14.0, so it shows which
  // of the two counts.
  f.answer_release(R"({"appVersion":"0.13.5","url":"u"})");
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(f.status(), "Updated 0.14.0");
  EXPECT_EQ(f.statuses, Statuses{});
  // Three requests for the first check and one for each of the two after it.
  EXPECT_EQ(f.server.requests().size(), 5u);

  // The failure comes at the release request, before the update folder is touched, yet the Updated
  // status still gives way to Idle.
  f.answer_release("busy", 500);
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(f.statuses, Statuses{"Idle"});
  EXPECT_EQ(logged_error(), "update, error=request release, body=busy");
  // Back at Idle, the running version counts again: 0.14.0 is fetched once more.
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(f.status(), "Updated 0.14.0");
}

TEST_F(UpdaterTest, AFailedManualCheckShowsItsMessage) {
  UpdaterFixture f;
  // No release answer was set, so the server's "not found" becomes the message. Manual mode keeps
  // it in Failed, where Automatic would go back to Idle.
  ASSERT_TRUE(f.run_check(UpdateCheck::Manual));
  EXPECT_EQ(f.statuses, Statuses{"Failed request release, body=not found"});
}

// Each way a check can fail: the message after "update, error=", the statuses it went through
// (the last one set by the failure), and what the update folder holds afterwards. The installed
// program is never touched, and no "version.txt" is written.
TEST_F(UpdaterTest, EveryFailureEndsIdleWithTheInstalledProgramAsItWas) {
  const std::string v = "0.14.0", archive = program_archive(v);
  struct Case {
    std::string label;
    std::function<void(UpdaterFixture&)> arrange;
    std::string error;  // the start of the logged message
    Statuses statuses;
    std::vector<std::string> left;  // in the update folder
    FixtureOptions options = {};
  };
  // The inner lambda keeps its own copy of `body`, because `arrange` runs long after this call has
  // returned.
  auto release = [](std::string body) { return [body](UpdaterFixture& f) { f.answer_release(body); }; };
  const std::vector<Case> cases = {
      {"endpoint unreachable", [](UpdaterFixture&) {}, "update, error=", {"Idle"}, {}, options([](auto& o) {
         // Nothing is expected to listen on this port. The wording of a refused connection is not
         // fixed here, so only the common prefix is compared.
         o.origin = "http://127.0.0.1:1";
       })},
      {"endpoint 404", [](UpdaterFixture&) {}, "update, error=request release, body=not found", {"Idle"}, {}},
      {"not JSON", release("<html>"), "update, error=deserialize release, body=<html>", {"Idle"}, {}},
      {"no url",
       release(R"({"appVersion":"0.14.0","notes":"x"})"),
       R"(update, error=deserialize release, body={"appVersion":"0.14.0","notes":"x"})",
       {"Idle"},
       {}},
      {"one element", release(R"(["0.14.0"])"), R"(update, error=deserialize release, body=["0.14.0"])", {"Idle"}, {}},
      {"three elements", release(R"(["0.14.0","u","x"])"), "update, error=deserialize release", {"Idle"}, {}},
      {"url elsewhere",
       [](UpdaterFixture& f) {
         // The same host on another port is another origin. The refusal comes before Downloading
         // is set, hence the single Idle.
         f.answer_release(R"({"appVersion":"0.14.0","url":"http://127.0.0.1:9/files/0.14.0.tar.gz"})");
       },
       "update, error=the update url is not on the release origin, url=http://127.0.0.1:9/",
       {"Idle"},
       {}},
      {"update folder blocked",
       [&](UpdaterFixture& f) {
         f.publish(v, archive);
         // The update folder would lie beneath this file, so it can be neither emptied nor
         // created. Downloading is set before that is tried and therefore appears in the list.
         std::ofstream(f.dir.path() / "cache") << "a file where the cache folder goes";
       },
       "update, error=Reading ",
       {"Downloading", "Idle"},
       {}},
      {"archive 500",
       [&](UpdaterFixture& f) {
         f.publish(v, archive);
         // Set after publish(), so that this answer takes the place of the good one for the same
         // path.
         f.server.reply("/files/0.14.0.tar.gz", Reply::text("oops", 500));
       },
       "update, error=Failed to download update file, app_version=0.14.0",
       {"Downloading", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
      {"no signature",
       [&](UpdaterFixture& f) {
         f.publish(v, archive);
         // The signature is fetched before the archive, so its failure leaves the folder empty,
         // while a failed archive leaves both files behind.
         f.server.reply("/files/0.14.0.tar.gz.sig", Reply::text("not found", 404));
       },
       "update, error=Failed to download update signature, app_version=0.14.0",
       {"Downloading", "Idle"},
       {}},
      {"archive cut",
       [&](UpdaterFixture& f) {
         // The connection ends after 100 bytes of the archive, so the download fails although the
         // answer began well.
         f.publish(v, archive);
         f.server.reply("/files/0.14.0.tar.gz", Reply::stream({Chunk(archive.substr(0, 100))}).cut());
       },
       "update, error=",
       {"Downloading", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
      {"over the limit",
       [&](UpdaterFixture& f) { f.publish(v, archive); },
       "update, error=the update file is larger than 100 bytes, app_version=0.14.0",
       {"Downloading", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"},
       options([](auto& o) { o.archive_limit = 100; })},
      {"bad signature",
       [&](UpdaterFixture& f) { f.publish(v, archive, std::string(64, 'x')); },
       "update, error=the update archive is not signed by the publisher, path=\"",
       {"Downloading", "Installing", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
      {"signed by another key",
       [&](UpdaterFixture& f) { f.publish(v, archive, test::SigningKey().sign(archive)); },
       "update, error=the update archive is not signed by the publisher",
       {"Downloading", "Installing", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
      {"../ entry",
       [&](UpdaterFixture& f) {
         // publish() signs this archive properly, so it gets past the signature check, and it does
         // hold the program. Only the entry that climbs out of the folder can make it fail.
         f.publish(v, test::gzip(test::tar({test::file("vantrel-ai-chat", "x", 0755), test::file("../escaped", "x")})));
       },
       "update, error=Unpacking ",
       {"Downloading", "Installing", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
      {"no program",
       [&](UpdaterFixture& f) { f.publish(v, test::gzip(test::tar({test::file("readme", "x")}))); },
       "update, error=the update archive has no program vantrel-ai-chat",
       {"Downloading", "Installing", "Idle"},
       {"0.14.0.tar.gz", "0.14.0.tar.gz.sig"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh sink for each case, since logged_error() expects exactly one error line. It is
    // installed before the fixture is built, so the whole case logs into it.
    log = std::make_shared<CapturedLog>();
    xlog::install_for_test(log);
    UpdaterFixture f(c.options);
    c.arrange(f);
    ASSERT_TRUE(f.run_check());
    // Only the start is compared, because the rest can hold temporary paths or system messages.
    EXPECT_EQ(logged_error().substr(0, c.error.size()), c.error) << logged_error();
    EXPECT_EQ(f.statuses, c.statuses);
    std::vector<std::string> left;
    // Cases that fail before the download never create the folder, and directory_iterator would
    // throw on a missing one.
    if (fs::is_directory(f.update_dir())) {
      for (const auto& entry : fs::directory_iterator(f.update_dir())) left.push_back(entry.path().filename().string());
    }
    // The order in which a directory lists its entries is unspecified.
    std::sort(left.begin(), left.end());
    // Where the install step fails, the list has no "0.14.0" folder: of the update only the two
    // downloaded files remain.
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(read_file(f.program()), "#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(fs::exists(f.dir.path() / "cache/vantrel-ai-chat/escaped"));
    EXPECT_FALSE(f.manager().context().session->ready);
  }
}

TEST_F(UpdaterTest, AnInstallationThatCannotBeReplacedOnlyReportsTheRelease) {
  // No install marker and no program are created, so is_updatable_install() turns the folder down.
  UpdaterFixture f(options([](auto& o) { o.installed = false; }));
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(f.statuses, (Statuses{"Idle", "Idle"}));
  EXPECT_EQ(log->with("update available, release_app_version=0.14.0").size(), 1u);
  EXPECT_EQ(f.server.requests().size(), 2u) << "nothing is downloaded";
  // The session remembers 0.14.0 as reported; another version is logged anew.
  f.publish("0.15.0", program_archive("0.15.0"));
  ASSERT_TRUE(f.run_check());
  EXPECT_EQ(log->with("update available, release_app_version=0.15.0").size(), 1u);
}

TEST_F(UpdaterTest, AnOlderUpdateFolderIsReplacedWhole) {
  UpdaterFixture f;
  // Leftovers of an earlier release, marker included. update_dir() removes the whole tree before
  // the download, so the two releases never mix.
  fs::create_directories(f.update_dir() / "0.13.9/bin");
  std::ofstream(f.update_dir() / "0.13.9/bin/old") << "old";
  std::ofstream(f.update_dir() / "version.txt") << "0.13.9";
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  EXPECT_FALSE(fs::exists(f.update_dir() / "0.13.9"));
  EXPECT_EQ(read_file(f.update_dir() / "version.txt"), "0.14.0");
}

// ---- Quit ----

struct HandOver : UpdaterTest {
  // A helper that writes its arguments, one a line, into `record`.
  void install_recording_helper(UpdaterFixture& f) {
    fs::create_directories(f.installed_dir() / "helpers");
    auto helper = f.installed_dir() / kHelperPath;
    // Written under another name and then renamed, so that a test waiting for `record` to exist
    // never reads half of the arguments.
    std::ofstream(helper) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record.string()
                          << ".partial'\nmv '" << record.string() << ".partial' '" << record.string() << "'\n";
    fs::permissions(helper, fs::perms::owner_all);
  }
  std::vector<std::string> recorded() {
    std::vector<std::string> lines;
    // A missing file reads as empty, which gives no lines.
    std::istringstream in(read_file(record));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool wait_for_file(UpdaterFixture& f, const fs::path& path) {
    return f.pump_until([&] { return fs::exists(path); });
  }
  // "$@" leaves out the script's own path, so the list starts at "--staged". The pid is the test's
  // own, because the App runs in this process.
  std::vector<std::string> expected_arguments(UpdaterFixture& f, bool open) {
    return {"--staged",    (f.update_dir() / "0.14.0").string(),
            "--installed", f.installed_dir().string(),
            "--pid",       std::to_string(getpid()),
            "--program",   "vantrel-ai-chat",
            "--key",       to_hex(f.key.public_key()),
            "--open",      open ? "true" : "false"};
  }
  // Kept apart from the fixture's folder, so that the records do not depend on any one fixture's
  // lifetime. `record` is built from it and has to be declared after it.
  vara::test::TempDir records;
  fs::path record = records.path() / "helper-arguments";
};

TEST_F(HandOver, NothingStartsWithoutAnUpdateOfThisRun) {
  UpdaterFixture f;
  install_recording_helper(f);
  // What a previous run (or anyone) left in the update folder does not count.
  fs::create_directories(f.update_dir() / "0.14.0");
  std::ofstream(f.update_dir() / "version.txt") << "0.14.0";
  EXPECT_FALSE(helper_command(f.config, *f.manager().context().session));
  f.app->enter([](dore::App& a) { restart(a); });
  EXPECT_EQ(f.platform->restarts().size(), 1u) << "without an update the platform restarts the program";
  EXPECT_EQ(f.platform->quit_requests(), 0);

  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  // A copy with the update ready. The steps below change only files, which shows that
  // helper_command() looks at the disk at each call.
  auto session = *f.manager().context().session;
  EXPECT_TRUE(helper_command(f.config, session));
  std::ofstream(f.update_dir() / "version.txt") << "0.15.0";
  EXPECT_FALSE(helper_command(f.config, session)) << "the marker names another version";
  // Each condition is put right again before the next is broken, so that only one can be the
  // cause.
  std::ofstream(f.update_dir() / "version.txt") << "0.14.0";
  fs::remove(f.installed_dir() / kInstallMarker);
  EXPECT_FALSE(helper_command(f.config, session)) << "no install marker";
  std::ofstream(f.installed_dir() / kInstallMarker) << "";
  fs::remove(f.installed_dir() / kHelperPath);
  EXPECT_FALSE(helper_command(f.config, session)) << "no helper";
  // The helper has been removed by now, so the quit observer finds nothing to start.
  f.app->shutdown();
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(HandOver, TheHelperGetsTheFoldersThePidAndWhetherToOpen) {
  // Without restart() the program simply quits and stays closed; with it the session asks for
  // "--open true".
  for (bool open : {false, true}) {
    UpdaterFixture f;
    install_recording_helper(f);
    f.publish("0.14.0", program_archive("0.14.0"));
    ASSERT_TRUE(f.run_check());
    if (open) {
      f.app->enter([](dore::App& a) { restart(a); });
      EXPECT_EQ(f.platform->quit_requests(), 1);
      EXPECT_TRUE(f.platform->restarts().empty()) << "the helper alone starts the program again";
    }
    // The test platform only counts the quit request, so the shutdown that runs the quit observer
    // is called here.
    f.app->shutdown();
    ASSERT_TRUE(wait_for_file(f, record));
    EXPECT_EQ(recorded(), expected_arguments(f, open));
    EXPECT_TRUE(log->with("timed out waiting on app_will_quit").empty());
    // Both rounds share this file. If it stayed, the second wait would end at once with the first
    // round's arguments.
    fs::remove(record);
  }
}

// The real helper, given what the program hands over, with a process of the test's own as the
// program that has to end first.
TEST_F(HandOver, TheHelperSwapsTheReleaseInAndStartsIt) {
  UpdaterFixture f;
  f.publish("0.14.0", program_archive("0.14.0"));
  ASSERT_TRUE(f.run_check());
  fs::create_directories(f.installed_dir() / "helpers");
  fs::copy_file(UPDATE_HELPER_PATH, f.installed_dir() / kHelperPath);
  // Set directly instead of through restart(), which would also ask the platform to quit.
  f.manager().context().session->open_after_quit = true;
  auto command = helper_command(f.config, *f.manager().context().session);
  ASSERT_TRUE(command);

  pid_t program = 0;
  std::vector<std::string> sleep_args = {"sleep", "60"};
  std::vector<char*> sleep_argv = {sleep_args[0].data(), sleep_args[1].data(), nullptr};
  ASSERT_EQ(posix_spawnp(&program, "sleep", nullptr, nullptr, sleep_argv.data(), environ), 0);
  // The command names the test's own process, which has to live on to see the outcome. The pid of
  // the sleeping child takes its place.
  auto pid = std::find(command->begin(), command->end(), "--pid");
  ASSERT_NE(pid, command->end());
  *(pid + 1) = std::to_string(program);

  // The program inherits this through the helper and writes its "started" file into that folder.
  std::vector<std::string> environment = {"UPDATE_TEST_STARTED=" + records.path().string()};
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  // The pointers lead into the strings themselves, so the vectors must stay unchanged while they
  // are in use. The null at the end is what posix_spawn needs to find the end of the list.
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  auto argv = pointers(*command);
  auto envp = pointers(environment);
  pid_t helper = 0;
  ASSERT_EQ(posix_spawn(&helper, command->front().c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  int status = 0;
  // With WNOHANG, waitpid answers 0 while the child still runs.
  EXPECT_EQ(waitpid(helper, &status, WNOHANG), 0) << "the helper waits for the program";
  EXPECT_EQ(read_file(f.program()), "#!/bin/sh\nexit 0\n");

  kill(program, SIGTERM);
  // A killed child keeps its pid as a zombie until it is waited for, so it is reaped before the
  // test waits for the helper.
  waitpid(program, nullptr, 0);
  ASSERT_EQ(waitpid(helper, &status, 0), helper);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(f.installed_dir() / "share/version"), "0.14.0");
  EXPECT_TRUE(fs::exists(f.installed_dir() / kInstallMarker));
  EXPECT_FALSE(fs::exists(f.update_dir() / "version.txt"));
  // The helper has exited, but the program it started runs on its own and may not have written its
  // file yet.
  ASSERT_TRUE(wait_for_file(f, records.path() / "started"));
  EXPECT_EQ(read_file(records.path() / "started"), "0.14.0\n");
}

}  // namespace
}  // namespace xupdate
