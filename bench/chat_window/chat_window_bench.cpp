// The chat window's open conversation on the test platform (the engine's real store, runtime and
// HTTP client, the fake text system), driven as a user's actions go:
//   - opening a stored conversation of three threads of 1,000 messages (questions and Markdown
//     replies with code, tables and math) from its preview until its first frame, against the
//     store's read of the same threads alone; main_thread_ms is the main thread's CPU time of the
//     opening, which leaves out the read on the store's threads;
//   - one scroll frame over that conversation against one over three threads of 10 (near 1);
//   - each thread scrolled end to end, top and back, 300 px a frame, with the main thread's frame times (p50,
//     p99, max);
//   - a reply of 2,000 deltas streaming into a thread of 1,000 messages with the window shown (a
//     frame asked for at a 60 Hz display's pace; each busy turn of the main thread recorded, as
//     the App draws a dirty window at the end of every turn's updates), against the engine alone (the stream of
//     bench/engine: the loopback server's held reply to the finished row stored), with the frame
//     times while it streams;
//   - resident memory over ten cycles of opening the conversation, scrolling each thread end to
//     end and leaving it for the new-conversation page, against the first cycle.
// Prints the ratios.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/bench_ratio.h"
#include "common/frame_times.h"
#include "common/stored_conversation.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xmodels/thread/read_threads.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace {

using namespace vantrel_ai_chat;
using namespace vantrel_ai_chat::vid_irid::test;
using bench_support::FrameTimes;
using bench_support::thread_cpu_ms;
using dore::px;

constexpr float kWidth = 1500;
constexpr float kHeight = 900;
constexpr int kDeltas = 2000;

// The reply of bench/engine: 2,000 deltas, the first held until `gate` opens.
Reply held_reply(const std::shared_ptr<Gate>& gate) {
  std::vector<Chunk> chunks;
  for (int i = 0; i < kDeltas; ++i)
    chunks.emplace_back(ollama_line(fmt::format("word{} ", i)), i == 0 ? gate : nullptr);
  chunks.emplace_back(ollama_line("", true));
  return Reply::stream(std::move(chunks));
}

// The engine fixture of the tests, outside a test run; with `shown`, a 1500 by 900 window of the
// chat window's content area.
struct ChatWindow : EngineTest {
  using EngineTest::app;
  using EngineTest::run;
  void TestBody() override {}

