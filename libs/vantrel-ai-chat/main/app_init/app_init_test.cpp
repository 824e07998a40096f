// The start-up routine over the test platform: what each step adds to the App, in order.
#include "vantrel-ai-chat/main/app_init/app_init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "dore/div/div.h"
#include "dore/keymap/key_binding_context_predicate.h"
#include "dore/test_support/element_bounds.h"
#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"
#include "dore/test_support/test_platform_window.h"
#include "headless/components/popover/popover_elements.h"
#include "headless/components/resizer/resizer.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "theme/theme/theme.h"
#include "title-bar/title_bar/title_bar.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ui/components/toaster/toast.h"
#include "vara/test_support/temp_dir.h"
#include "xapp/app_release/app_release.h"
#include "xkeychain/keychain/keychain.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xtelemetry/telemetry/telemetry_context.h"
#include "xtypst/typst_manager/typst_manager.h"
#include "xupdate/update_manager/update_manager.h"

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
      known<xupdate::UpdateManager>("UpdateManager"),
      known<xkeychain::Keychain>("Keychain"),
      known<xapp::AppRelease>("AppRelease"),
      known<xruntime_app::AsyncRuntime>("AsyncRuntime"),
      known<syntax::SyntaxManager>("SyntaxManager"),
      known<headless::popover::PopoverElements>("PopoverElements"),
      known<headless::resizer::ResizerComponents>("ResizerComponents"),
      known<xtypst::TypstManager>("TypstManager"),
      known<theme::Theme>("Theme"),
      known<xdb::ChatStore>("ChatStore"),
  };
  return globals;
}

std::string context_text(const dore::KeyBinding& binding) {
  const auto* context = binding.context_predicate();
  if (!context) return "";
  return context->kind() == dore::KeyBindingContextPredicate::Kind::Identifier
             ? fmt::format(" in {}", context->key().view())
             : std::string(" in (expression)");
}

