// The settings window on the test platform (the engine's real store and runtime, the fake text
// system), driven as a user's actions go:
//   - a search keystroke in the Prompts tab over a library of 1,000 prompts: the text replaced
//     through the window's input handler (the field's callback matches, sorts and rebuilds the
//     grid's rows) and the next frame drawn, against the fuzzy matching of the same names alone;
//     the keystrokes alternate between "dev" and "deve";
//   - the window's opening as the welcome page's or the title bar's click does it, to its first
//     frame: the main thread's CPU time, and resident memory before, while open and after ten
//     opens and closes (against the first);
//   - the AI Providers tab's forms scrolled top to bottom and back, a frame per wheel step, with
//     the main thread's frame times.
// Prints the ratio.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/bench_ratio.h"
#include "common/frame_times.h"
#include "dore/test_support/test_platform_window.h"
#include "fuzzy/matcher/fuzzy_matcher.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xdb/connection/connection.h"

namespace {

using namespace vantrel_ai_chat;
using bench_support::FrameTimes;
using bench_support::thread_cpu_ms;
using dore::px;

constexpr int kPrompts = 1000;
const char* const kSearches[] = {"dev", "deve"};

// Names in the style of a prompt library.
std::string prompt_name(int i) {
  const char* roles[] = {"Ethereum Developer", "Linux Terminal", "English Translator", "Job Interviewer",
                         "Travel Guide",       "Storyteller",    "Web Developer",      "Math Teacher"};
  return fmt::format("{} {}", roles[i % 8], i);
}

// The engine fixture of the tests, outside a test run.
struct Settings : vantrel_ai_chat::vid_irid::test::EngineTest {
  using EngineTest::app;
  using EngineTest::app_state;
  using EngineTest::platform;
  using EngineTest::pump_until;
  void TestBody() override {}

  Settings() {
    (void)app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    // The test dispatcher runs background work on this thread when it is ticked: the syntax
    // highlighters' one-time build, which the program does on a worker, goes before any timing.
    platform->dispatcher().run_until_parked();
  }
  ~Settings() override { shut_down(); }

  // The prompt library replaced by `count` prompts, as the window reads it when it opens.
  bool store_prompts(int count) {
    std::string script = "BEGIN; DELETE FROM prompts;";
    for (int i = 0; i < count; ++i)
      script += fmt::format(R"(INSERT INTO "prompts" ("name", "content") VALUES ('{}', 'Act as a {}.
Answer in short paragraphs.');)",
                            prompt_name(i), prompt_name(i));
    script += "COMMIT;";
    auto connection = sqlite::Connection::open((root / "main.sqlite").string());
    return connection && connection->execute_script(script);
  }

  std::optional<dore::AnyWindowHandle> handle() { return app_state->read(*app).settings_window_handle; }
  dore::test::TestPlatformWindow* window() { return handle() ? platform->opened_window(handle()->id) : nullptr; }
  // What the click does, and the window's first frame; false without one.
  bool open() {
    app->enter([&](dore::App& a) { settings_window::open_settings_window(*app_state, a); });
    platform->dispatcher().run_until_parked();
    auto* w = window();
    if (!w) return false;
    int frames = w->completed_frames();
    w->request_frame();
    platform->dispatcher().run_until_parked();
    return w->completed_frames() > frames;
  }
  void close() {
    auto h = handle();
    if (!h) return;
    app->enter(
        [&](dore::App& a) { (void)a.update_window(*h, [](dore::WindowLike& w, dore::App&) { w.remove_window(); }); });
    platform->dispatcher().run_until_parked();
  }
  void frame() {
    platform->dispatcher().run_until_parked();
    window()->request_frame();
    platform->dispatcher().run_until_parked();
  }
  double timed_frame() {
    double start = thread_cpu_ms();
    frame();
    return thread_cpu_ms() - start;
  }
  void click(float x, float y) {
    auto* w = window();
    w->simulate_input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, {}});
    w->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1, false});
    w->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1});
    frame();
  }
  // Selects a tab through the sidebar's entity, as its button does.
  void select(settings_window::SettingsContentTab tab) {
    app->enter([&](dore::App& a) {
      a.update(sidebar->read(a).selected_tab_entity, [&](settings_window::SettingsContentTab& t, auto& cx) {
        t = tab;
        cx.notify();
      });
    });
    frame();
  }
  bool has_input_handler() {
    auto handler = window()->take_input_handler();
    bool has = handler != nullptr;
    if (handler) window()->set_input_handler(std::move(handler));
    return has;
  }
  // Clicks along the toolbar of the Prompts tab until a text field holds the keyboard.
  bool focus_search() {
    // The field stands at the right end of the toolbar, away from the "New prompt" button.
    for (float y = 10; y < 240; y += 8) {
      for (float x = 780; x > 600; x -= 30) {
        click(x, y);
        if (has_input_handler()) return true;
      }
    }
    return false;
  }
  // Replaces the search text as the platform's input method would; false without a focused field.
  bool type(std::string_view text) {
    bool typed = false;
    (void)app->update_window(*handle(), [&](dore::WindowLike& w, dore::App& a) {
      auto handler = window()->take_input_handler();
      if (!handler) return;
      handler->replace_text_in_range(dore::Utf16Range{0, search_length}, text, static_cast<dore::Window&>(w), a);
      window()->set_input_handler(std::move(handler));
      typed = true;
    });
    search_length = text.size();
    return typed;
  }
  void watch_sidebar() {
    app->enter([&](dore::App& a) {
      made = a.observe_new<settings_window::SettingsSidebar>([this](dore::Entity<settings_window::SettingsSidebar> s,
                                                                    std::optional<dore::AnyWindowHandle>,
                                                                    dore::App&) { sidebar = s; });
    });
  }

  // The window open on the Prompts tab over a library of `count` prompts.
  bool show_prompts(int count) {
    if (!store_prompts(count)) return false;
    watch_sidebar();
    if (!open() || !sidebar) return false;
    // The library's read lands before the tab is shown.
    if (!pump_until(
            [&] { return app_state->read(*app).prompt_vec_entity.read(*app).items.size() == std::size_t(count); }))
      return false;
    select(settings_window::SettingsContentTab::Prompts);
    return true;
  }

  dore::Subscription made;
  std::optional<dore::Entity<settings_window::SettingsSidebar>> sidebar;
  std::size_t search_length = 0;
};

