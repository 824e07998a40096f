// A search keystroke in the sidebar over 1,000 previews, as a user's typing goes: the text
// replaced through the window's input handler (the search field's callback matches and sorts the
// previews) and the next frame drawn, against the fuzzy matching of the same names alone. The
// keystrokes alternate between "proj" and "proje" so that every one changes the search. Prints the
// ratio.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/bench_ratio.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "fuzzy/matcher/fuzzy_matcher.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace {

using namespace vantrel_ai_chat;
using namespace vantrel_ai_chat::vid_irid::test;
using dore::px;

constexpr int kPreviews = 1000;
const char* const kSearches[] = {"proj", "proje"};

// Names in the style of a user's conversations.
std::string preview_name(int i) {
  const char* topics[] = {"Project plan", "my prototype review", "Trip to Lisbon", "Rust borrow checker",
                          "Recipe ideas", "Quarterly report",    "Bug in parser",  "Poem about the sea"};
  return fmt::format("{} {}", topics[i % 8], i);
}

// The engine fixture of the tests, with a 300 by 800 window that shows the sidebar only.
struct Sidebar : EngineTest {
  void TestBody() override {}

  Sidebar() {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->enter([&](dore::App& a) {
      for (int i = 0; i < kPreviews; ++i) {
        xmodels::ConversationPreview preview;
        preview.id = i + 1;
        preview.name = vara::SharedString(preview_name(i));
        preview.is_pinned = i % 50 == 0;
        xmodels::vec_push(a, window().conversation_preview_vec_entity, std::move(preview));
      }
    });
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      return ai_chat_window::ai_chat_sidebar::ai_chat_sidebar(*state, *app_state, w, a);
    }});
    handle = *app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(300), px(800)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        }));
    frame();
    // The search field takes the keyboard on a click.
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(150), px(20)}, {}, 1, false});
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(150), px(20)}, {}, 1});
    frame();
  }
  ~Sidebar() override {
    root.reset();
    shut_down();
  }

  void frame() {
    platform_window->request_frame();
    platform->dispatcher().run_until_parked();
  }
  // Replaces the search text as the platform's input method would; false without a focused field.
  bool type(std::string_view text) {
    bool typed = false;
    (void)app->update_window(handle, [&](dore::WindowLike&, dore::App& a) {
      auto handler = platform_window->take_input_handler();
      if (!handler) return;
      handler->replace_text_in_range(dore::Utf16Range{0, search_length}, text, *win, a);
      platform_window->set_input_handler(std::move(handler));
      typed = true;
    });
    search_length = text.size();
    return typed;
  }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
  std::size_t search_length = 0;
};

void BM_SearchKeystroke(benchmark::State& state) {
  Sidebar sidebar;
  std::size_t i = 0;
  for (auto _ : state) {
    if (!sidebar.type(kSearches[i++ % 2])) {
      state.SkipWithError("the search field does not hold the keyboard");
      break;
    }
    sidebar.frame();
  }
  state.SetItemsProcessed(state.iterations() * kPreviews);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_MatchingAlone(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < kPreviews; ++i) names.push_back(preview_name(i));
  fuzzy::FuzzyMatcher matcher;
  std::size_t i = 0;
  for (auto _ : state) {
    const char* search = kSearches[i++ % 2];
    for (const std::string& name : names) benchmark::DoNotOptimize(matcher.match(name, search));
  }
  state.SetItemsProcessed(state.iterations() * kPreviews);
}
BENCHMARK(BM_MatchingAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"sidebar search keystroke (match, sort, frame) / matching alone (1,000 previews)", "BM_SearchKeystroke",
        "BM_MatchingAlone"}});
}
