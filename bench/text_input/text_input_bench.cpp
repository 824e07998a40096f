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

// Every line has the same length (the numbers are zero-padded), so that both texts show rows of
// the same glyphs and a frame draws as much in each.
std::string text_of(int lines) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 32);
  for (int i = 0; i < lines; ++i) {
    if (i) text.push_back('\n');
    std::string number = std::to_string(i);
    text += "line " + std::string(6 - number.size(), '0') + number + " of the text, short";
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

// A round takes about half a second: several rounds each, so that one slow round on a busy
// machine does not make the ratio.
BENCHMARK(type_in_the_middle)->Arg(1000)->Arg(100000)->MinTime(4)->Unit(benchmark::kMillisecond);

// A click in the middle of a single-line input holding one row of n characters, then a drag to
// its other end: the hit tests, the caret and selection placement and the drawn frames. Linear
// in the row, the cost grows four times from 10,000 to 40,000 characters.
void click_and_drag_in_a_row(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0));
  InputOptions options;
  options.width = 400;
  InputWindow w(options);
  w.focus();
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text.push_back(i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26));
  w.update([&](headless::text_input::TextInputRenderer& r, dore::Window&, dore::App& app) { r.set_text(text, app); });
  w.frame();
  for (auto _ : state) {
    w.press(200, 10);
    w.drag_to(20, 10);
    w.drag_to(390, 10);
    w.release(390, 10);
  }
  state.counters["characters"] = static_cast<double>(n);
}

BENCHMARK(click_and_drag_in_a_row)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"typing 1,000 characters, 100,000 lines / 1,000 lines", "type_in_the_middle/100000", "type_in_the_middle/1000"},
       {"a click and drags in a row, 40,000 / 10,000 characters", "click_and_drag_in_a_row/40000",
        "click_and_drag_in_a_row/10000"}});
}