  explicit ChatWindow(bool shown = true) {
    // The test dispatcher runs background work on this thread when it is ticked: the syntax
    // highlighters' one-time build, which the program does on a worker, goes before any timing.
    platform->dispatcher().run_until_parked();
    if (!shown) return;
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    // The math of the replies is typeset as the program's start-up makes ready.
    xtypst::init(*app);
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div page = dore::div();
      page.style().size.width = dore::Length::fraction_of(1.0f);
      page.style().size.height = dore::Length::fraction_of(1.0f);
      page.style().position = dore::Position::Relative;
      return dore::into_any_element(std::move(page)
                                        .child(ai_chat_window::ai_chat_content(*state, *app_state, w, a))
                                        .child(ai_chat_window::toast_list(window().toaster, w, a)));
    }});
    handle = *app->open_window(
        dore::window_builder(dore::WindowOptions{},
                             dore::test::TestPlatformWindow::opener(&platform_window, {px(kWidth), px(kHeight)}, 1.0f),
                             [this](dore::Window&, dore::App&) { return dore::AnyView::from(*root); }));
    frame();
  }
  ~ChatWindow() override {
    root.reset();
    shut_down();
  }

  // A stored conversation with its preview in the sidebar's list.
  std::int64_t store(int threads, int messages, const vantrel_ai_chat::xdb::ThreadSettings& settings = {}) {
    std::int64_t id = bench_support::store_conversation(root_dir() / "main.sqlite", threads, messages, settings);
    if (id == 0) return 0;
    app->enter([&](dore::App& a) {
      xmodels::ConversationPreview preview;
      preview.id = id;
      preview.name = vara::SharedString(fmt::format("Conversation {}", id));
      xmodels::vec_push(a, window().conversation_preview_vec_entity, std::move(preview));
    });
    return id;
  }
  const std::filesystem::path& root_dir() const { return EngineTest::root; }

  // One frame: the main thread's queued work, then the frame drawn.
  void frame() {
    platform->dispatcher().run_until_parked();
    if (!platform_window) return;
    platform_window->request_frame();
    platform->dispatcher().run_until_parked();
  }
  // A frame's main-thread time in milliseconds.
  double timed_frame() {
    double start = thread_cpu_ms();
    frame();
    return thread_cpu_ms() - start;
  }
  int tab() { return window().content_tab.read(*app).value; }

  // Opens the conversation from its preview, as a click does, and draws frames until its threads
  // are shown; false when they are not within 20 s.
  bool open(std::int64_t id, std::size_t threads) {
    app->enter([&](dore::App& a) { ai_chat_window::ai_chat_sidebar::open_conversation_preview(a, *state, id); });
    return pump_until([&] {
      frame();
      return tab() == vid_irid::AIChatContentTab::kConversation && this->threads().size() == threads;
    });
  }
  void leave() {
    show_new_conversation_view();
    frame();
  }

  // Where the wheel turns over thread `index` of `count`.
  dore::Point<dore::Pixels> over_thread(std::size_t index, std::size_t count) const {
    float column = kWidth / static_cast<float>(count);
    return {px(column * (static_cast<float>(index) + 0.5f)), px(200)};
  }
  void wheel(dore::Point<dore::Pixels> at, float dy) {
    platform_window->simulate_input(dore::ScrollWheelEvent{at, dore::WheelDelta::pixels(0, dy), {}, 0});
  }
  // What the last frame drew in the column from x0 to x1: changes whenever its content moved.
  std::uint64_t column_signature(float x0, float x1) const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float x, float y) {
      if (x < x0 || x >= x1) return;
      hash = (hash ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(y * 4))) * 1099511628211ull;
    };
    const auto& scene = *platform_window->last_scene();
    for (const auto& quad : scene.quads()) mix(quad.bounds.origin.x.value, quad.bounds.origin.y.value);
    for (const auto& sprite : scene.monochrome_sprites())
      mix(sprite.bounds.origin.x.value, sprite.bounds.origin.y.value);
    return hash;
  }
  // Scrolls thread `index` of `count` by `step` px per frame until its column no longer moves,
  // recording each frame; the number of frames that moved it.
  int scroll_to_end(std::size_t index, std::size_t count, float step, FrameTimes* times) {
    float column = kWidth / static_cast<float>(count);
    float x0 = column * static_cast<float>(index), x1 = x0 + column;
    std::uint64_t last = column_signature(x0, x1);
    int moved = 0;
    for (int still = 0; still < 2 && moved < 100000;) {
      double start = thread_cpu_ms();
      wheel(over_thread(index, count), step);
      frame();
      double ms = thread_cpu_ms() - start;
      if (times) times->add(ms);
      std::uint64_t now = column_signature(x0, x1);
      if (now == last) {
        ++still;
      } else {
        still = 0;
        ++moved;
      }
      last = now;
    }
    return moved;
  }
  // Each thread to its top and back to its bottom.
  int scroll_every_thread(std::size_t count, float step, FrameTimes* times) {
    int moved = 0;
    for (std::size_t t = 0; t < count; ++t) {
      moved += scroll_to_end(t, count, step, times);
      moved += scroll_to_end(t, count, -step, times);
    }
    return moved;
  }

  // Like the tests' wait, ticking the main thread without sleeping. With `times`, a frame is asked
  // for whenever a display's 60 Hz refresh would ask, and every turn of the main thread that did
  // work is recorded: the App draws a dirty window at the end of each turn's updates, so a turn
  // that takes in deltas is a frame.
  bool spin_until_finished(FrameTimes* times) {
    auto give_up = std::chrono::steady_clock::now() + 120s;
    auto next_frame = std::chrono::steady_clock::now();
    for (;;) {
      double start = thread_cpu_ms();
      platform->dispatcher().run_until_parked();
      if (times && std::chrono::steady_clock::now() >= next_frame) {
        next_frame = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        frame();
      }
      double ms = thread_cpu_ms() - start;
      if (times && ms > 0.05) times->add(ms);
      bool running = false;
      for (const auto& slot : window().message_task_manager.read(*app).tasks)
        running |= slot.task && !slot.task->is_ready();
      if (!running) return true;
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::yield();
    }
  }
  void stream(benchmark::State& state, bool shown);

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
};

