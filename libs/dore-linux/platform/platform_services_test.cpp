// The platform's loop and its desktop services: URLs and files handed to an opener program, the
// file manager, the portal's dialogs and settings on a private bus, restarts and menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dore-linux/platform/system_open.h"
#include "dore-linux/test_support/fake_portal.h"
#include "dore-linux/test_support/log_lines.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/session_bus.h"

namespace dore_linux {
namespace {

namespace fs = std::filesystem;

// Owns a fresh directory for one test and deletes it with everything in it on destruction, so
// whatever still uses the path must be gone by then.
struct TempDir {
  TempDir() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/platform-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// A file that does not exist yet reads as empty text, which lets callers poll a log before its
// first line is written.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An opener that writes each call's arguments, one a line, into its log.
struct RecordingOpener {
  RecordingOpener() {
    script = dir.path / "opener";
    log = dir.path / "opener.log";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before it is made executable and run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log.string()
                          << "'\nprintf -- '--\\n' >> '" << log.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // The calls so far, each its arguments.
  std::vector<std::vector<std::string>> calls() const {
    // Starts with one open group that collects arguments; each "--" line closes it and opens the
    // next.
    std::vector<std::vector<std::string>> calls(1);
    std::istringstream lines(read_file(log));
    for (std::string line; std::getline(lines, line);) {
      if (line == "--") {
        calls.emplace_back();
      } else {
        calls.back().push_back(line);
      }
    }
    // Drops the group still open at the end. A log of "a", "--" parses as {a}, {} and leaves one
    // call; an empty log leaves none, and a call whose "--" is not yet written is not counted.
    calls.pop_back();
    return calls;
  }
  // Declared first, so the directory exists before the constructor body builds paths in it.
  TempDir dir;
  fs::path script;
  fs::path log;
};

// Turns a task into a plain value for a test: a detached foreground task awaits it and stores the
// answer in `result`, while this function waits up to ten seconds for that to happen. The wrapper
// refers to `result` on this stack frame.
template <typename T>
T await(test::PlatformFixture& fixture, scheduler::Task<T> task) {
  std::optional<T> result;
  fixture.platform->foreground_executor()
      .spawn([&, task = std::move(task)]() mutable -> scheduler::Task<void> { result.emplace(co_await task); })
      .detach();
  fixture.wait_for([&] { return result.has_value(); }, std::chrono::seconds(10));
  return std::move(*result);
}

// Quit is requested inside the launch callback, after a task has been queued. The log shows that
// the task still ran and that `run` then returned; the counter shows that the quit callback ran
// exactly once.
TEST(PlatformLoop, RunsTheLaunchFirstAndQuitsAfterTheWorkQueuedBeforeIt) {
  test::PlatformFixture fixture;
  LinuxPlatform& platform = *fixture.platform;
  std::vector<std::string> log;
  int quits = 0;
  platform.on_quit([&] { ++quits; });
  auto task = [&](std::string name) {
    platform.foreground_executor()
        .spawn([&log, name]() -> scheduler::Task<void> {
          log.push_back(name);
          co_return;
        })
        .detach();
  };
  platform.run([&] {
    log.push_back("launch");
    task("queued before quit");
    platform.quit();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"launch", "queued before quit"}));
  EXPECT_EQ(quits, 1);
}

// The accepted list includes an upper-case scheme, since case is folded before comparing. The
// refused list covers other schemes, text without a colon, and allowed schemes with nothing usable
// behind them, such as "https:" and "http:/x".
TEST(SystemOpen, OnlyWebAndMailUrlsAreHandedOn) {
  for (const char* url : {"https://example.com/a?b=c", "HTTP://EXAMPLE.COM", "mailto:someone@example.com"}) {
    EXPECT_TRUE(is_openable_url(url)) << url;
  }
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ms-settings:", "-e", "https:", "http:/x",
                          "mailto:", "", "example.com"}) {
    EXPECT_FALSE(is_openable_url(url)) << url;
  }
}

TEST(SystemOpen, UrlsAndFilesReachTheOpenerAsOneArgumentEach) {
  RecordingOpener opener;
  LinuxPlatformOptions options = test::without_gpu();
  options.opener = opener.script.string();
  test::PlatformFixture fixture(options);
  test::LogLines log;
  // The space, semicolon and "$(" would split or expand in a shell; the opener must receive them
  // unchanged in a single argument.
  fixture.platform->open_url("https://example.com/a b;$(touch x)");
  // This URL and the empty one are refused before the opener starts, so the log must hold one call
  // and not three.
  fixture.platform->open_url("file:///etc/passwd");
  fixture.platform->open_url("");
  ASSERT_TRUE(fixture.wait_for([&] { return opener.calls().size() == 1; }));
  EXPECT_EQ(opener.calls()[0], std::vector<std::string>{"https://example.com/a b;$(touch x)"});
  EXPECT_TRUE(log.contains("Opening url: file:///etc/passwd: only http, https and mailto URLs are opened"));

  // A relative name that looks like an option is made absolute against the current directory, so
  // it starts with "/" when the opener sees it.
  fixture.platform->open_with_system("-rf");
  ASSERT_TRUE(fixture.wait_for([&] { return opener.calls().size() == 2; }));
  EXPECT_EQ(opener.calls()[1], std::vector<std::string>{(fs::current_path() / "-rf").string()})
      << "a path never passes for an option";
}

TEST(SystemOpen, AFailingOpenerIsLogged) {
  LinuxPlatformOptions options = test::without_gpu();
  options.opener = "/bin/false";
  // The log outlives the platform, whose pool thread may still be leaving the log's sink when
  // the line is seen.
  test::LogLines log;
  test::PlatformFixture fixture(options);
  fixture.platform->open_url("https://example.com");
  // /bin/false can be started but exits with status 1, so the message comes from the exit check in
  // `run_program`, not from a failed start.
  ASSERT_TRUE(fixture.wait_for([&] { return log.contains("Opening url: https://example.com: /bin/false exited"); }));
}

// Covers both routes with one path: with nobody serving the file manager's name the parent folder
// goes to the opener, and once the fake portal has joined the bus the file itself is shown.
TEST(SystemOpen, RevealShowsTheFileInTheFileManagerOrOpensItsFolder) {
  RecordingOpener opener;
  auto bus = test::SessionBus::start(false);
  LinuxPlatformOptions options = test::without_gpu();
  options.opener = opener.script.string();
  options.session_bus = bus.address();
  test::PlatformFixture fixture(options);
  // No file manager on the bus: the folder opens.
  fixture.platform->reveal_path("/tmp/some folder/file.txt");
  ASSERT_TRUE(fixture.wait_for([&] { return opener.calls().size() == 1; }));
  EXPECT_EQ(opener.calls()[0], std::vector<std::string>{"/tmp/some folder"});

  test::FakePortal portal(bus.address());
  fixture.platform->reveal_path("/tmp/some folder/file.txt");
  ASSERT_TRUE(fixture.wait_for([&] { return !portal.shown_items().empty(); }));
  // The file manager takes URIs, so the space arrives as %20, while the opener above was given the
  // plain path.
  EXPECT_EQ(portal.shown_items(), std::vector<std::string>{"file:///tmp/some%20folder/file.txt"});
}

// A sleeping child plays the process that is about to restart, and the program it would restart
// into only creates a marker file. `start_after_exit` returns while the child still lives, so the
// marker must be missing first and appear only after the child is stopped.
TEST(SystemOpen, ARestartStartsTheProgramOnceThisProcessHasEnded) {
  TempDir dir;
  fs::path marker = dir.path / "started";
  fs::path program = dir.path / "program";
  std::ofstream(program) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  auto waited = test::BackgroundProcess::start({"sleep", "30"});
  ASSERT_TRUE(waited);
  ASSERT_TRUE(start_after_exit(waited->pid(), program));
  EXPECT_FALSE(fs::exists(marker)) << "not while the process lives";
  waited->stop();
  // Needed only for its `wait_for`; the helper polls every 0.1 seconds, so the marker appears with
  // a delay.
  test::PlatformFixture fixture;
  EXPECT_TRUE(fixture.wait_for([&] { return fs::exists(marker); }));
}

TEST(PlatformServices, TheExecutablesPathIsThisProgram) {
  test::PlatformFixture fixture;
  auto path = fixture.platform->app_path();
  ASSERT_TRUE(path);
  EXPECT_EQ(path->filename(), "dore-linux_tests");
}

// The separator counts as an item of its own, so three items come back and the system menu is at
// index 1.
TEST(PlatformServices, MenusAreKeptAndHandedBack) {
  test::PlatformFixture fixture;
  fixture.platform->set_menus({dore::Menu{
      "File",
      {dore::MenuItem::separator(), dore::MenuItem::system_menu("Services"), dore::MenuItem::submenu("Recent", {})}}});
  auto menus = fixture.platform->get_menus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].name, "File");
  ASSERT_EQ(menus[0].items.size(), 3u);
  EXPECT_EQ(menus[0].items[1].name, "Services");
}