void BM_PromptSearchKeystroke(benchmark::State& state) {
  Settings settings;
  if (!settings.show_prompts(kPrompts) || !settings.focus_search()) {
    state.SkipWithError("no search field over the library takes the keyboard");
    return;
  }
  FrameTimes times;
  std::size_t i = 0;
  for (auto _ : state) {
    double start = thread_cpu_ms();
    if (!settings.type(kSearches[i++ % 2])) {
      state.SkipWithError("the search field does not hold the keyboard");
      break;
    }
    settings.frame();
    times.add(thread_cpu_ms() - start);
  }
  times.report(state, "keystroke");
  state.SetItemsProcessed(state.iterations() * kPrompts);
}
BENCHMARK(BM_PromptSearchKeystroke)->Unit(benchmark::kMicrosecond);

// A frame of the Prompts tab over 1,000 prompts, and over a screenful, with nothing changed (drawn
// though nothing is dirty).
void BM_PromptsTabFrameWithoutChange(benchmark::State& state) {
  Settings settings;
  if (!settings.show_prompts(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no Prompts tab over the library");
    return;
  }
  for (auto _ : state) {
    settings.window()->request_frame({false, true});
    settings.platform->dispatcher().run_until_parked();
  }
}
BENCHMARK(BM_PromptsTabFrameWithoutChange)->Arg(kPrompts)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_PromptMatchingAlone(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < kPrompts; ++i) names.push_back(prompt_name(i));
  fuzzy::FuzzyMatcher matcher;
  std::size_t i = 0;
  for (auto _ : state) {
    const char* search = kSearches[i++ % 2];
    for (const std::string& name : names) benchmark::DoNotOptimize(matcher.match(name, search));
  }
  state.SetItemsProcessed(state.iterations() * kPrompts);
}
BENCHMARK(BM_PromptMatchingAlone)->Unit(benchmark::kMicrosecond);

// Open to first frame and close, ten times in one App; the time is the opening's.
void BM_OpenToFirstFrame(benchmark::State& state) {
  Settings settings;
  double before = bench_support::rss_mb(), open_rss = 0, after_first = 0, main_ms = 0, first_ms = 0;
  int cycle = 0;
  for (auto _ : state) {
    double start = thread_cpu_ms();
    if (!settings.open()) {
      state.SkipWithError("no first frame");
      return;
    }
    double ms = thread_cpu_ms() - start;
    main_ms += ms;
    state.PauseTiming();
    for (int i = 0; i < 5; ++i) settings.frame();
    if (cycle == 0) {
      first_ms = ms;
      open_rss = bench_support::rss_mb();
    }
    settings.close();
    if (cycle == 0) after_first = bench_support::rss_mb();
    ++cycle;
    state.ResumeTiming();
  }
  state.counters["first_open_main_thread_ms"] = first_ms;
  state.counters["main_thread_ms"] = main_ms / cycle;
  state.counters["rss_growth_while_open_mb"] = open_rss - before;
  state.counters["rss_growth_after_ten_mb"] = bench_support::rss_mb() - after_first;
}
BENCHMARK(BM_OpenToFirstFrame)->Iterations(11)->Unit(benchmark::kMillisecond);

// The provider forms scrolled to the bottom and back, 60 px a frame.
void BM_ProviderFormsScroll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Settings settings;
    settings.watch_sidebar();
    if (!settings.open() || !settings.sidebar) {
      state.SkipWithError("no settings window");
      return;
    }
    settings.select(settings_window::SettingsContentTab::AIProviders);
    state.ResumeTiming();
    FrameTimes times;
    int frames = 0;
    for (float step : {-60.0f, 60.0f}) {
      // Until the scene stops changing, at most 400 frames.
      std::size_t last_quads = 0;
      float last_y = -1;
      for (int still = 0, n = 0; still < 3 && n < 400; ++n) {
        double start = thread_cpu_ms();
        settings.window()->simulate_input(
            dore::ScrollWheelEvent{{px(525), px(250)}, dore::WheelDelta::pixels(0, step), {}, 0});
        settings.frame();
        times.add(thread_cpu_ms() - start);
        ++frames;
        const auto& scene = *settings.window()->last_scene();
        float y = scene.monochrome_sprites().empty() ? 0 : scene.monochrome_sprites().back().bounds.origin.y.value;
        if (scene.quads().size() == last_quads && y == last_y) {
          ++still;
        } else {
          still = 0;
        }
        last_quads = scene.quads().size();
        last_y = y;
      }
    }
    state.PauseTiming();
    times.report(state, "frame");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProviderFormsScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"prompt search keystroke (match, sort, rows, frame) / matching alone (1,000 prompts)",
        "BM_PromptSearchKeystroke", "BM_PromptMatchingAlone"}});
}