std::string binding_text(const dore::KeyBinding& binding) {
  std::string keys;
  for (const auto& keystroke : binding.keystrokes()) {
    if (!keys.empty()) keys += ' ';
    keys += keystroke.keystroke.to_string();
  }
  return fmt::format("bind {} {}{}", keys, binding.action().name(), context_text(binding));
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
    // A long run of bindings in one context is one line: its count.
    const auto& bindings = app.keymap()->bindings();
    while (bindings_ < bindings.size()) {
      std::size_t end = bindings_ + 1;
      while (end < bindings.size() && context_text(bindings[end]) == context_text(bindings[bindings_])) ++end;
      if (end - bindings_ > 3) {
        add(step, fmt::format("bind {} keys{}", end - bindings_, context_text(bindings[bindings_])));
        bindings_ = end;
      } else {
        for (; bindings_ < end; ++bindings_) add(step, binding_text(bindings[bindings_]));
      }
    }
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
    // The main window's first reads and refreshes run on the async runtime and come back to the
    // main thread. Under the test dispatcher shutdown runs the queued work while it waits, so one
    // of them arriving then would update the App inside its own update: they are taken in first.
    EXPECT_TRUE(dore::test::pump_until(platform->dispatcher(), [&] {
      platform->dispatcher().run_until_parked();
      return app->enter([](dore::App& app) {
        return !app.has_global<xruntime_app::AsyncRuntime>() ||
               !xruntime_app::AsyncRuntime::global(app).runtime().has_awaited_tasks();
      });
    }));
    // The test dispatcher runs every queued task while shutdown waits on the quit observers, so
    // the highlight queries compiled at start-up are taken in first.
    EXPECT_TRUE(dore::test::pump_until(platform->dispatcher(), [&] {
      return app->enter([](dore::App& app) {
        return !app.has_global<syntax::SyntaxManager>() || app.global<syntax::SyntaxManager>().highlight_configs_ready;
      });
    }));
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
                                  "updater: global UpdateManager",
                                  "updater: quit observer",
                                  "keychain: global Keychain",
                                  "xapp: global AppRelease",
                                  "async runtime: global AsyncRuntime",
                                  "syntax: global SyntaxManager",
                                  "focus bindings: bind tab focus_tab::Tab",
                                  "focus bindings: bind shift-tab focus_tab::ShiftTab",
                                  "headless: global PopoverElements",
                                  "headless: global ResizerComponents",
                                  "headless: bind 39 keys in TextInput",
                                  "headless: bind ctrl-c rich_text::Copy in RichText",
                                  "headless: bind ctrl-shift-c rich_text::CopyRichText in RichText",
                                  "headless: bind up select::SelectPrevious in SelectContent",
                                  "headless: bind down select::SelectNext in SelectContent",
                                  "headless: bind escape select::Cancel in SelectContent",
                                  "headless: bind up menu::SelectPrevious in MenuContent",
                                  "headless: bind down menu::SelectNext in MenuContent",
                                  "headless: bind escape menu::Cancel in MenuContent",
                                  "headless: bind escape drawer_content::Cancel in DrawerContent",
                                  "headless: bind escape dialog_content::Cancel in DialogContent",
                                  "xtypst: global TypstManager",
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
  // The same source serves the icon catalogues.
  auto icon = app->asset_source()->load("tabler-icons/x.svg");
  ASSERT_TRUE(icon && *icon);
  EXPECT_NE(
      std::string_view(reinterpret_cast<const char*>((*icon)->bytes().data()), (*icon)->bytes().size()).find("<svg"),
      std::string_view::npos);
  EXPECT_TRUE(app->http_client());

  // The interface is drawn in the family whose faces give bold, semibold and italic.
  const theme::Theme& theme = theme::Theme::global(*app);
  EXPECT_EQ(theme.font_family, "IBM Plex Sans");
  // Tooltips are drawn by the kit's style: the Brennet set's gray step 12 behind the text.
  const dore::StyleRefinement tooltip = theme.style_tooltip(dore::div()).style();
  ASSERT_TRUE(tooltip.background);
  EXPECT_EQ(std::get<dore::Hsla>(*tooltip.background), theme.palette.gray_scale().steps.step(12));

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

// The application state names the main window, with its root view's type, while it is open, and
// nothing once it closed.
TEST_F(AppInitTest, TheApplicationStateNamesTheMainWindowUntilItCloses) {
  std::optional<dore::Entity<app::AppState>> app_state;
  dore::Subscription watching = app->enter([&](dore::App& app) {
    return app.observe_new<app::AppState>(
        [&](dore::Entity<app::AppState> made, std::optional<dore::AnyWindowHandle>, dore::App&) { app_state = made; });
  });
  app->enter([&](dore::App& app) { app_init(app); });
  ASSERT_TRUE(app_state);
  ASSERT_EQ(app->windows().size(), 1u);
  const dore::AnyWindowHandle main_window = app->windows()[0];
  EXPECT_EQ(app_state->read(*app).ai_chat_window_handle, main_window);
  app->enter([&](dore::App& app) {
    ASSERT_TRUE(app.update_window(main_window, [](dore::WindowLike& window, dore::App&) { window.remove_window(); }));
  });
  EXPECT_TRUE(app->windows().empty());
  EXPECT_EQ(app_state->read(*app).ai_chat_window_handle, std::nullopt);
}

// The updater reports a version as installed: the main window shows "Click to update to v…" at its
// top right, once however often the state repeats it, and a click on it restarts the program.
TEST_F(AppInitTest, TheMainWindowAnnouncesAnInstalledUpdateAndAClickRestarts) {
  using namespace std::chrono_literals;
  app->enter([&](dore::App& app) { app_init(app); });
  ASSERT_EQ(app->windows().size(), 1u);
  dore::test::TestPlatformWindow* window = platform->opened_window(app->windows()[0].id);
  ASSERT_NE(window, nullptr);
  std::vector<dore::Entity<vantrel_ui::toaster::Toast>> made;
  dore::Subscription watching = app->enter([&](dore::App& app) {
    return app.observe_new<vantrel_ui::toaster::Toast>([&made](dore::Entity<vantrel_ui::toaster::Toast> t,
                                                               std::optional<dore::AnyWindowHandle>,
                                                               dore::App&) { made.push_back(std::move(t)); });
  });
  auto report_installed = [&] {
    app->enter([](dore::App& app) {
      dore::Entity<xupdate::UpdateState> state = app.global<xupdate::UpdateManager>().context().update_state;
      state.update(app, [](xupdate::UpdateState& s, dore::Context<xupdate::UpdateState>& cx) {
        s.status = {xupdate::UpdateStatus::Updated{*xupdate::SemanticVersion::parse("9.1.0")}};
        cx.notify();
      });
    });
    platform->dispatcher().advance_clock(200ms);
    platform->dispatcher().run_until_parked();
    window->request_frame();
  };
  report_installed();
  report_installed();
  ASSERT_EQ(made.size(), 1u);
  const headless::toaster::ToastState& state = *made[0].read(*app).toast_state();
  EXPECT_FALSE(state.timeout) << "it stays until it is closed";

  EXPECT_TRUE(platform->restarts().empty());
  // The toasts stand below the title bar, whose controls they leave free.
  dore::Point<dore::Pixels> at{dore::px(window->bounds().size.width.value - 150),
                               dore::px(title_bar::kTitleBarHeight + 30)};
  window->simulate_input(dore::MouseMoveEvent{at, std::nullopt, {}});
  window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), at, {}, 1, false});
  window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), at, {}, 1});
  EXPECT_EQ(platform->restarts().size(), 1u) << "a click on the toast restarts the program";
}