// Gives each test a private bus and a platform that talks to it. The bus is declared first because
// the platform's options read its address, and it is therefore also destroyed last. No portal is
// on the bus until a test creates a `FakePortal`.
struct Portal : ::testing::Test {
  test::SessionBus bus = test::SessionBus::start(false);
  test::PlatformFixture fixture{[this] {
    LinuxPlatformOptions options = test::without_gpu();
    options.session_bus = bus.address();
    return options;
  }()};
};

TEST_F(Portal, TheOpenDialogAnswersTheChosenFilesInOrder) {
  test::FakePortal portal(bus.address());
  // Response code 0 means the user confirmed. The URIs must come back as decoded paths, with
  // "b%20c.png" read as "b c.png".
  portal.answer(0, {"file:///home/u/a.txt", "file:///home/u/b%20c.png", "file:///home/u/d"});
  dore::PathPromptOptions options;
  options.multiple = true;
  options.prompt = "Attach";
  auto chosen = await(fixture, fixture.platform->prompt_for_paths(options));
  ASSERT_TRUE(chosen) << chosen.error().chain();
  ASSERT_TRUE(chosen->has_value());
  EXPECT_EQ(**chosen, (std::vector<fs::path>{"/home/u/a.txt", "/home/u/b c.png", "/home/u/d"}));
  ASSERT_EQ(portal.calls().size(), 1u);
  EXPECT_EQ(portal.calls()[0].method, "OpenFile");
  // The recorded options are matched as printed GVariant text, hence the angle brackets around
  // each value.
  EXPECT_NE(portal.calls()[0].options.find("'multiple': <true>"), std::string::npos) << portal.calls()[0].options;
  EXPECT_NE(portal.calls()[0].options.find("'accept_label': <'Attach'>"), std::string::npos);
}

