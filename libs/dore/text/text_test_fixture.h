// Shared set-up of the text tests: the fake platform text system with 10 px characters (font
// size 10, line height 20) and a window text context over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dore/test_support/fake_text_system.h"
#include "dore/text/text_shaper.h"
#include "dore/text/window_text_context.h"

namespace dore::test {

// The order of the members matters: they are initialised as declared, and the text system needs
// the platform, the context the text system. Tests keep access to the platform to add families and
// read its counters.
struct TextFixture {
  std::shared_ptr<FakeTextSystem> platform = std::make_shared<FakeTextSystem>();
  std::shared_ptr<TextSystem> text_system = std::make_shared<TextSystem>(platform);
  WindowTextContext context{text_system};

  // Goes through resolve_font_id, so a family the platform does not know gives a fallback's face
  // and not an error.
  FontId font(std::string_view family = kGenericFontFamily) {
    Font f;
    f.family = SharedString(family);
    return text_system->resolve_font_id(f);
  }
  // `len` counts bytes, so a two-byte Hebrew letter needs 2.
  LineRun run(std::size_t len, Hsla color = Hsla::black()) {
    LineRun r;
    r.len = len;
    r.font_id = font();
    r.font_size = px(10);
    r.line_height = px(20);
    r.color = color;
    return r;
  }
  // Lays the whole text out as one run in the generic family. Without a wrap width no width is
  // passed on; 40.0f stands for 40 px.
  std::shared_ptr<const LineBoxState> layout(
      std::string_view text, std::optional<float> wrap_width, std::optional<std::size_t> clamp = std::nullopt,
      std::optional<OverflowWrap> mode = std::nullopt,
      std::optional<std::span<const SpanElementLayout>> elements = std::nullopt) {
    std::vector<LineLayoutRun> runs{LineLayoutRun{text.size(), font(), px(10), px(20)}};
    std::optional<Pixels> width;
    if (wrap_width) width = px(*wrap_width);
    return context.line_box_state_cache.compute_line_box_state(
        LineCacheKeyRef{text, runs, elements, width, clamp, mode, nullptr});
  }
  // Takes the text through shape_text, with one run of default colour over all its bytes.
  std::vector<LineBox> shape(const std::string& text, std::optional<float> wrap_width = std::nullopt,
                             std::optional<std::size_t> clamp = std::nullopt) {
    std::vector<LineRun> runs{run(text.size())};
    std::optional<Pixels> width;
    if (wrap_width) width = px(*wrap_width);
    return shape_text(context, SharedString(text), runs, std::nullopt, px(20), width, clamp, std::nullopt);
  }
};

// The text of each visual line.
inline std::vector<std::string> segment_texts(std::string_view text, const LineBoxState& state) {
  // `text` must be the string the state was laid out from, because segments hold byte offsets into
  // it. The pieces are copied, so the result may outlive both.
  std::vector<std::string> texts;
  for (const auto& segment : state.segments) texts.emplace_back(text.substr(segment.utf8_ix, segment.len));
  return texts;
}

}  // namespace dore::test
