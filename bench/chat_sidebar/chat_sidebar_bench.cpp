// The sidebar and the title bar's bookmark drawer on the test platform (the engine's real store
// and runtime, the fake text system), driven as a user's actions go:
//   - a search keystroke in the sidebar over 1,000 previews: the text replaced through the
//     window's input handler (the search field's callback matches and sorts the previews) and the
//     next frame drawn, against the fuzzy matching of the same names alone; the keystrokes
//     alternate between "proj" and "proje" so that every one changes the search;
//   - the bookmark drawer's body over 1,000 bookmarked replies: its opening to the first frame,
//     and scrolled to the end and back a frame per wheel step, with the main thread's frame times;
//   - the Delete of the delete-conversation dialog over the open conversation of 3 x 1,000
//     messages until the new-conversation page's frame (the main thread's time), with the time
//     until its rows are gone in the background beside it.
// Prints the ratio.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/bench_ratio.h"
#include "common/frame_times.h"
#include "common/stored_conversation.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "fuzzy/matcher/fuzzy_matcher.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/message_bookmark_drawer/message_bookmark_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/confirm_delete_conversation.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace {

using namespace vantrel_ai_chat;
using namespace vantrel_ai_chat::vid_irid::test;
using bench_support::FrameTimes;
using bench_support::thread_cpu_ms;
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

// A window of the test platform over the engine fixture, showing what `build` returns.
struct Shown : EngineTest {
  using EngineTest::app;
  using EngineTest::count;
  using EngineTest::pump_until;
  using EngineTest::root;
  void TestBody() override {}

  Shown(dore::Size<dore::Pixels> size, std::function<dore::AnyElement(Shown&, dore::Window&, dore::App&)> build) {
    // The test dispatcher runs background work on this thread when it is ticked: the syntax
    // highlighters' one-time build, which the program does on a worker, goes before any timing.
    platform->dispatcher().run_until_parked();
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    xtypst::init(*app);
    view = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{
        [this, build = std::move(build)](dore::Window& w, dore::App& a) { return build(*this, w, a); }});
    handle = *app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, size, 1.0f),
        [this](dore::Window&, dore::App&) { return dore::AnyView::from(*view); }));
    frame();
  }
  ~Shown() override {
    view.reset();
    shut_down();
  }

  void frame() {
    platform->dispatcher().run_until_parked();
    platform_window->request_frame();
    platform->dispatcher().run_until_parked();
  }
  double timed_frame() {
    double start = thread_cpu_ms();
    frame();
    return thread_cpu_ms() - start;
  }
  // Redraws the view, as a change of what it shows does.
  void redraw() {
    app->enter([&](dore::App& a) { a.notify(view->entity_id()); });
  }
  const vid_irid::AIChatWindowState& chat() { return EngineTest::window(); }
  const dore::Entity<vid_irid::AIChatWindowState>& chat_state() { return *state; }
  const dore::Entity<app::AppState>& app_settings() { return *app_state; }

  std::optional<dore::Entity<dore::test::ProbeView>> view;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
  bool drawer_open = false;
};

dore::Div full_column() {
  dore::Div column = dore::div();
  column.style().display = dore::Display::Flex;
  column.style().flex_direction = dore::FlexDirection::Column;
  column.style().size.width = dore::Length::fraction_of(1.0f);
  column.style().size.height = dore::Length::fraction_of(1.0f);
  return column;
}

// The drawer's body in a 400 by 900 column, as its panel shows it, once `drawer_open`; 1,000
// bookmarked replies, the newest first.
std::unique_ptr<Shown> bookmark_drawer() {
  auto shown =
      std::make_unique<Shown>(dore::Size<dore::Pixels>{px(400), px(900)}, [](Shown& s, dore::Window& w, dore::App& a) {
        dore::Div column = full_column();
        if (!s.drawer_open) return dore::into_any_element(std::move(column));
        return dore::into_any_element(std::move(column).child(
            ai_chat_window::ai_chat_title_bar::message_bookmark_drawer_content(s.chat_state(), w, a)));
      });
  shown->app->enter([&](dore::App& a) {
    for (int i = 0; i < kPreviews; ++i) {
      xmodels::Message message;
      message.id = i + 1;
      message.thread_id = 1;
      message.role = vantrel_ai_chat::xdb::Role::Assistant;
      message.is_pinned = true;
      message.content = vantrel_ai_chat::xdb::Content::text(bench_support::reply_markdown(0, i));
      xmodels::vec_push(a, shown->chat().bookmark_vec_entity, std::move(message));
    }
    a.notify(shown->chat().bookmark_vec_entity.entity_id());
  });
  shown->frame();
  return shown;
}

