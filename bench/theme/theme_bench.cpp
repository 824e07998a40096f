// What the colour model costs: building the built-in colour themes and syntax themes at start-up,
// one scale computed from a colour, a mode change of the Brennet palette, and the Velmor UI shadow
// levels a raised component asks for every frame (measured against rebuilding the scale table
// for its black alpha scale on each call).
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"
#include "syntax/syntax_theme/builtin_syntax_themes.h"
#include "theme/brennet_palette/brennet_palette.h"
#include "theme/compute_color_scale/compute_color_scale.h"
#include "theme/velmor_ui/builtin_polychromies.h"

namespace {

using namespace theme;

void BM_LoadColourThemes(benchmark::State& state) {
  for (auto _ : state) {
    auto list = velmor_ui::load_velmor_ui_polychromies(velmor_ui::embedded_velmor_ui_polychromy_packs());
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_LoadColourThemes)->Unit(benchmark::kMillisecond);

void BM_LoadSyntaxThemes(benchmark::State& state) {
  for (auto _ : state) {
    auto list = syntax::load_syntax_themes(syntax::embedded_syntax_theme_packs());
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_LoadSyntaxThemes)->Unit(benchmark::kMillisecond);

void BM_ComputeScalePair(benchmark::State& state) {
  dore::Hsla seed = dore::rgba_to_hsla({0, 0.376f, 0.871f, 1});
  for (auto _ : state) {
    auto solid = compute_color_scale_from_leonardo(seed, ThemeMode::Light);
    auto alpha = alpha_scale_over_background(solid, ThemeMode::Light);
    benchmark::DoNotOptimize(alpha);
  }
}
BENCHMARK(BM_ComputeScalePair)->Unit(benchmark::kMicrosecond);

void BM_BrennetModeChange(benchmark::State& state) {
  BrennetPalette palette = build_brennet_palette(false, AccentColor::Indigo, AccentColor::Cyan, GrayColor::Slate);
  bool dark = false;
  for (auto _ : state) {
    dark = !dark;
    build_brennet_palette(palette, dark, palette.primary, palette.secondary, palette.gray);
    benchmark::DoNotOptimize(palette);
  }
}
BENCHMARK(BM_BrennetModeChange)->Unit(benchmark::kMicrosecond);

void BM_VelmorUIShadows(benchmark::State& state) {
  const auto& theme = velmor_ui::default_dark_velmor_ui_polychromy();
  for (auto _ : state) {
    ShadowLevels levels = theme.shadows();
    benchmark::DoNotOptimize(levels);
  }
}
BENCHMARK(BM_VelmorUIShadows)->Unit(benchmark::kMicrosecond);

// The same levels with the black alpha scale taken from a freshly parsed table on every call.
void BM_VelmorUIShadowsReparsingTheTable(benchmark::State& state) {
  const auto& theme = velmor_ui::default_dark_velmor_ui_polychromy();
  for (auto _ : state) {
    ShadowLevels levels = shadow_levels_dark(theme.muted_scale.alpha, color::default_color_scales().black_alpha);
    benchmark::DoNotOptimize(levels);
  }
}
BENCHMARK(BM_VelmorUIShadowsReparsingTheTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"Velmor UI shadows / with the scale table parsed on each call",
                                          "BM_VelmorUIShadows", "BM_VelmorUIShadowsReparsingTheTable"}});
}