// Each opening in an App of its own, so that none finds the documents of an earlier one; the time
// is from the click to the first frame that shows the threads.
void BM_OpenConversation(benchmark::State& state) {
  double main_ms = 0;
  for (auto _ : state) {
    ChatWindow chat;
    std::int64_t id = chat.store(3, static_cast<int>(state.range(0)));
    if (id == 0) {
      state.SkipWithError("the conversation was not stored");
      return;
    }
    chat.frame();
    auto start = std::chrono::steady_clock::now();
    double cpu = thread_cpu_ms();
    if (!chat.open(id, 3)) state.SkipWithError("the conversation did not open");
    main_ms += thread_cpu_ms() - cpu;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["main_thread_ms"] = main_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenConversation)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreReadAlone(benchmark::State& state) {
  ChatWindow chat(false);
  std::int64_t id = chat.store(3, static_cast<int>(state.range(0)));
  double main_ms = 0;
  for (auto _ : state) {
    double start = thread_cpu_ms();
    std::optional<scheduler::Task<vara::Result<std::vector<xmodels::Thread>>>> read;
    chat.app->enter([&](dore::App& a) { read.emplace(xmodels::thread::read_conversation_threads_messages(a, id)); });
    auto threads = chat.run(std::move(*read));
    main_ms += thread_cpu_ms() - start;
    if (!threads || threads->size() != 3) state.SkipWithError("the read failed");
  }
  state.counters["main_thread_ms"] = main_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoreReadAlone)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

// One wheel step and its frame over the middle thread, going up and down in turns of 40 frames so
// that the list stays in the same stretch of each thread.
void BM_ScrollFrame(benchmark::State& state) {
  ChatWindow chat;
  std::int64_t id = chat.store(3, static_cast<int>(state.range(0)));
  if (!chat.open(id, 3)) {
    state.SkipWithError("the conversation did not open");
    return;
  }
  for (int i = 0; i < 40; ++i) chat.frame();
  FrameTimes times;
  std::int64_t i = 0;
  for (auto _ : state) {
    double start = thread_cpu_ms();
    chat.wheel(chat.over_thread(1, 3), (i++ / 40) % 2 == 0 ? 120.0f : -120.0f);
    chat.frame();
    times.add(thread_cpu_ms() - start);
  }
  times.report(state, "frame");
}
BENCHMARK(BM_ScrollFrame)->Arg(1000)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ScrollEveryThreadEndToEnd(benchmark::State& state) {
  for (auto _ : state) {
    ChatWindow chat;
    std::int64_t id = chat.store(3, 1000);
    if (!chat.open(id, 3)) {
      state.SkipWithError("the conversation did not open");
      return;
    }
    auto start = std::chrono::steady_clock::now();
    FrameTimes times;
    int moved = chat.scroll_every_thread(3, 300.0f, &times);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    times.report(state, "frame");
    state.counters["frames_that_moved"] = moved;
  }
}
BENCHMARK(BM_ScrollEveryThreadEndToEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ChatWindow::stream(benchmark::State& state, bool shown) {
  LoopbackServer ollama;
  use_ollama(ollama);
  vantrel_ai_chat::xdb::ThreadSettings settings;
  settings.provider_id = vara::SharedString("ollama");
  settings.model_id = vara::SharedString("llama3:8b");
  // Each send carries its own message only, so every round sends the same request.
  settings.message_context_limit = 1;
  std::int64_t id = store(1, 1000, settings);
  if (id == 0 || !open(id, 1)) {
    state.SkipWithError("the conversation did not open");
    return;
  }
  if (shown)
    for (int i = 0; i < 10; ++i) frame();
  const std::string last = fmt::format("word{} ", kDeltas - 1);
  FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    auto gate = std::make_shared<Gate>();
    ollama.reply("/api/chat", held_reply(gate));
    auto asked = ollama.requests().size();
    app->enter([&](dore::App& a) {
      const auto& w = window();
      vid_irid::send_conversation_threads_message(a, vara::SharedString("count"), {}, false, false, w.conversation,
                                                  w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                                  *app_state);
    });
    if (!pump_until([&] { return ollama.requests().size() > asked; })) state.SkipWithError("no request");
    if (shown) frame();
    state.ResumeTiming();
    gate->open();
    if (!spin_until_finished(shown ? &times : nullptr)) state.SkipWithError("the reply did not finish");
    if (shown) times.add(timed_frame());
    state.PauseTiming();
    auto stored = scalar("SELECT content FROM messages ORDER BY id DESC LIMIT 1");
    if (stored.size() < last.size() + 2 || stored.compare(stored.size() - last.size() - 1, last.size(), last) != 0)
      state.SkipWithError("the last row does not hold the whole reply");
    state.ResumeTiming();
  }
  if (shown) times.report(state, "frame");
  state.SetItemsProcessed(state.iterations() * kDeltas);
}

void BM_StreamIntoShownThread(benchmark::State& state) { ChatWindow(true).stream(state, true); }
void BM_StreamEngineAlone(benchmark::State& state) { ChatWindow(false).stream(state, false); }
BENCHMARK(BM_StreamIntoShownThread)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamEngineAlone)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Ten cycles of opening, scrolling every thread end to end (1,500 px a frame, which still brings
// every message into the drawn range of view and overdraw) and leaving; the
// counters are the resident memory after the first cycle and its growth after the tenth.
void BM_OpenScrollLeaveCycles(benchmark::State& state) {
  for (auto _ : state) {
    ChatWindow chat;
    std::int64_t id = chat.store(3, 1000);
    double first = 0;
    for (int cycle = 0; cycle < 10; ++cycle) {
      if (!chat.open(id, 3)) {
        state.SkipWithError("the conversation did not open");
        return;
      }
      chat.scroll_every_thread(3, 1500.0f, nullptr);
      chat.leave();
      for (int i = 0; i < 5; ++i) chat.frame();
      if (cycle == 0) first = bench_support::rss_mb();
    }
    state.counters["rss_after_first_mb"] = first;
    state.counters["rss_growth_after_ten_mb"] = bench_support::rss_mb() - first;
  }
}
BENCHMARK(BM_OpenScrollLeaveCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"open 3 x 1,000 to first frame / store read alone", "BM_OpenConversation/1000", "BM_StoreReadAlone/1000"},
       {"scroll frame over 3 x 1,000 / over 3 x 10", "BM_ScrollFrame/1000", "BM_ScrollFrame/10"},
       {"2,000-delta reply with the window shown / engine alone", "BM_StreamIntoShownThread", "BM_StreamEngineAlone"}});
}