// Response code 1 is a cancelled dialog. It must be a successful result holding no paths, distinct
// from the error given when no portal answers.
TEST_F(Portal, ACancelledDialogAnswersNone) {
  test::FakePortal portal(bus.address());
  portal.answer(1, {});
  auto chosen = await(fixture, fixture.platform->prompt_for_paths({}));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::nullopt);
}

TEST_F(Portal, TheSaveDialogStartsInTheFolderWithTheSuggestedName) {
  test::FakePortal portal(bus.address());
  portal.answer(0, {"file:///tmp/report.pdf"});
  auto chosen = await(fixture, fixture.platform->prompt_for_new_path("/tmp", "report.pdf"));
  ASSERT_TRUE(chosen && chosen->has_value());
  EXPECT_EQ(**chosen, fs::path("/tmp/report.pdf"));
  EXPECT_NE(portal.calls()[0].options.find("'current_name': <'report.pdf'>"), std::string::npos);
  // The folder travels as a byte string, printed with a b prefix, unlike the suggested name, which
  // is an ordinary string.
  EXPECT_NE(portal.calls()[0].options.find("'current_folder': <b'/tmp'>"), std::string::npos);
  // A folder that does not exist: the dialog still opens, without a start folder.
  auto again = await(fixture, fixture.platform->prompt_for_new_path("/no/such/folder", std::nullopt));
  ASSERT_TRUE(again);
  EXPECT_EQ(portal.calls()[1].options.find("current_folder"), std::string::npos);
}

TEST_F(Portal, WhenNoPortalAnswersTheDialogFailsClearly) {
  auto chosen = await(fixture, fixture.platform->prompt_for_paths({}));
  ASSERT_FALSE(chosen);
  EXPECT_TRUE(chosen.error().message().starts_with("No desktop portal answers on the session bus: "))
      << chosen.error().chain();
  // With no settings to read, the appearance falls back to light instead of failing.
  EXPECT_EQ(fixture.platform->window_appearance(), dore::WindowAppearance::Light);
}

// Scheme 1 is a preference for dark and 2 a preference for light.
TEST_F(Portal, TheAppearanceFollowsTheColourScheme) {
  test::FakePortal portal(bus.address());
  portal.set_color_scheme(1);
  EXPECT_EQ(fixture.platform->window_appearance(), dore::WindowAppearance::Dark);
  portal.set_color_scheme(2);
  EXPECT_EQ(fixture.platform->window_appearance(), dore::WindowAppearance::Light);
}

TEST_F(Portal, AChangeOfTheColourSchemeReachesEveryOpenWindowOnce) {
  test::FakePortal portal(bus.address());
  test::RecordingWindow first(fixture, test::window_at(10, 10, 100, 80));
  test::RecordingWindow second(fixture, test::window_at(150, 10, 100, 80));
  EXPECT_EQ(first.window().appearance(), dore::WindowAppearance::Light);
  portal.set_color_scheme(1, true);
  ASSERT_TRUE(fixture.wait_for([&] { return !first.appearances.empty() && !second.appearances.empty(); }));
  // Comparing the whole list, not just its last entry, also catches a change reported twice.
  EXPECT_EQ(first.appearances, std::vector{dore::WindowAppearance::Dark});
  EXPECT_EQ(second.window().appearance(), dore::WindowAppearance::Dark);
  // The same preference again changes nothing; back to light is one more change.
  portal.set_color_scheme(1, true);
  portal.set_color_scheme(2, true);
  // Had the repeated dark preference been reported, the second entry would be Dark and the
  // comparison below would fail.
  ASSERT_TRUE(fixture.wait_for([&] { return first.appearances.size() == 2 && second.appearances.size() == 2; }));
  EXPECT_EQ(first.appearances, (std::vector{dore::WindowAppearance::Dark, dore::WindowAppearance::Light}));
  // A window opened afterwards starts with the current preference.
  portal.set_color_scheme(1, true);
  // Waits until the platform has handled the change, so that the third window is opened under the
  // dark preference.
  ASSERT_TRUE(fixture.wait_for([&] { return first.appearances.size() == 3; }));
  test::RecordingWindow third(fixture, test::window_at(10, 100, 100, 80));
  EXPECT_EQ(third.window().appearance(), dore::WindowAppearance::Dark);
}

}  // namespace
}  // namespace dore_linux
