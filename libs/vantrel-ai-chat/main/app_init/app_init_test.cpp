// The start-up routine over the test platform: what each step adds to the App, in order.
#include "vantrel-ai-chat/main/app_init/app_init.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dore/keymap/key_binding_context_predicate.h"
#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vara/test_support/temp_dir.h"
#include "xapp/app_release/app_release.h"
#include "xkeychain/keychain/keychain.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xtelemetry/telemetry/telemetry_context.h"

namespace vantrel_ai_chat {
namespace {

// The folders of this process: the configuration and the database go to a temporary folder.
const vara::test::TempDir& profile() {
  static vara::test::TempDir dir;
  static const bool set = [] {
    ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
    ::unsetenv("SENTRY_DSN");
    return true;
  }();
  (void)set;
  return dir;
}

// The globals start-up installs, by name. A global not listed here shows as "global (unlisted)".
struct KnownGlobal {
  const char* name;
  std::function<bool(const dore::App&)> present;
};
template <typename G>
KnownGlobal known(const char* name) {
  return {name, [](const dore::App& app) { return app.has_global<G>(); }};
}
const std::vector<KnownGlobal>& known_globals() {
  static const std::vector<KnownGlobal> globals = {
      known<xtelemetry::TelemetryContext>("TelemetryContext"),
      known<xkeychain::Keychain>("Keychain"),
      known<xapp::AppRelease>("AppRelease"),
      known<xruntime_app::AsyncRuntime>("AsyncRuntime"),
      known<syntax::SyntaxManager>("SyntaxManager"),
      known<theme::Theme>("Theme"),
      known<xdb::ChatStore>("ChatStore"),
  };
  return globals;
}

std::string binding_text(const dore::KeyBinding& binding) {
  std::string keys;
  for (const auto& keystroke : binding.keystrokes()) {
    if (!keys.empty()) keys += ' ';
    keys += keystroke.keystroke.to_string();
  }
  std::string text = fmt::format("bind {} {}", keys, binding.action().name());
  if (const auto* context = binding.context_predicate()) {
    text += context->kind() == dore::KeyBindingContextPredicate::Kind::Identifier
                ? fmt::format(" in {}", context->key().view())
                : std::string(" in (expression)");
  }
  return text;
}

// Records, after each step, the globals, bindings, quit observers, menus and windows it added.
class StartupRecorder {
 public:
  void operator()(std::string_view step, dore::App& app) {
    std::size_t listed = 0;
    for (const auto& global : known_globals()) {
      if (!global.present(app)) continue;
      ++listed;
      if (seen_globals_.insert(global.name).second) add(step, fmt::format("global {}", global.name));
    }
    for (std::size_t unlisted = seen_unlisted_; unlisted + listed < app.global_count(); ++unlisted) {
      add(step, "global (unlisted)");
      ++seen_unlisted_;
    }
    const auto& bindings = app.keymap()->bindings();
    for (; bindings_ < bindings.size(); ++bindings_) add(step, binding_text(bindings[bindings_]));
    for (; quit_observers_ < app.quit_observer_count(); ++quit_observers_) add(step, "quit observer");
    auto menus = app.platform().get_menus();
    for (; menus_ < menus.size(); ++menus_) {
      add(step, fmt::format("menu {} ({} items)", menus[menus_].name, menus[menus_].items.size()));
    }
    for (; windows_ < app.windows().size(); ++windows_) add(step, "window");
  }

  std::vector<std::string> records;

 private:
  void add(std::string_view step, std::string what) { records.push_back(fmt::format("{}: {}", step, what)); }
  std::set<std::string> seen_globals_;
  std::size_t seen_unlisted_ = 0;
  std::size_t bindings_ = 0;
  std::size_t quit_observers_ = 0;
  std::size_t menus_ = 0;
  std::size_t windows_ = 0;
};

class AppInitTest : public ::testing::Test {
 protected:
  AppInitTest() {
    (void)profile();
    app = dore::App::create(platform);
  }
  ~AppInitTest() override {
    // The quit observer closes the database once it is open.
    EXPECT_TRUE(dore::test::pump_until(platform->dispatcher(), [] { return xdb::main_db_if_ready() != nullptr; }));
    app->enter([](dore::App& app) { app.shutdown(); });
    app.reset();
  }

  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app;
};

TEST_F(AppInitTest, RunsItsStepsInOrder) {
  StartupRecorder recorder;
  app->enter([&](dore::App& app) { app_init(app, {std::ref(recorder)}); });
  EXPECT_EQ(recorder.records, (std::vector<std::string>{
                                  "telemetry: global TelemetryContext",
                                  "keychain: global Keychain",
                                  "xapp: global AppRelease",
                                  "async runtime: global AsyncRuntime",
                                  "syntax: global SyntaxManager",
                                  "focus bindings: bind tab focus_tab::Tab",
                                  "focus bindings: bind shift-tab focus_tab::ShiftTab",
                                  "theme: global Theme",
                                  "database: global ChatStore",
                                  "new conversation binding: bind ctrl-n ai_chat_window::NewConversation",
                                  "database close on quit: quit observer",
                                  "new conversation input binding: bind enter new_conversation_input::Send in "
                                  "NewConversationInput",
                                  "conversation input binding: bind enter conversation_input::Send in "
                                  "ConversationInput",
                                  "menus: bind ctrl-q action::Quit",
                                  "menus: bind ctrl-w action::CloseWindow",
                                  "menus: menu Vantrel AI Chat (5 items)",
                                  "menus: menu File (1 items)",
                                  "menus: menu Window (0 items)",
                                  // The framework's input state, made with the first window.
                                  "main window: global (unlisted)",
                                  "main window: window",
                              }));
}

TEST_F(AppInitTest, GivesTheAppItsAssetsClientAndMenus) {
  app->enter([&](dore::App& app) { app_init(app); });
  ASSERT_TRUE(app->asset_source());
  auto font = app->asset_source()->load("fonts/ibm-plex-sans/IBMPlexSans-Regular.ttf");
  ASSERT_TRUE(font && *font);
  EXPECT_GT((*font)->bytes().size(), 10000u);
  EXPECT_TRUE(app->http_client());

  auto menus = platform->get_menus();
  ASSERT_EQ(menus.size(), 3u);
  const auto& items = menus[0].items;
  ASSERT_EQ(items.size(), 5u);
  using Kind = dore::MenuItem::Kind;
  EXPECT_EQ(items[0].kind, Kind::Action);
  EXPECT_EQ(items[0].name, "About Vantrel AI Chat…");
  EXPECT_EQ(items[0].action->name(), "action::About");
  EXPECT_EQ(items[1].kind, Kind::Separator);
  EXPECT_EQ(items[2].kind, Kind::SystemMenu);
  EXPECT_EQ(items[2].name, "Services");
  EXPECT_EQ(items[3].kind, Kind::Separator);
  EXPECT_EQ(items[4].name, "Quit");
  EXPECT_EQ(items[4].action->name(), "action::Quit");
  ASSERT_EQ(menus[1].items.size(), 1u);
  EXPECT_EQ(menus[1].items[0].name, "Close Window");
  EXPECT_EQ(menus[1].items[0].action->name(), "action::CloseWindow");
  EXPECT_TRUE(menus[2].items.empty());
}

}  // namespace
}  // namespace vantrel_ai_chat
