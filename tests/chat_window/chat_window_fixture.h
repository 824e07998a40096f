// The program's start-up (`app_init`) in the test process, on the real Linux platform and GL
// renderer over the test X server, with a temporary profile (home, configuration, data and cache
// folders), gnome-keyring and the fake desktop portal on a private session bus, and Ollama at a
// loopback server that lists the model "llama3:8b". Tests find the window's controls by element
// id in the last frame and drive them with X clients (xdotool, xclip), as a user would.
//
// A process starts the program once (the store's cell is filled once per process): ctest runs
// each test in a process of its own.
#pragma once

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore-linux/gpu/render_surface.h"
#include "dore-linux/platform/linux_platform.h"
#include "dore-linux/test_support/fake_portal.h"
#include "dore-linux/test_support/process.h"
#include "dore/app/app.h"
#include "dore/test_support/element_bounds.h"
#include "http-client/test_support/loopback_server.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/test_support/temp_dir.h"

namespace vantrel_ai_chat::test {

using namespace std::chrono_literals;

// One streamed line of an Ollama chat reply.
std::string ollama_line(std::string_view content, bool done = false);

class ChatWindowTest : public ::testing::Test {
 protected:
  ChatWindowTest();
  ~ChatWindowTest() override;

  std::filesystem::path config_file() const {
    return profile.path() / "config" / "vantrel-ai-chat" / "app_config.json";
  }
  std::filesystem::path db_file() const { return profile.path() / "data" / "Vantrel-AI-Chat" / "db" / "main.sqlite"; }
  // The profile's environment, for the program started as a process of its own.
  std::vector<std::string> program_env() const;

  // Before `start`: opens the profile's store as the program would (created and migrated) and
  // hands `write` a connection to fill it.
  void write_store(const std::function<void(sqlite::Connection&)>& write);
  // In `write`: the conversation `name` on Ollama's "llama3:8b" with one thread.
  struct StoredThread {
    std::int64_t conversation = 0, thread = 0;
  };
  static StoredThread store_ollama_thread(sqlite::Connection& connection, std::string_view name);
  // Runs app_init and waits for the main window's first frame.
  void start();
  // Quits the App as the platform's quit does, then shuts the platform down.
  void stop();

  // Runs the loop until `done()`; false after `limit`.
  bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s);
  // The element's bounds in the last frame, in window pixels.
  // Names are taken as `const char*`, which a literal matches better than an ElementId (a string
  // view would be ambiguous).
  std::optional<dore::Bounds<dore::DeviceUnits>> element(const char* id) const { return bounds->of(id); }
  std::optional<dore::Bounds<dore::DeviceUnits>> element(const dore::ElementId& id) const { return bounds->of_id(id); }
  // Waits until the last frame drew the element.
  bool wait_for_element(const char* id) {
    return wait_for([&] { return element(id).has_value(); });
  }
  bool wait_for_element(const dore::ElementId& id) {
    return wait_for([&] { return element(id).has_value(); });
  }
  // Moves the pointer to the element's centre and clicks there (button 1, or 3 for the context
  // menu); false when the last frame did not draw it.
  bool click(const char* id, int button = 1);
  bool click(const dore::ElementId& id, int button = 1);
  // Types the text or presses the keys into the focused window (xdotool's names: "Return").
  bool type(std::string_view text);
  bool key(std::string_view keys);
  // Runs an X client against the test server while the loop runs (it may need this program's
  // answers, as xclip reading the clipboard does).
  dore_linux::test::ProcessResult x_client(std::vector<std::string> argv);
  // What the X server holds of the window.
  dore_linux::RgbaImage pixels() const { return pixels_of(window); }
  // The same for another X window of the program (the settings window).
  dore_linux::RgbaImage pixels_of(xcb_window_t target) const;
  // A click at the centre of `where` in another X window of the program.
  bool click_in(xcb_window_t target, std::optional<dore::Bounds<dore::DeviceUnits>> where, int button = 1);
  bool wait_until_focused();

  // Runs the loop until the store answers `expected` to the query, asking at most every 100 ms
  // (a reader in a tight loop competes with the program's writes); false after `limit`.
  bool wait_for_value(const std::string& sql, const std::string& expected, std::chrono::milliseconds limit = 10s);
  bool wait_for_count(const std::string& sql, std::int64_t expected, std::chrono::milliseconds limit = 10s) {
    return wait_for_value(sql, std::to_string(expected), limit);
  }
  // The only value of a one-row, one-column query of the store ("NULL" for NULL).
  std::string scalar(const std::string& sql) const;
  std::int64_t count(const std::string& sql) const { return std::stoll(scalar(sql)); }

  vara::test::TempDir profile;
  // The program that opens files and addresses for the system, set before `start`.
  std::string opener = "xdg-open";
  http_client::test::LoopbackServer ollama;
  std::optional<dore_linux::test::FakePortal> portal;
  std::shared_ptr<dore_linux::LinuxPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::shared_ptr<dore::test::ElementBounds> bounds;
  xcb_window_t window = XCB_NONE;
};

}  // namespace vantrel_ai_chat::test
