// Shaping and laying out 10,000 lines of mixed text through the platform text system (font
// runs, fallback faces, glyph runs) against HarfBuzz's hb_shape alone on the same lines with the
// run's own font; prints the ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fonts.h"
#include "common/bench_ratio.h"

namespace {

// Times the layout of a fixed set of lines by the text system and the shaping of the same lines by
// HarfBuzz alone. The shared fixture builds the text system, one font and the lines once, before
// either timed loop. The text system may switch faces within a line, whereas the HarfBuzz loop
// keeps to that one font, so their glyph counts can differ.
constexpr int kLines = 10000;

// Prose, code, numbers, accents, Cyrillic, a symbol and an emoji that need fallback faces.
std::vector<std::string> mixed_lines() {
  const char* pieces[] = {"The quick brown fox jumps over the lazy dog.", "fn main() { let x = vec![1, 2, 3]; }",
                          "Ärger über Öl & Café: 3.1415 × 2 ≈ 6.28",      "Съешь же ещё этих мягких французских булок",
                          "snow \u2603 and a smile \U0001F600 today",     "AVAWAY office ffi fl — “quoted” text…"};
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    std::string line = pieces[i % 6];
    line += " #" + std::to_string(i);
    if (i % 3 == 0) line += std::string(" ") + pieces[(i / 3) % 6];
    lines.push_back(std::move(line));
  }
  return lines;
}

struct Fixture {
  // Members are initialised in the order of declaration, and the font lookup uses the system, so
  // the system has to stay first.
  std::shared_ptr<dore_linux::LinuxTextSystem> system = bench_support::plex_text_system();
  dore::FontId font = bench_support::font_id(*system, "IBM Plex Sans");
  std::vector<std::string> lines = mixed_lines();
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_TextSystemLayoutLines(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t glyphs = 0;
  for (auto _ : state) {
    for (const std::string& line : f.lines) {
      // The run length is in bytes, not characters, and covers the whole line.
      dore::LineLayoutRun run{line.size(), f.font, dore::Pixels{15}, dore::Pixels{20}};
      dore::Line laid_out = f.system->layout_line(line, std::span(&run, 1));
      for (const auto& item : laid_out.items) {
        // A line can hold items other than glyph runs; those are left out of the count.
        if (const auto* run = std::get_if<dore::GlyphRun>(&item)) glyphs += run->glyphs.size();
      }
      benchmark::DoNotOptimize(laid_out);
    }
  }
  state.counters["lines"] = kLines;
  // The total covers all iterations, so dividing gives the glyphs of one pass over the lines.
  state.counters["glyphs"] = static_cast<double>(glyphs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextSystemLayoutLines)->Unit(benchmark::kMillisecond);

void BM_HbShapeAlone(benchmark::State& state) {
  Fixture& f = fixture();
  hb_font_t* font = f.system->face(f.font)->hb_font();
  hb_buffer_t* buffer = hb_buffer_create();
  unsigned glyphs = 0;
  for (auto _ : state) {
    for (const std::string& line : f.lines) {
      // Shaping replaces the text in the buffer with glyphs, and clearing also drops the script
      // and direction. Both are therefore set up anew for each line, the guess only after the text
      // is in.
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(font, buffer, nullptr, 0);
      // After shaping, the length counts glyphs. A character the font lacks still counts, as the
      // missing-glyph entry.
      glyphs += hb_buffer_get_length(buffer);
    }
  }
  hb_buffer_destroy(buffer);
  state.counters["lines"] = kLines;
  state.counters["glyphs"] = static_cast<double>(glyphs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HbShapeAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv, {{"text system layout / hb_shape alone", "BM_TextSystemLayoutLines", "BM_HbShapeAlone"}});
}