// The main window walked with the keyboard alone, as start-up leaves it: Tab goes through every
// control of the page in order (the title bar's, the sidebar's, the page's, then the input's) and
// round again, Shift-Tab the other way; Enter on "Start Conversation" opens the new conversation,
// whose text area takes the keyboard, and Tab leaves it, so that what is typed next no longer
// lands in it.
TEST_F(AppInitTest, TheKeyboardAloneWalksTheMainWindowsControlsInTheirOrder) {
  app->enter([&](dore::App& app) { app_init(app); });
  ASSERT_EQ(app->windows().size(), 1u);
  const dore::AnyWindowHandle handle = app->windows()[0];
  dore::test::TestPlatformWindow* window = platform->opened_window(handle.id);
  ASSERT_NE(window, nullptr);
  dore::Window* main_window = nullptr;
  std::shared_ptr<dore::test::ElementBounds> drawn;
  app->enter([&](dore::App& app) {
    ASSERT_TRUE(app.update_window(handle, [&](dore::WindowLike& w, dore::App&) {
      main_window = &static_cast<dore::Window&>(w);
      drawn = dore::test::ElementBounds::record(*main_window);
    }));
  });
  auto draw = [&] {
    platform->dispatcher().run_until_parked();
    window->request_frame();
    platform->dispatcher().run_until_parked();
  };
  auto press = [&](std::string_view keystroke) {
    window->simulate_input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    window->simulate_input(dore::KeyUpEvent{dore::Keystroke::parse(keystroke).value()});
    draw();
  };
  auto focused = [&] { return drawn->focused_name(*main_window); };
  // Presses `key` until the focus comes back to where the walk's first press put it.
  auto walk = [&](std::string_view key) {
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      press(key);
      std::string now = focused();
      if (!seen.empty() && now == seen.front()) break;
      seen.push_back(now);
    }
    return seen;
  };
  auto reversed = [](std::vector<std::string> ids) {
    std::reverse(ids.begin(), ids.end());
    return ids;
  };
  draw();

  struct Page {
    const char* name;
    std::vector<std::string> tab_order;
  };
  const Page welcome{"welcome", {"ToggleSidebar", "NewConversation", "ThemeMode", "Settings", "ai_chat_sidebar",
                                 "StartConversation", "OpenSettings"}};
  // The card's reasoning button is disabled with no model chosen: Tab passes it over.
  const Page draft{"new conversation",
                   {"ToggleSidebar", "NewConversation", "NewThread", "ThemeMode", "Settings", "ai_chat_sidebar",
                    "TemporaryToggle", "AttachmentButton", "MessageTextArea", "DraftModelPicker/trigger",
                    "DraftThreadSettingsButton", "QuickPromptMenu/trigger", "WebSearchToggle", "SendButton"}};
  {
    SCOPED_TRACE(welcome.name);
    EXPECT_EQ(walk("tab"), welcome.tab_order);
    EXPECT_EQ(walk("shift-tab"), reversed(welcome.tab_order));
  }

  // Enter on the focused link opens the new-conversation page, whose text area has the keyboard.
  while (focused() != "StartConversation") press("tab");
  press("enter");
  draw();
  // Only a focused input hands the platform its handler, through which typed text arrives.
  auto typing = [&] {
    std::unique_ptr<dore::PlatformInputHandler> handler = window->take_input_handler();
    bool has = handler != nullptr;
    window->set_input_handler(std::move(handler));
    return has;
  };
  EXPECT_EQ(focused(), "MessageTextArea");
  EXPECT_TRUE(typing());
  press("tab");
  EXPECT_EQ(focused(), "DraftModelPicker/trigger");
  EXPECT_FALSE(typing()) << "what is typed now does not land in the text area";
  {
    SCOPED_TRACE(draft.name);
    while (focused() != draft.tab_order.back()) press("tab");
    EXPECT_EQ(walk("tab"), draft.tab_order);
    EXPECT_EQ(walk("shift-tab"), reversed(draft.tab_order));
  }

  // The draft's thread drawer, opened by Enter: Tab and Shift-Tab stay among its controls, the
  // fields first, then the model picker (index 10) and the selects (50), the reasoning effort
  // passed over while no model reasons; escape gives the focus back to the button.
  using namespace std::chrono_literals;
  auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      platform->dispatcher().advance_clock(100ms);
      draw();
    }
  };
  for (int i = 0; i < 40 && focused() != "DraftThreadSettingsButton"; ++i) press("tab");
  press("enter");
  settle();
  const std::vector<std::string> drawer{"popover_sections", "OutputTokenLimitField", "SystemPromptTextArea",
                                        "ThreadModelSelect", "MessageContextSelect"};
  {
    SCOPED_TRACE("thread drawer");
    EXPECT_EQ(walk("tab"), drawer) << "from the opened panel to its first control and round";
    EXPECT_EQ(walk("shift-tab"), reversed(drawer));
  }

  // A notice that comes while the drawer is open stands off its title row (with the close button)
  // and off the title bar's controls.
  app->enter([](dore::App& app) {
    dore::Entity<xupdate::UpdateState> state = app.global<xupdate::UpdateManager>().context().update_state;
    state.update(app, [](xupdate::UpdateState& s, dore::Context<xupdate::UpdateState>& cx) {
      s.status = {xupdate::UpdateStatus::Updated{*xupdate::SemanticVersion::parse("9.1.0")}};
      cx.notify();
    });
  });
  settle();
  {
    std::optional<dore::Bounds<dore::DeviceUnits>> toast = drawn->of("Toast");
    std::optional<dore::Bounds<dore::DeviceUnits>> title = drawn->of("DrawerTitle");
    ASSERT_TRUE(toast && title);
    EXPECT_FALSE(toast->intersects(*title)) << "the toast covers the drawer's title row";
    for (const char* control :
         {"ToggleSidebar", "NewConversation", "NewThread", "ThemeMode", "Settings", "Minimize", "Maximize", "Close"}) {
      if (std::optional<dore::Bounds<dore::DeviceUnits>> at = drawn->of(control)) {
        EXPECT_FALSE(toast->intersects(*at)) << "the toast covers " << control;
      }
    }
  }
  press("escape");
  settle();
  EXPECT_EQ(focused(), "DraftThreadSettingsButton");

  // Enter on a focused control of the input is that control's own: it opens the drawer again and
  // sends nothing (a send from this empty draft would add a notice); Enter in the text area sends.
  const std::size_t notices = drawn->all_of("Toast").size();
  press("enter");
  settle();
  EXPECT_TRUE(drawn->of("DrawerTitle")) << "Enter opens the focused button's drawer";
  EXPECT_EQ(drawn->all_of("Toast").size(), notices) << "Enter on the button also sent the message";
  press("escape");
  settle();
  for (int i = 0; i < 40 && focused() != "MessageTextArea"; ++i) press("tab");
  press("enter");
  settle();
  EXPECT_EQ(drawn->all_of("Toast").size(), notices + 1) << "Enter in the text area sends";
}

}  // namespace
}  // namespace vantrel_ai_chat