void BM_BookmarkDrawerOpen(benchmark::State& state) {
  auto shown = bookmark_drawer();
  FrameTimes times;
  for (auto _ : state) {
    double start = thread_cpu_ms();
    shown->drawer_open = true;
    shown->redraw();
    shown->frame();
    times.add(thread_cpu_ms() - start);
    state.PauseTiming();
    shown->drawer_open = false;
    shown->redraw();
    shown->frame();
    state.ResumeTiming();
  }
  times.report(state, "open_frame");
}
BENCHMARK(BM_BookmarkDrawerOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_BookmarkDrawerScroll(benchmark::State& state) {
  auto shown = bookmark_drawer();
  shown->drawer_open = true;
  shown->redraw();
  shown->frame();
  FrameTimes times;
  for (auto _ : state) {
    // Down to the end and back up, 300 px a frame, until the list stops moving.
    for (float step : {-300.0f, 300.0f}) {
      std::size_t last = 0;
      for (int still = 0, n = 0; still < 2 && n < 5000; ++n) {
        double start = thread_cpu_ms();
        shown->platform_window->simulate_input(
            dore::ScrollWheelEvent{{px(200), px(450)}, dore::WheelDelta::pixels(0, step), {}, 0});
        shown->frame();
        times.add(thread_cpu_ms() - start);
        std::size_t now = 0;
        for (const auto& sprite : shown->platform_window->last_scene()->monochrome_sprites())
          now = now * 31 + static_cast<std::size_t>(sprite.bounds.origin.y.value);
        still = now == last ? still + 1 : 0;
        last = now;
      }
    }
  }
  times.report(state, "frame");
}
BENCHMARK(BM_BookmarkDrawerScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sidebar beside the content area, 1500 by 900, over the open conversation of 3 x 1,000.
void BM_DeleteConversationToNewConversationFrame(benchmark::State& state) {
  double main_ms = 0, rows_ms = 0;
  for (auto _ : state) {
    Shown shown({px(1500), px(900)}, [](Shown& s, dore::Window& w, dore::App& a) {
      dore::Div row = dore::div();
      row.style().display = dore::Display::Flex;
      row.style().size.width = dore::Length::fraction_of(1.0f);
      row.style().size.height = dore::Length::fraction_of(1.0f);
      dore::Div side = full_column();
      side.style().size.width = dore::Length::pixels(300);
      side.style().flex_shrink = 0.0f;
      dore::Div content = full_column();
      content.style().flex_grow = 1.0f;
      return dore::into_any_element(std::move(row)
                                        .child(std::move(side).child(ai_chat_window::ai_chat_sidebar::ai_chat_sidebar(
                                            s.chat_state(), s.app_settings(), w, a)))
                                        .child(std::move(content).child(
                                            ai_chat_window::ai_chat_content(s.chat_state(), s.app_settings(), w, a))));
    });
    std::int64_t id = bench_support::store_conversation(shown.root / "main.sqlite", 3, 1000);
    shown.app->enter([&](dore::App& a) {
      xmodels::ConversationPreview preview;
      preview.id = id;
      preview.name = vara::SharedString("Sorting records");
      xmodels::vec_push(a, shown.chat().conversation_preview_vec_entity, std::move(preview));
      ai_chat_window::ai_chat_sidebar::open_conversation_preview(a, shown.chat_state(), id);
    });
    if (id == 0 || !shown.pump_until([&] {
          shown.frame();
          return shown.chat().content_tab.read(*shown.app).value == vid_irid::AIChatContentTab::kConversation &&
                 shown.chat().conversation.read(*shown.app).thread_vec_entity.read(*shown.app).items.size() == 3;
        })) {
      state.SkipWithError("the conversation did not open");
      return;
    }
    for (int i = 0; i < 5; ++i) shown.frame();
    auto start = std::chrono::steady_clock::now();
    double cpu = thread_cpu_ms();
    shown.app->enter(
        [&](dore::App& a) { ai_chat_window::xconversation::confirm_delete_conversation(a, shown.chat_state(), id); });
    shown.frame();
    double ms = thread_cpu_ms() - cpu;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (shown.chat().content_tab.read(*shown.app).value != vid_irid::AIChatContentTab::kNewConversation)
      state.SkipWithError("the new-conversation page is not shown");
    main_ms += ms;
    if (!shown.pump_until([&] { return shown.count("SELECT count(*) FROM messages") == 0; }, 60s))
      state.SkipWithError("the rows were not deleted");
    rows_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["main_thread_ms"] = main_ms / static_cast<double>(state.iterations());
  state.counters["rows_gone_ms"] = rows_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeleteConversationToNewConversationFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"sidebar search keystroke (match, sort, frame) / matching alone (1,000 previews)", "BM_SearchKeystroke",
        "BM_MatchingAlone"}});
}
