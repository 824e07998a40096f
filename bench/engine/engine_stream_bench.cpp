// A streamed reply of 2,000 deltas through the whole chat engine (the program's HTTP client, the
// provider's stream, the message entity updated per delta, its row written as the engine writes it
// while streaming and once finished) against the loopback server sending the same stream to a
// client that only reads it. Both are timed from the moment the held first chunk is let go: the
// engine to its finished row stored, the reader to the stream's last byte. Prints the ratio of the
// two. Row writes are committed transactions on the store's own settings, so their cost is part of
// the engine's figure.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "common/bench_ratio.h"
#include "http-client/http_client/http_client.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace {

using namespace vantrel_ai_chat;
using namespace vantrel_ai_chat::vid_irid::test;

constexpr int kDeltas = 2000;

// The engine fixture of the tests, headless, outside a test run.
struct Engine : EngineTest {
  void TestBody() override {}
  void stream_to_last_row(benchmark::State& state);
  // Like the tests' wait, but ticking the main thread without sleeping between turns, so that
  // the time measured is the engine's and not the wait's.
  bool spin_until_finished() {
    auto give_up = std::chrono::steady_clock::now() + 60s;
    for (;;) {
      platform->dispatcher().run_until_parked();
      bool running = false;
      for (const auto& slot : window().message_task_manager.read(*app).tasks)
        running |= slot.task && !slot.task->is_ready();
      if (!running) return true;
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::yield();
    }
  }
  void server_send(benchmark::State& state);
};

// The reply, its first chunk held until `gate` opens.
Reply held_reply(const std::shared_ptr<Gate>& gate) {
  std::vector<Chunk> chunks;
  for (int i = 0; i < kDeltas; ++i)
    chunks.emplace_back(ollama_line(fmt::format("word{} ", i)), i == 0 ? gate : nullptr);
  chunks.emplace_back(ollama_line("", true));
  return Reply::stream(std::move(chunks));
}

void Engine::stream_to_last_row(benchmark::State& state) {
  LoopbackServer ollama;
  use_ollama(ollama);
  ollama.reply("/api/chat", Reply::text(ollama_reply({"ready"})));
  set_draft("start", "ollama", "llama3:8b");
  // Each send carries its own message only, so every round sends the same request.
  app->enter([&](dore::App& a) {
    a.update(window().transient_thread, [](vid_irid::TransientThread& t, auto&) { t.message_context_limit = 1; });
  });
  start_from_draft();
  if (!wait_until_finished()) state.SkipWithError("the first reply did not finish");
  const std::string last = fmt::format("word{} ", kDeltas - 1);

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
    state.ResumeTiming();
    gate->open();
    if (!spin_until_finished()) state.SkipWithError("the reply did not finish");
    state.PauseTiming();
    auto stored = scalar("SELECT content FROM messages ORDER BY id DESC LIMIT 1");
    if (stored.size() < last.size() + 2 || stored.compare(stored.size() - last.size() - 1, last.size(), last) != 0)
      state.SkipWithError("the last row does not hold the whole reply");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDeltas);
}

void Engine::server_send(benchmark::State& state) {
  LoopbackServer ollama;
  for (auto _ : state) {
    state.PauseTiming();
    auto gate = std::make_shared<Gate>();
    ollama.reply("/api/chat", held_reply(gate));
    auto client = app->http_client();
    auto response = run(xruntime_app::spawn_on_runtime(*app, client->get(ollama.url("/api/chat"), {}, false)));
    if (!response) state.SkipWithError("the request failed");
    auto body = xruntime_app::spawn_on_runtime(*app, http_client::read_to_string(response->body));
    state.ResumeTiming();
    gate->open();
    auto text = run(std::move(body));
    state.PauseTiming();
    if (!text || text->find(fmt::format("word{} ", kDeltas - 1)) == std::string::npos)
      state.SkipWithError("the stream was cut short");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDeltas);
}

void StreamedReplyToLastStoredRow(benchmark::State& state) { Engine().stream_to_last_row(state); }
void ServerSendsTheSameStream(benchmark::State& state) { Engine().server_send(state); }

BENCHMARK(StreamedReplyToLastStoredRow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(ServerSendsTheSameStream)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"engine stream to last stored row / server send time",
                                          "StreamedReplyToLastStoredRow", "ServerSendsTheSameStream"}});
}
