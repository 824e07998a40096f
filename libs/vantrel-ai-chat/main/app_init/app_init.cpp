/*
 * Builds the running program in one pass, where later steps use what earlier ones left in the App.
 * The application state is made early because the updater, the syntax theme and the main window
 * read it, and a copy of its configuration feeds the theme and the window's placement. One HTTP
 * client is shared by the state, the updater and the App. Each step runs through a small wrapper
 * that reports its name once the step is done.
 */
#include "vantrel-ai-chat/main/app_init/app_init.h"

#include <memory>
#include <optional>
#include <utility>

#include "dore/element/view.h"
#include "dore/window/window.h"
#include "dore/window/window_options.h"
#include "dore/window_root/window_root.h"
#include "headless/init/init.h"
#include "http-client-default/http_client_default/default_http_client.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "syntax/xinit/xinit.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/ai_chat_window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/main/app_asset_manager/app_asset_manager.h"
#include "vantrel-ai-chat/main/embedded_fonts/embedded_fonts.h"
#include "vantrel-ai-chat/main/key_bindings/app_key_bindings.h"
#include "vantrel-ai-chat/main/main_window/main_window_options.h"
#include "vantrel-ai-chat/main/menus/app_menus.h"
#include "vantrel-ai-chat/main/startup_memory/startup_memory.h"
#include "vantrel-ai-chat/main/startup_profile/startup_profile.h"
#include "vantrel-ai-chat/xapp/init/init.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ui/components/resizer/resizer_components.h"
#include "vantrel-ui/components/tooltip/tooltip_style.h"
#include "vantrel-ui/components/window/window_root.h"
#include "vara/panic/panic.h"
#include "xapp/init/init.h"
#include "xcrash-reporter/reporter/crash_reporter.h"
#include "xkeychain/keychain/keychain.h"
#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xtelemetry/telemetry/telemetry_context.h"
#include "xtypst/typst_manager/typst_manager.h"
#include "xupdate/update_manager/update_manager.h"

namespace vantrel_ai_chat {
namespace {

constexpr std::string_view kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/136.0.0.0 "
    "Safari/537.36";

// Runs one step and tells the observer its name.
class Steps {
 public:
  // Keeps references to both arguments, so it must not outlive them; `app_init` holds it as a
  // local.
  Steps(dore::App& app, const AppInitOptions& options) : app_(app), options_(options) {}

  // decltype(auto) passes the step's result through unchanged, so "http client" can return its
  // client while "telemetry" returns nothing.
  template <typename F>
  decltype(auto) operator()(std::string_view name, F&& step) {
    // Reporting from a destructor puts the call after the step's result has been made, for void
    // and value steps alike. Destructors are noexcept, so an exception thrown by the observer
    // would end the program.
    struct Done {
      Steps& steps;
      std::string_view name;
      ~Done() {
        // The observer is optional, and calling an empty std::function throws, hence the test.
        if (steps.options_.on_step) steps.options_.on_step(name, steps.app_);
      }
    } done{*this, name};
    return step();
  }

