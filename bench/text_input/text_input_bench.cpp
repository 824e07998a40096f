// Typing into the middle of a text area: each keystroke is an edit through the input handler, the
// layout of what changed and of the visible rows, and a drawn and presented frame. The same
// thousand keystrokes go into a text of 100,000 lines and one of 1,000 lines; a keystroke's cost
// should not grow with the text, so the ratio stays near 1.
#include <benchmark/benchmark.h>

#include <string>

#include "common/bench_ratio.h"
#include "headless/test_support/input_window.h"

namespace {

using headless::test::InputOptions;
using headless::test::InputWindow;

std::string text_of(int lines) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 32);
  for (int i = 0; i < lines; ++i) {
    if (i) text.push_back('\n');
    text += "line " + std::to_string(i) + " of the text, short";
  }
  return text;
}

void type_in_the_middle(benchmark::State& state) {
  int lines = static_cast<int>(state.range(0));
  InputOptions options;
  options.multiline = true;
  options.width = 380;
  options.configure = [](headless::text_input::TextInput& s) { s.rows = headless::text_input::RowMode::fixed(12); };
  InputWindow w(options);
  w.focus();
  std::string text = text_of(lines);
  std::size_t middle = text.find('\n', text.size() / 2) + 1;
  w.update([&](headless::text_input::TextInputRenderer& r, dore::Window&, dore::App& app) {
    r.set_text(text, app);
    r.move_cursor_to(middle, app);
  });
  w.frame();
  w.frame();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      char c = static_cast<char>('a' + i % 26);
      w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
        h.replace_text_in_range(std::nullopt, std::string_view(&c, 1), window, app);
      });
      w.frame();
    }
    // Every round types into the same line of the same length.
    state.PauseTiming();
    w.update([&](headless::text_input::TextInputRenderer& r, dore::Window& window, dore::App& app) {
      r.replace_bytes(vara::OffsetRange{middle, middle + 1000}, "", window, app);
    });
    w.frame();
    state.ResumeTiming();
  }
  state.counters["keystrokes"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()));
}

BENCHMARK(type_in_the_middle)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"typing 1,000 characters, 100,000 lines / 1,000 lines",
                                          "type_in_the_middle/100000", "type_in_the_middle/1000"}});
}
