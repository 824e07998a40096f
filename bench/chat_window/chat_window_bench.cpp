// The chat window's open conversation on the test platform (the engine's real store, runtime and
// HTTP client, the fake text system), driven as a user's actions go:
//   - opening a stored conversation of three threads of 1,000 messages (questions and Markdown
//     replies with code, tables and math) from its preview until its first frame, against the
//     store's read of the same threads alone; main_thread_ms is the main thread's CPU time of the
//     opening, which leaves out the read on the store's threads;
//   - one scroll frame over that conversation against one over three threads of 10 (near 1);
//     before any scroll or stream is timed, the input card's entrance has played out (the test
//     clock moved past it), as it has for a user who scrolls or waits for a reply: the test clock
//     stands still otherwise, and the entrance would ask for a frame of its own after each one;
//   - each thread scrolled end to end, top and back, 300 px a frame, with the main thread's frame times (p50,
//     p99, max);
//   - a reply of 2,000 deltas streaming into a thread of 1,000 messages with the window shown (a
//     frame asked for at a 60 Hz display's pace; each busy turn of the main thread recorded, as
//     the App draws a dirty window at the end of every turn's updates), against the engine alone (the stream of
//     bench/engine: the loopback server's held reply to the finished row stored), with the frame
//     times while it streams;
//   - resident memory over ten cycles of opening the conversation, scrolling each thread end to
//     end and leaving it for the new-conversation page, against the first cycle;
//   - characters typed into the focused message box of that conversation through the window's key
//     input, each timed from its key to the frame that draws it (p50, p99, max), with the count of
//     keys whose character the very next frame drawn did not show;
//   - 1 MB of mixed text (prose, code, CJK) pasted into the message box from the clipboard with
//     ctrl-v and sent with Enter: the longest frame of the paste, of the send and of the frames
//     until the sent message is drawn in every thread, and a check that its stored rows hold the
//     whole text.
// Prints the ratios.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "common/bench_ratio.h"
#include "common/frame_times.h"
#include "common/stored_conversation.h"
#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xdb/content/content_json.h"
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
  using EngineTest::messages;
  using EngineTest::platform;
  using EngineTest::run;
  using EngineTest::scalar;
  using EngineTest::toasts;
  using EngineTest::use_ollama;
  using EngineTest::wait_until_finished;
  void TestBody() override {}

  explicit ChatWindow(bool shown = true) {
    // The test dispatcher runs background work on this thread when it is ticked: the syntax
    // highlighters' one-time build, which the program does on a worker, goes before any timing.
    platform->dispatcher().run_until_parked();
    if (!shown) return;
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    // The math of the replies is typeset as the program's start-up makes ready.
    xtypst::init(*app);
    // The window's one toaster, fed from the chat state's toast list, as the main window has it.
    app_toaster = vantrel_ai_chat::ai_chat_window::window_toaster(*app);
    listed_toasts =
        vantrel_ai_chat::ai_chat_window::show_listed_toasts(window().toaster, app_toaster->downgrade(), *app);
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div page = dore::div();
      page.style().size.width = dore::Length::fraction_of(1.0f);
      page.style().size.height = dore::Length::fraction_of(1.0f);
      page.style().position = dore::Position::Relative;
      return dore::into_any_element(
          std::move(page)
              .child(vantrel_ai_chat::ai_chat_window::ai_chat_content(*state, *app_state, w, a))
              .child(dore::AnyView::from(*app_toaster)));
    }});
    handle = *app->open_window(
        dore::window_builder(dore::WindowOptions{},
                             dore::test::TestPlatformWindow::opener(&platform_window, {px(kWidth), px(kHeight)}, 1.0f),
                             [this](dore::Window& w, dore::App&) {
                               win = &w;
                               return dore::AnyView::from(*root);
                             }));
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
  // The test thread's CPU time less the pool work that the test dispatcher ran on it, which the
  // program runs on its workers; and that pool work, in milliseconds.
  double main_thread_ms() const { return thread_cpu_ms() - pool_ms(); }
  double pool_ms() const {
    return std::chrono::duration<double, std::milli>(platform->dispatcher().pool_cpu_time()).count();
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
    app->enter([&](dore::App& a) {
      vantrel_ai_chat::ai_chat_window::ai_chat_sidebar::open_conversation_preview(a, *state, id);
    });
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

  // The program's bindings of the message box: the text input's keys and Enter to send.
  void bind_input_keys() {
    app->bind_keys(headless::text_input::default_key_bindings());
    app->bind_keys({dore::KeyBinding::make("enter", ::conversation_input::Send{}, "ConversationInput")});
  }
  // One key as the platform's keyboard delivers it: the key event, then its character as typed
  // text when no binding took the key, then the release.
  void press(const dore::Keystroke& keystroke) {
    bool taken = !platform_window->simulate_input(dore::KeyDownEvent{keystroke, false, false}).propagate;
    if (!taken && keystroke.key_char) {
      if (auto handler = platform_window->take_input_handler()) {
        platform_window->with_window_context([&](dore::Window& w, dore::App& a) {
          handler->replace_text_in_range(std::nullopt, *keystroke.key_char, w, a);
        });
        // A frame drawn meanwhile may have given the window a newer handler.
        auto newer = platform_window->take_input_handler();
        platform_window->set_input_handler(newer ? std::move(newer) : std::move(handler));
      }
    }
    platform_window->simulate_input(dore::KeyUpEvent{keystroke});
  }
  // The input card's entrance played out, as it has when a user starts typing or scrolling: the
  // test clock moved past it and frames drawn.
  void finish_entrance() {
    platform->dispatcher().advance_clock(std::chrono::seconds(2));
    for (int i = 0; i < 40; ++i) frame();
  }
  // Whether the message box holds the keyboard: the window's text input handler takes text.
  bool input_has_keyboard() {
    auto handler = platform_window->take_input_handler();
    if (!handler) return false;
    bool accepts = false;
    platform_window->with_window_context(
        [&](dore::Window& w, dore::App& a) { accepts = handler->accepts_text_input(w, a); });
    auto newer = platform_window->take_input_handler();
    platform_window->set_input_handler(newer ? std::move(newer) : std::move(handler));
    return accepts;
  }
  // Opens the stored conversation `id` of three threads at its message box, the input card's
  // entrance played out; the reason when it cannot be typed into, null otherwise.
  const char* open_for_typing(std::int64_t id) {
    if (id == 0 || !open(id, 3)) return "the conversation did not open";
    finish_entrance();
    if (!input_has_keyboard()) return "the message box does not hold the keyboard";
    return nullptr;
  }
  std::string draft_text() {
    const auto& m = window().transient_conversation.read(*app).message_content;
    return m ? std::string(m->view()) : std::string();
  }
  // The characters the last frame drew inside `area` (device pixels), line by line from the top
  // and left to right: the fake text system's glyph ids are their code points.
  std::u32string drawn_text(dore::Bounds<dore::DeviceUnits> area) {
    const auto& scene = *platform_window->last_scene();
    float x0 = area.origin.x.value, y0 = area.origin.y.value;
    float x1 = x0 + area.size.width.value, y1 = y0 + area.size.height.value;
    std::map<std::pair<std::int64_t, std::int64_t>, char32_t> glyphs;
    for (const auto& sprite : scene.monochrome_sprites()) {
      float x = sprite.bounds.origin.x.value, y = sprite.bounds.origin.y.value;
      if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
      auto found = glyph_of_tile_.find(sprite.tile.tile_id);
      if (found == glyph_of_tile_.end()) {
        for (const auto& entry : platform_window->atlas().entries())
          if (const auto* glyph = std::get_if<dore::GlyphRasterKey>(&entry.key))
            glyph_of_tile_[entry.tile.tile_id] = static_cast<char32_t>(glyph->glyph_id);
        found = glyph_of_tile_.find(sprite.tile.tile_id);
        if (found == glyph_of_tile_.end()) continue;
      }
      glyphs[{static_cast<std::int64_t>(y), static_cast<std::int64_t>(x * 4)}] = found->second;
    }
    std::u32string text;
    for (const auto& glyph : glyphs) text.push_back(glyph.second);
    return text;
  }

  std::optional<dore::Entity<vantrel_ui::toaster::AppToaster>> app_toaster;
  dore::Subscription listed_toasts;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::Window* win = nullptr;
  dore::AnyWindowHandle handle;

 private:
  std::unordered_map<std::uint32_t, char32_t> glyph_of_tile_;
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
  chat.finish_entrance();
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
    chat.finish_entrance();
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
  if (shown) finish_entrance();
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

// Stops the benchmark with `message`, which is kept for the report printed after the run.
void fail(benchmark::State& state, std::string message) {
  static std::deque<std::string> messages;
  messages.push_back(std::move(message));
  state.SkipWithError(messages.back().c_str());
}

// Where the message box of the shown conversation was drawn in the last frame: the input card of
// the vertical layout, or the input column of the other.
std::optional<dore::Bounds<dore::DeviceUnits>> message_box_area(const dore::test::ElementBounds& bounds) {
  if (auto card = bounds.of("InputSection")) return card;
  return bounds.of("VerticalConversationInputSection");
}

std::u32string without_spaces(std::u32string_view text) {
  std::u32string kept;
  for (char32_t c : text)
    if (c != U' ' && c != U'\n') kept.push_back(c);
  return kept;
}

// A key of a lowercase letter or the space bar, as the keyboard names it.
dore::Keystroke typed_key(char c) {
  dore::Keystroke keystroke;
  keystroke.key = c == ' ' ? "space" : std::string(1, c);
  keystroke.key_char = std::string(1, c);
  return keystroke;
}

// Characters typed one key at a time into the focused message box of the shown 3 x 1,000
// conversation. Each key is timed on the main thread from its event to the end of the frame that
// draws its character (the box's text holds it and the glyphs drawn in the box end with the
// typed text); a key whose character the first frame drawn after it does not show is a miss.
void BM_KeystrokeInMessageBox(benchmark::State& state) {
  const std::string sentence = "the quick brown fox jumps over the lazy dog while the model thinks ";
  for (auto _ : state) {
    ChatWindow chat;
    chat.bind_input_keys();
    if (const char* error = chat.open_for_typing(chat.store(3, 1000))) {
      state.SkipWithError(error);
      return;
    }
    auto bounds = dore::test::ElementBounds::record(*chat.win);
    chat.platform_window->request_frame();
    chat.frame();
    FrameTimes times;
    int misses = 0;
    std::string typed;
    for (int k = 0; k < static_cast<int>(state.range(0)); ++k) {
      char c = sentence[static_cast<std::size_t>(k) % sentence.size()];
      typed.push_back(c);
      std::u32string expected = without_spaces(std::u32string(typed.begin(), typed.end()));
      if (expected.size() > 40) expected = expected.substr(expected.size() - 40);
      int drawn_before = chat.platform_window->presents();
      // Only the key and the frames count: the checks between frames are left out.
      double start = thread_cpu_ms();
      chat.press(typed_key(c));
      double ms = thread_cpu_ms() - start;
      int frames_drawn = 0;
      bool shown = false;
      for (int turn = 0; turn < 200 && !shown; ++turn) {
        start = thread_cpu_ms();
        chat.frame();
        ms += thread_cpu_ms() - start;
        int drawn = chat.platform_window->presents() - drawn_before;
        if (drawn == frames_drawn) continue;
        frames_drawn = drawn;
        auto area = message_box_area(*bounds);
        shown = area && chat.draft_text() == typed &&
                without_spaces(chat.drawn_text(*area)).find(expected) != std::u32string::npos;
      }
      if (!shown) {
        auto area = message_box_area(*bounds);
        std::u32string seen = area ? chat.drawn_text(*area) : std::u32string();
        std::string ascii;
        for (char32_t g : seen) ascii.push_back(g < 128 ? static_cast<char>(g) : '?');
        fail(state, fmt::format("the character of key {} was never drawn (draft \"{}\", drawn \"{}\")", k + 1,
                                chat.draft_text(), ascii));
        return;
      }
      times.add(ms);
      if (frames_drawn > 1) ++misses;
    }
    times.report(state, "keystroke");
    state.counters["keys_not_in_next_frame"] = misses;
  }
}
BENCHMARK(BM_KeystrokeInMessageBox)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr const char* kPasteEnd = "End of the pasted text.";

// About `bytes` of what users paste: prose lines, code and some CJK text, cut at a line's end,
// and a last line of its own.
std::string mixed_paste(std::size_t bytes) {
  const std::string pieces[] = {
      "The report covers the quarter's figures, the open questions and what the team plans next.\n",
      "    for (std::size_t i = 0; i < rows.size(); ++i) total += rows[i].amount * rates[i];\n",
      "def merge(a, b):\n    return {**a, **b, \"merged\": True}\n",
      "\u4f1a\u8bae\u7eaa\u8981\uff1a\u4e0b\u5468\u4e09\u524d\u5b8c\u6210\u6570\u636e\u8fc1\u79fb\u3002"
      "\u3053\u306e\u6587\u7ae0\u3092\u8981\u7d04\u3057\u3066\u304f\u3060\u3055\u3044\u3002\n",
      "Numbers such as 3.14159, 2,718 and -42 appear beside words, punctuation (like this) and URLs.\n",
  };
  std::string text;
  for (std::size_t i = 0;; ++i) {
    const std::string& piece = pieces[i % std::size(pieces)];
    if (text.size() + piece.size() + 32 > bytes) break;
    text += piece;
  }
  return text + kPasteEnd + "\n";
}

// The slowest frame of a step, how many frames it drew and how many took over 100 ms.
struct StepTimes {
  double max_ms = 0;
  int frames = 0;
  int over_100_ms = 0;
  void add(double ms) {
    max_ms = std::max(max_ms, ms);
    ++frames;
    if (ms > 100) ++over_100_ms;
  }
};

// Main-thread time per frame, a frame being one window draw with the main-thread work since the
// draw before it. The program draws whenever a main-thread turn flushes its effects, so one
// `frame()` of the bench may hold several draws (a reply's delta, the markup that landed, the
// vsync's), and one draw may follow work of several calls. The clock runs only while the program
// works (between resume and pause), not over the bench's checks; the pool work the test
// dispatcher runs on the test thread is left out. It records the window's element bounds too, as
// the window has one sink.
class DrawClock final : public dore::ElementBoundsSink {
 public:
  explicit DrawClock(ChatWindow& chat) : chat_(chat) {}
  static std::shared_ptr<DrawClock> record(ChatWindow& chat) {
    auto clock = std::make_shared<DrawClock>(chat);
    clock->bounds_ = dore::test::ElementBounds::record(*chat.win);
    dore::set_element_bounds_sink(*chat.win, clock);
    return clock;
  }
  const dore::test::ElementBounds& bounds() const { return *bounds_; }

  // Later draws end frames of `step`. The work since the last draw goes with the next draw,
  // whichever step it falls in.
  void begin(StepTimes& step) { step_ = &step; }
  void resume() {
    if (running_) return;
    resumed_at_ = chat_.main_thread_ms();
    running_ = true;
  }
  void pause() {
    if (running_) pending_ms_ += chat_.main_thread_ms() - resumed_at_;
    running_ = false;
  }
  // Work after the step's last draw, when the step drew nothing, is a frame of its own (a key
  // whose turn draws nothing still takes that time); the last step ends with it too.
  void end_step(bool last = false) {
    pause();
    if (step_ && (step_->frames == 0 || last) && pending_ms_ > 0) step_->add(std::exchange(pending_ms_, 0.0));
    step_ = nullptr;
  }

  void prepainted(const dore::UniqueElementId& id, dore::DispatchNodeId node,
                  dore::Bounds<dore::Pixels> bounds) override {
    bounds_->prepainted(id, node, bounds);
  }
  void replayed(dore::DispatchNodeId first, dore::DispatchNodeId end, dore::DispatchNodeId to) override {
    bounds_->replayed(first, end, to);
  }
  void truncated(dore::DispatchNodeId from) override { bounds_->truncated(from); }
  void frame_finished(float scale_factor) override {
    bounds_->frame_finished(scale_factor);
    if (!running_ || !step_) return;
    double now = chat_.main_thread_ms();
    step_->add(pending_ms_ + now - resumed_at_);
    pending_ms_ = 0;
    resumed_at_ = now;
  }

 private:
  ChatWindow& chat_;
  std::shared_ptr<dore::test::ElementBounds> bounds_;
  StepTimes* step_ = nullptr;
  bool running_ = false;
  double resumed_at_ = 0;
  double pending_ms_ = 0;
};

// 1 MB of mixed text on the clipboard pasted into the focused message box of the shown 3 x 1,000
// conversation with ctrl-v, then Enter: the frames until the box holds and draws the text, the
// send, and the frames until every thread draws the sent message. The stored rows of the message
// must hold the whole text.
void BM_PasteMegabyteAndSend(benchmark::State& state) {
  const std::string text = mixed_paste(1 << 20);
  for (auto _ : state) {
    ChatWindow chat;
    chat.bind_input_keys();
    LoopbackServer ollama;
    chat.use_ollama(ollama);
    ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"Got ", "it"})); });
    vantrel_ai_chat::xdb::ThreadSettings settings;
    settings.provider_id = vara::SharedString("ollama");
    settings.model_id = vara::SharedString("llama3:8b");
    settings.message_context_limit = 1;
    if (const char* error = chat.open_for_typing(chat.store(3, 1000, settings))) {
      state.SkipWithError(error);
      return;
    }
    auto clock = DrawClock::record(chat);
    const dore::test::ElementBounds* bounds = &clock->bounds();
    chat.frame();
    std::vector<std::size_t> before;
    for (std::size_t t = 0; t < 3; ++t) before.push_back(chat.messages(t).size());
    chat.platform->write_to_clipboard(dore::ClipboardItem::new_string(text));

    // The paste: its key and frames until the box holds the whole text and draws its last line,
    // where the caret is.
    StepTimes paste;
    const std::string end_line = kPasteEnd;
    std::u32string end_of_text = without_spaces(std::u32string(end_line.begin(), end_line.end()));
    clock->begin(paste);
    clock->resume();
    chat.press(*dore::Keystroke::parse("ctrl-v"));
    for (int turn = 0, shown = false; !shown; ++turn) {
      clock->resume();
      chat.frame();
      clock->pause();
      auto area = message_box_area(*bounds);
      shown = chat.draft_text() == text && area &&
              without_spaces(chat.drawn_text(*area)).find(end_of_text) != std::u32string::npos;
      if (!shown && turn > 2000) {
        state.SkipWithError("the pasted text did not fill the message box");
        return;
      }
    }
    clock->end_step();

    // The send: Enter and its frame, then frames until each thread draws the new message's row
    // with the end of its text.
    StepTimes send, until_drawn;
    const double pool_before = chat.pool_ms();
    clock->begin(send);
    clock->resume();
    chat.press(*dore::Keystroke::parse("enter"));
    chat.frame();
    clock->end_step();
    clock->begin(until_drawn);
    std::vector<std::int64_t> sent;
    bool drawn = false;
    for (int turn = 0; !drawn; ++turn) {
      if (turn > 5000) {
        state.SkipWithError("the sent message was not drawn in every thread");
        return;
      }
      if (sent.empty()) {
        std::vector<std::int64_t> found;
        for (std::size_t t = 0; t < 3; ++t) {
          auto messages = chat.messages(t);
          for (std::size_t m = before[t]; m < messages.size(); ++m)
            if (messages[m].role == vantrel_ai_chat::xdb::Role::User && messages[m].id > 0)
              found.push_back(messages[m].id);
        }
        if (found.size() == 3) sent = found;
      }
      // A row is drawn with its text: one whose markup is still being made shows its bubble alone.
      drawn = !sent.empty();
      for (std::int64_t message : sent) {
        if (!drawn) break;
        auto row = bounds->of_id(dore::ElementId::integer(static_cast<std::uint64_t>(message)));
        drawn = row && without_spaces(chat.drawn_text(*row)).find(end_of_text) != std::u32string::npos;
      }
      if (drawn) break;
      clock->resume();
      chat.frame();
      clock->pause();
      if (sent.empty()) std::this_thread::yield();
    }
    clock->end_step(true);
    const double send_pool_ms = chat.pool_ms() - pool_before;
    if (!chat.wait_until_finished()) {
      state.SkipWithError("the replies did not finish");
      return;
    }
    if (!chat.toasts().empty()) {
      fail(state, fmt::format("the send showed \"{}\"", chat.toasts().front()));
      return;
    }
    for (std::int64_t message : sent) {
      auto stored = vantrel_ai_chat::xdb::read_content_json(
          chat.scalar(fmt::format("SELECT content FROM messages WHERE id = {}", message)));
      if (xcontent::content_text(stored) != text) {
        fail(state, fmt::format("the stored row of message {} does not hold the whole pasted text", message));
        return;
      }
    }
    state.counters["paste_max_ms"] = paste.max_ms;
    state.counters["paste_frames"] = paste.frames;
    state.counters["send_max_ms"] = send.max_ms;
    state.counters["until_drawn_max_ms"] = until_drawn.max_ms;
    state.counters["until_drawn_frames"] = until_drawn.frames;
    state.counters["send_pool_ms"] = send_pool_ms;
    state.counters["frames_over_100_ms"] = paste.over_100_ms + send.over_100_ms + until_drawn.over_100_ms;
    state.counters["pasted_bytes"] = static_cast<double>(text.size());
  }
}
BENCHMARK(BM_PasteMegabyteAndSend)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"open 3 x 1,000 to first frame / store read alone", "BM_OpenConversation/1000", "BM_StoreReadAlone/1000"},
       {"scroll frame over 3 x 1,000 / over 3 x 10", "BM_ScrollFrame/1000", "BM_ScrollFrame/10"},
       {"2,000-delta reply with the window shown / engine alone", "BM_StreamIntoShownThread", "BM_StreamEngineAlone"}});
}
