// TextInputHandler: the window's input handler for a focused text input, through which the
// platform delivers typed characters and input-method compositions and asks where the text and
// the caret are. It holds the renderer entity and leases it for each call. Offsets are UTF-16
// code units into the whole text; points and bounds are window coordinates.
#pragma once

#include "dore/input/input_handler.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"

namespace headless::text_input {

class TextInputHandler final : public dore::PlatformInputHandler {
 public:
  TextInputHandler(dore::Entity<TextInputRenderer> renderer, dore::Bounds<dore::Pixels> element_bounds)
      : renderer_(std::move(renderer)), element_bounds_(element_bounds) {}

  std::optional<dore::Utf16Selection> selected_text_range(dore::Window& window, dore::App& app) override;
  std::optional<dore::Utf16Range> marked_text_range(dore::Window& window, dore::App& app) override;
  std::string text_for_range(dore::Utf16Range range, dore::Utf16Range& adjusted, dore::Window& window,
                             dore::App& app) override;
  void replace_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text, dore::Window& window,
                             dore::App& app) override;
  void replace_and_mark_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                      std::optional<dore::Utf16Range> selected, dore::Window& window,
                                      dore::App& app) override;
  void unmark_text(dore::Window& window, dore::App& app) override;
  // From the start of the range to its end on the start's row (zero wide when the range spans
  // rows), as high as that row.
  std::optional<dore::Bounds<dore::Pixels>> bounds_for_range(dore::Utf16Range range, dore::Window& window,
                                                             dore::App& app) override;
  // The UTF-16 offset of the text position nearest to the point.
  std::optional<std::size_t> character_index_for_point(dore::Point<dore::Pixels> point, dore::Window& window,
                                                       dore::App& app) override;
  bool accepts_text_input(dore::Window& window, dore::App& app) override;

  const dore::Bounds<dore::Pixels>& element_bounds() const { return element_bounds_; }

 private:
  template <typename F>
  decltype(auto) with_renderer(dore::App& app, F&& f) {
    return app.update(renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { return f(r); });
  }

  dore::Entity<TextInputRenderer> renderer_;
  dore::Bounds<dore::Pixels> element_bounds_;
};

}  // namespace headless::text_input
