// Math typesetting: 200 formulas of the golden table's kinds typeset cold (parse, layout, frame)
// against HarfBuzz shaping the characters they show with the same font; and a frame of a window
// showing the 200 formulas with the typesetter's caches warm against the same frame with empty
// caches (every formula typeset and every glyph tessellated again). Prints both ratios. Then the
// slowest formulas a reply may hold, each typeset cold on its own: the largest matrix the parser
// admits, fractions nested as deep as it admits, and a formula of the longest source.
#include <benchmark/benchmark.h>
#include <hb.h>

#include <string>
#include <vector>

#include "assets/sets/math_fonts.h"
#include "common/bench_ratio.h"
#include "dore/div/div.h"
#include "dore/test_support/div_window.h"
#include "xtypst/document/paged_document.h"
#include "xtypst/typst_element/typst_element.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace {

struct Kind {
  const char* latex;  // {} stands for a digit that varies
  const char* shown;  // the characters it draws
};

const Kind kKinds[] = {
    {"1+{}", "1+0"},
    {"1={}", "1=0"},
    {"-{}", "\u22120"},
    {"x^{}", "\U0001D4650"},
    {"\\displaystyle\\frac1{}", "10"},
    {"\\frac1{}", "10"},
    {"\\sqrt{x+{}}", "\u221A\U0001D465+0"},
    {"\\displaystyle\\sum_{i=1}^{}", "\u2211\U0001D456=10"},
    {"\\left(\\frac a{}\\right)", "(\U0001D44E0)"},
    {"\\alpha_{}", "\U0001D6FC0"},
    {"\\mathbb R^{}", "\u211D0"},
    {"\\mathrm d{}", "d0"},
};

std::vector<std::pair<std::string, std::string>> formulas() {
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; out.size() < 200; ++i) {
    const Kind& kind = kKinds[i % std::size(kKinds)];
    std::string digit = std::to_string(i / int(std::size(kKinds)) % 10);
    std::string latex = kind.latex;
    latex.replace(latex.find("{}"), 2, digit);
    std::string shown = kind.shown;
    shown.replace(shown.rfind('0'), 1, digit);
    out.emplace_back(latex, shown);
  }
  return out;
}

std::shared_ptr<const xtypst::FontSet> fonts() {
  static std::shared_ptr<const xtypst::FontSet> set = *xtypst::FontSet::load_embedded();
  return set;
}

void BM_TypesetCold(benchmark::State& state) {
  auto list = formulas();
  for (auto _ : state) {
    for (const auto& [latex, shown] : list) {
      auto document = xtypst::compute_paged_document(*fonts(), latex, xtypst::TypesetRequest{});
      benchmark::DoNotOptimize(document);
    }
  }
}

// The worst a model can send within the parser's bounds, by kind.
std::string slowest_formula(int kind) {
  std::string latex;
  switch (kind) {
    case 0:  // 2500 cells: 50 rows of 50
      latex = "\\begin{pmatrix}";
      for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 50; ++column) latex += column == 0 ? "x_{1}" : "&x_{1}";
        if (row < 49) latex += "\\\\";
      }
      return latex + "\\end{pmatrix}";
    case 1:  // fractions 31 deep: each level of nesting takes two of the parser's
      for (int i = 0; i < 31; ++i) latex += "\\frac{1}{";
      latex += "x";
      for (int i = 0; i < 31; ++i) latex += "}";
      return latex;
    default:  // 32 KB of sums with limits, fractions and roots
      while (latex.size() < 32 * 1024 - 64) latex += "\\sum_{i=1}^{n}\\frac{\\sqrt{x_i}}{2}+";
      return latex + "1";
  }
}

void BM_TypesetSlowest(benchmark::State& state) {
  std::string latex = slowest_formula(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto document = xtypst::compute_paged_document(*fonts(), latex, xtypst::TypesetRequest{});
    if (!document) state.SkipWithError(document.error().chain().c_str());
    benchmark::DoNotOptimize(document);
  }
  state.SetLabel(state.range(0) == 0 ? "50x50 matrix" : state.range(0) == 1 ? "31 nested fractions" : "32 KB source");
}

void BM_HarfBuzzShaping(benchmark::State& state) {
  auto list = formulas();
  auto bytes = *assets::sets::math_fonts().find("fonts/lm-math/latinmodern-math.otf");
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    for (const auto& [latex, shown] : list) {
      hb_buffer_reset(buffer);
      hb_buffer_add_utf8(buffer, shown.data(), static_cast<int>(shown.size()), 0, static_cast<int>(shown.size()));
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(font, buffer, nullptr, 0);
      benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
    }
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

// A window of 200 formulas at 16 px; `cold` gives the App a manager with empty caches each frame.
void run_frames(benchmark::State& state, bool cold) {
  auto list = formulas();
  dore::test::DivWindow w(
      [&list](dore::Window&, dore::App& app) {
        dore::Div root = dore::div().size(1200, 2000);
        if (!app.has_global<xtypst::TypstManager>()) return dore::into_any_element(std::move(root));
        for (std::size_t i = 0; i < list.size(); ++i) {
          root = std::move(root).child(dore::div()
                                           .absolute_at(float(i % 10) * 120, float(i / 10) * 60)
                                           .child(xtypst::TypstElement(dore::SharedString(list[i].first))));
        }
        return dore::into_any_element(std::move(root));
      },
      {dore::Pixels{1200}, dore::Pixels{2000}});
  w.app().insert_global(xtypst::TypstManager(fonts()));
  w.redraw();
  for (auto _ : state) {
    if (cold) w.app().insert_global(xtypst::TypstManager(fonts()));
    w.window().refresh();
    w.window().draw(w.app());
  }
  state.counters["paths"] = static_cast<double>(w.window().rendered_frame().scene.paths().size());
}

void BM_FrameCached(benchmark::State& state) { run_frames(state, false); }
void BM_FrameCold(benchmark::State& state) { run_frames(state, true); }

BENCHMARK(BM_TypesetCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarfBuzzShaping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypesetSlowest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"typesetting 200 formulas cold / HarfBuzz shaping their characters", "BM_TypesetCold", "BM_HarfBuzzShaping"},
       {"cached frame / cold frame", "BM_FrameCached", "BM_FrameCold"}});
}
