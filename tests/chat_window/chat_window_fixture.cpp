/*
 * Runs the chat program inside the test process, while tests act on it through X clients and
 * observe it through drawn element bounds, window pixels and SQLite reads. The constructor
 * prepares the environment, the session bus and the saved configuration, write_store may then fill
 * the database, and start comes last. Waiting goes through wait_for, which keeps the platform's
 * loop turning so that the program can draw and answer meanwhile.
 */
#include "chat_window_fixture.h"

#include <sqlite3.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "dore-linux/test_support/framework_window.h"
#include "dore-linux/test_support/session_bus.h"
#include "dore-linux/test_support/xvfb.h"
#include "dore/app/app_manager.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"
#include "vantrel-ai-chat/main/app_init/app_init.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vara/panic/panic.h"

namespace vantrel_ai_chat::test {

namespace {

using dore_linux::test::XvfbServer;

// Rounds to the nearest whole pixel, halves away from zero, so 12.5 becomes "13".
std::string at(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

}  // namespace

// `content` is pasted into the JSON as it is, so callers must escape it themselves: a line break
// is passed as a backslash and an "n". The closing newline ends the record in the stream.
std::string ollama_line(std::string_view content, bool done) {
  return fmt::format(R"({{"model":"llama3:8b","message":{{"role":"assistant","content":"{}"}},"done":{}}})", content,
                     done ? "true" : "false") +
         "\n";
}

// These variables belong to the whole process, so they must be set before the program's code looks
// up its folders. program_env repeats the four paths for a child process.
ChatWindowTest::ChatWindowTest() {
  ::setenv("HOME", profile.file("home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", profile.file("config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", profile.file("data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", profile.file("cache").c_str(), 1);
  ::unsetenv("SENTRY_DSN");
  std::filesystem::create_directories(profile.path() / "home");
  // Before anything talks to D-Bus: the keyring's bus becomes the session bus, and the portal
  // answers on it (a light colour scheme).
  portal.emplace(dore_linux::test::keyring_session().address());
  ollama.reply("/api/tags", http_client::test::Reply::text(R"({"models":[{"name":"llama3:8b","model":"llama3:8b"}]})"));
  // Saved before start, so the configuration on disk already names the loopback server. A failure
  // is reported with EXPECT because gtest's ASSERT macros cannot be used in a constructor.
  app::AppConfigState config;
  config.ollama_api_url = vara::SharedString(ollama.url(""));
  auto saved = config.save(config_file());
  EXPECT_TRUE(saved) << saved.error().chain();
}

ChatWindowTest::~ChatWindowTest() {
  // The platform is null if the test never started the program or has already called stop, so
  // nothing is shut down twice.
  if (platform) stop();
}

std::vector<std::string> ChatWindowTest::program_env() const {
  return {"HOME=" + profile.file("home"),
          "XDG_CONFIG_HOME=" + profile.file("config"),
          "XDG_DATA_HOME=" + profile.file("data"),
          "XDG_CACHE_HOME=" + profile.file("cache"),
          "DISPLAY=" + XvfbServer::instance().display(),
          "DBUS_SESSION_BUS_ADDRESS=" + dore_linux::test::keyring_session().address()};
}

// A failed ASSERT leaves only this function, and the calling test goes on.
void ChatWindowTest::write_store(const std::function<void(sqlite::Connection&)>& write) {
  std::filesystem::create_directories(db_file().parent_path());
  auto pool = xdb::open_main_db(db_file().string());
  ASSERT_TRUE(pool) << pool.error().chain();
  {
    auto connection = (*pool)->acquire();
    ASSERT_TRUE(connection) << connection.error().chain();
    write(**connection);
  }
  (*pool)->close();
}

ChatWindowTest::StoredThread ChatWindowTest::store_ollama_thread(sqlite::Connection& connection,
                                                                 std::string_view name) {
  StoredThread stored;
  stored.conversation = xdb::conversation::create_conversation(connection, "ollama", false, false).value();
  xdb::TransientThread settings;
  settings.provider_id = vara::SharedString("ollama");
  settings.model_id = vara::SharedString("llama3:8b");
  stored.thread = xdb::thread::create_thread(connection, stored.conversation, settings).value();
  EXPECT_TRUE(xdb::conversation::update_conversation_name(connection, stored.conversation, name));
  return stored;
}

void ChatWindowTest::start() {
  // A static local outlives each fixture object, so a second test in the same process fails here
  // instead of starting the program again.
  static bool started = false;
  ASSERT_FALSE(started) << "one start-up per process: run one test at a time (--gtest_filter)";
  started = true;
  dore_linux::LinuxPlatformOptions options;
  options.display = XvfbServer::instance().display();
  options.opener = opener;
  auto created = dore_linux::LinuxPlatform::create(std::move(options));
  ASSERT_TRUE(created) << created.error().chain();
  platform = std::move(*created);
  app = dore::AppManager::create(platform);
  app->enter([](dore::App& app) { app_init(app); });
  std::vector<dore::AnyWindowHandle> windows = app->windows();
  ASSERT_EQ(windows.size(), 1u) << "the main window";
  // The recorder is attached to a window that is already open, so a refresh is requested to get a
  // frame it can see. The wait at the end of start depends on that frame.
  app->enter([&](dore::App& app) {
    (void)app.update_window(windows[0], [&](dore::WindowLike& opened, dore::App&) {
      bounds = dore::test::ElementBounds::record(static_cast<dore::Window&>(opened));
      opened.refresh();
    });
  });
  ASSERT_TRUE(bounds);
  auto open = platform->core()->open_windows();
  ASSERT_EQ(open.size(), 1u);
  window = open[0]->id();
  ASSERT_TRUE(wait_for([&] { return bounds->frames() > 0; })) << "no frame drawn";
}

// The App is shut down and released while the platform still exists, and the platform goes last.
// `app` may be null when start failed after creating the platform.
void ChatWindowTest::stop() {
  if (app) app->enter([](dore::App& app) { app.shutdown(); });
  bounds.reset();
  app.reset();
  platform->shutdown();
  platform.reset();
}

bool ChatWindowTest::wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return platform->run_until(done, limit);
}

bool ChatWindowTest::click_in(xcb_window_t target, std::optional<dore::Bounds<dore::DeviceUnits>> where, int button) {
  if (!where) return false;
  dore::Point<dore::DeviceUnits> centre = where->center();
  // A moment between the move and the press: the window sees the pointer's new place (hover,
  // hit test) first.
  return x_client({"xdotool", "mousemove", "--window", std::to_string(target), at(centre.x.value), at(centre.y.value),
                   "sleep", "0.1", "click", std::to_string(button)})
             .exit_code == 0;
}

bool ChatWindowTest::click(const char* id, int button) { return click_in(window, element(id), button); }
bool ChatWindowTest::click(const dore::ElementId& id, int button) { return click_in(window, element(id), button); }

bool ChatWindowTest::type(std::string_view text) {
  return x_client({"xdotool", "type", "--delay", "10", std::string(text)}).exit_code == 0;
}

bool ChatWindowTest::key(std::string_view keys) {
  return x_client({"xdotool", "key", std::string(keys)}).exit_code == 0;
}

// The client runs on a second thread so that this one can keep the loop turning. `result` is
// written before `done` is set and read only after the join. The join is needed even when the wait
// times out, because the thread writes to locals of this function.
dore_linux::test::ProcessResult ChatWindowTest::x_client(std::vector<std::string> argv) {
  std::atomic<bool> done{false};
  dore_linux::test::ProcessResult result;
  std::thread client([&] {
    result = dore_linux::test::run_process(argv, XvfbServer::instance().env());
    done = true;
  });
  wait_for([&] { return done.load(); }, 20s);
  client.join();
  return result;
}

dore_linux::RgbaImage ChatWindowTest::pixels_of(xcb_window_t target) const {
  const dore_linux::XConnection& x = *platform->core()->x;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), target), nullptr);
  // No reply, as for a window that no longer exists, gives an empty image.
  if (!geometry) return {};
  const int width = geometry->width, height = geometry->height;
  // XCB hands over replies allocated with malloc, so the caller frees them, here once both sizes
  // are copied out.
  std::free(geometry);
  return dore_linux::test::window_pixels(x, target, width, height);
}

// xdotool prints the window id in decimal with a newline, hence the newline in the comparison. The
// predicate calls x_client, which waits too, so run_until is entered again from within itself.
bool ChatWindowTest::wait_until_focused() {
  return wait_for([&] { return x_client({"xdotool", "getwindowfocus"}).out == std::to_string(window) + "\n"; }, 10s);
}

// The query comes before the deadline check, so a value already stored returns at once and even a
// zero limit asks once.
bool ChatWindowTest::wait_for_value(const std::string& sql, const std::string& expected,
                                    std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (scalar(sql) == expected) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Never true, so this is a pause of 100 ms that keeps the loop running. A plain sleep would
    // stall the very program whose write is awaited.
    wait_for([] { return false; }, 100ms);
  }
}

// Opens its own read-only connection for each call, which never creates the file. A store that
// cannot be opened, a failing query and an empty result all give "<no row>", so wait_for_value can
// simply ask again, whereas count would throw from std::stoll.
std::string ChatWindowTest::scalar(const std::string& sql) const {
  std::string value = "<no row>";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Waits up to two seconds for a lock held by the program's writes instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // The text belongs to the statement, so it is copied before the finalize below releases it.
      value = text ? reinterpret_cast<const char*>(text) : "NULL";
    }
    sqlite3_finalize(statement);
  }
  // Runs even when opening failed, since SQLite may still have handed out a handle; closing a null
  // one does nothing.
  sqlite3_close(db);
  return value;
}

}  // namespace vantrel_ai_chat::test