 private:
  dore::App& app_;
  const AppInitOptions& options_;
};

std::shared_ptr<http_client::HttpClient> make_http_client() {
  http_client_default::DefaultHttpClient::Options options;
  options.user_agent = std::string(kUserAgent);
  options.total_timeout = std::chrono::seconds(300);
  // Stops the program with "HTTP client should be initialized" when it cannot be built.
  return std::make_shared<http_client_default::DefaultHttpClient>(std::move(options));
}

// A polychromy name missing from the configuration leaves the ThemeSettings default in place; a
// missing variant becomes Brennet.
theme::Theme build_theme(const app::AppConfigState& config) {
  theme::ThemeSettings settings;
  settings.variant = config.theme_variant.value_or(theme::ThemeVariant::Brennet);
  if (config.velmor_ui_light_polychromy_name) {
    settings.velmor_ui_light_polychromy_name = std::string(config.velmor_ui_light_polychromy_name->view());
  }
  if (config.velmor_ui_dark_polychromy_name) {
    settings.velmor_ui_dark_polychromy_name = std::string(config.velmor_ui_dark_polychromy_name->view());
  }
  // Both families are among the embedded fonts, which the "fonts" step registers before the theme
  // is built.
  settings.font_families = {dore::SharedString::from_static("IBM Plex Sans"),
                            dore::SharedString::from_static("IBM Plex Serif")};
  settings.tooltip_style = vantrel_ui::tooltip_style();
  return theme::Theme::build(settings);
}

}  // namespace

// The start-up test compares step names and their effects literally, so renaming or moving a step
// that adds something means changing its list too.
void app_init(dore::App& app, const AppInitOptions& options) {
  Steps step(app, options);

  step("telemetry", [&] { xtelemetry::init(app); });
  auto http_client = step("http client", [&] { return make_http_client(); });
  auto app_state = step("app state", [&] { return app::new_app_state(app, http_client); });

  // What the main window opens with, read once.
  const app::AppConfigState config = app.read(app.read(app_state).app_config_state_entity);
  // `config` is a copy, so a step that changes the stored configuration later does not alter what
  // the theme and the window are built from.
  const std::optional<app::ConfigWindowBounds> window_bounds = config.ai_chat_window_bounds;
  const std::optional<std::uint32_t> window_display_id = config.ai_chat_window_display_id;
  XLOG_DEBUG("vantrel_ai_chat", "app_config_state={}", app::write_app_config(config));

  // One manager serves twice: it lists and loads the fonts now, and becomes the App's asset source
  // near the end.
  auto assets = std::make_shared<const AppAssetManager>();
  step("fonts", [&] { register_embedded_fonts(app, assets->list("fonts"), *assets); });
  step("updater", [&] {
    // Reads the global made by the "telemetry" step, whose system and architecture choose the
    // update target, so that step has to come first.
    const auto& telemetry = xtelemetry::TelemetryContext::global(app);
    xupdate::init(app, app.read(app_state).update_state_entity, http_client,
                  xupdate::UpdateConfig::of_build(xupdate::UpdateTarget{telemetry.os, telemetry.arch}));
  });
  step("keychain", [&] { xkeychain::init(app); });
  // The leading :: is needed: inside this namespace a plain `xapp` means vantrel_ai_chat::xapp, a
  // different module that is started further down.
  step("xapp", [&] { ::xapp::init(app); });
  step("async runtime", [&] { xruntime_app::init(app); });
  // Once, and without waiting for the highlight queries: a code block drawn before they are
  // ready shows plain text and is highlighted when they are.
  step("syntax", [&] {
    // Checked first because the assignment below changes the SyntaxManager global, which has to
    // exist by then.
    if (!syntax::init(app)) vara::panic("Syntax should be initialized");
    // The manager starts with the first built-in theme; the user's code theme replaces it.
    app.global_mut<syntax::SyntaxManager>().theme = app.read(app.read(app_state).syntax_theme_state_entity).current();
  });
  step("start-up memory", [&] { startup_memory::give_back_after_start_up(app); });
  step("focus bindings", [&] { app.bind_keys(key_bindings::focus_bindings()); });
  step("headless", [&] { headless::init(app); });
  step("xtypst", [&] { xtypst::init(app); });
  step("theme", [&] { app.insert_global(build_theme(config)); });
  step("resizer components", [&] { vantrel_ui::resizer::install_resizer_components(app); });
  // Opening goes on in the background, so the steps below, the main window included, cannot count
  // on an open database.
  step("database", [&] { xdb::init(app); });
  step("new conversation binding", [&] { app.bind_keys(key_bindings::new_conversation_bindings()); });
  // Adds the quit observer that closes the database.
  step("database close on quit", [&] { vantrel_ai_chat::xapp::init(app); });
  step("new conversation input binding", [&] { app.bind_keys(key_bindings::new_conversation_input_bindings()); });
  step("conversation input binding", [&] { app.bind_keys(key_bindings::conversation_input_bindings()); });
  step("breadcrumb", [&] { xcrash_reporter::add_breadcrumb("lifecycle", "App initialized"); });
  step("menus", [&] {
    app.platform().set_menus(menus::app_menus());
    app.bind_keys(key_bindings::menu_command_bindings());
  });
  // Set before the main window is opened, so assets requested while its view is built can be
  // found.
  step("asset source", [&] { app.set_asset_source(assets); });
  step("http client on the app", [&] { app.set_http_client(http_client); });
  step("main window", [&] {
    // Both saved values are optional and are passed on even when empty, together with the primary
    // display.
    dore::WindowOptions window_options =
        main_window_options(window_bounds, window_display_id, app.platform().primary_display());
    // The builder captures `app_state` by value and so holds its own handle, with no reference to
    // this function's locals.
    auto window = app.open_window(dore::window_builder(
        std::move(window_options), vantrel_ui::window_root_builder([app_state](dore::Window& window, dore::App& app) {
          return dore::AnyView::from(ai_chat_window::AIChatWindow::create(window, app, app_state));
        })));
    // Has to come before the first `*window`, which is valid only when the window opened.
    if (!window) vara::panic(fmt::format("the main window should open: {}", window.error().chain()));
    // Recorded once the window exists: only now does its handle name the root view's type.
    app.update(app_state, [&](app::AppState& s, dore::Context<app::AppState>&) { s.ai_chat_window_handle = *window; });
    // Needs the open window, because the profile is printed at its first frame.
    if (startup_profile::enabled()) startup_profile::print_at_first_frame(app, *window);
  });
}

}  // namespace vantrel_ai_chat
