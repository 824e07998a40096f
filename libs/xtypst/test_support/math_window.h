// A window of the test platform (no screen; it records the scenes it is given) with the
// TypstManager installed before the tree from `build` is first drawn.
#pragma once

#include <functional>
#include <utility>

#include "dore/div/div.h"
#include "dore/test_support/div_window.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace xtypst::test {

struct MathWindow {
  explicit MathWindow(dore::test::DivWindow::Build build,
                      dore::Size<dore::Pixels> size = {dore::Pixels{400}, dore::Pixels{200}})
      : window([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }, size) {
    init(window.app());
    *window.build = std::move(build);
    window.redraw();
  }

  const TypstManager& manager() { return typst_manager(window.app()); }
  const dore::Scene& scene() { return *window.fixture.platform_window->last_scene(); }

  dore::test::DivWindow window;
};

// A text style refinement of a size and colour.
inline dore::StyleRefinement text_style(dore::FixedLength size, dore::Hsla color) {
  dore::StyleRefinement style;
  style.text.font_size = size;
  style.text.color = color;
  return style;
}

}  // namespace xtypst::test
