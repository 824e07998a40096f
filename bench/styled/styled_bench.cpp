// One frame (build, layout, prepaint, paint) of 500 Velmor UI buttons against 500 plain Divs
// given the same final styles (the buttons' composed base and hover refinements, computed once);
// prints the ratio, the price of styling every button from the Theme each frame.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include "dore/div/div.h"
#include "dore/test_support/div_window.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/style_list.h"
#include "theme/theme/theme.h"
#include "velmor-ui/components/button/button.h"

namespace {

using namespace dore;

constexpr int kCount = 500;

// Rows of boxes wrapping in a 1200 by 2000 area, all on screen.
Div area() {
  Div root = div().flex().size(1200, 2000);
  root.style().flex_wrap = FlexWrap::Wrap;
  return root;
}

// Records differ only in their id, so one of them can supply the styles for all the plain Divs.
// The fixed-size child takes the place of a label, which keeps text out of the measurement.
headless::button::Button record(int i) {
  headless::button::Button b(ElementId::integer(static_cast<std::uint64_t>(i)));
  b.settings.variant = headless::button::ButtonVariant::Soft;
  b.settings.color_variant = theme::ColorVariant::Primary;
  return std::move(b).child(div().size(40, 12));
}

theme::Theme velmor_theme() {
  theme::ThemeSettings settings;
  settings.variant = theme::ThemeVariant::VelmorUI;
  return theme::Theme::build(settings);
}

AnyElement buttons() {
  Div root = area();
  for (int i = 0; i < kCount; ++i) root = std::move(root).child(velmor_ui::button::Button(record(i)));
  return into_any_element(std::move(root));
}

struct FinalStyles {
  StyleRefinement base, hover;
};

// Repeats the buttons' ids, child and hover refinement, so that the two trees differ in how their
// styles are obtained.
AnyElement divs(const FinalStyles& styles) {
  Div root = area();
  for (int i = 0; i < kCount; ++i) {
    Div d = div().element_id(ElementId::integer(static_cast<std::uint64_t>(i))).hover(styles.hover).child(div().size(40, 12));
    d.style().refine(styles.base);
    root = std::move(root).child(std::move(d));
  }
  return into_any_element(std::move(root));
}

// The tree is rebuilt inside the render callback, so building it is part of each timed frame.
void run_frames(benchmark::State& state, bool styled) {
  // The callback captures ready and styles by reference, so both are declared before the window
  // and outlive it.
  bool ready = false;
  FinalStyles styles;
  test::DivWindow w(
      [&](Window&, App&) {
        // Until setup is finished a frame is just an empty Div, needing neither the theme nor the
        // composed styles.
        if (!ready) return into_any_element(div());
        return styled ? buttons() : divs(styles);
      },
      {Pixels{1280}, Pixels{2000}});
  (void)w.app().insert_global(velmor_theme());
  // Needs the theme inserted just above, because it reads the global. This one render happens
  // outside the timed loop, so divs() pays nothing for composing styles.
  headless::button::Button done = velmor_ui::button::render(record(0), theme::Theme::global(w.app()));
  styles = {headless::composed(done.style), headless::composed(done.hover_style)};
  ready = true;
  for (auto _ : state) {
    // Marks the window as needing a new frame before each draw, so that the draw has work to do.
    w.window().refresh();
    w.window().draw(w.app());
  }
  // Quads in the last frame drawn. Comparing the two benchmarks' counts shows whether they paint
  // the same amount.
  state.counters["quads"] = static_cast<double>(w.window().rendered_frame().scene.quads().size());
}

void BM_VelmorUIButtons(benchmark::State& state) { run_frames(state, true); }
void BM_PlainDivs(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_VelmorUIButtons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDivs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"500 Velmor UI buttons / 500 styled Divs", "BM_VelmorUIButtons", "BM_PlainDivs"}});
}
