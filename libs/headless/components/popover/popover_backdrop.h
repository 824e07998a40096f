// PopoverBackdrop: the window-sized layer behind an open popover's panel. It takes every pointer
// event that the panel does not, fades in over 150 ms while the popover opens and out while it
// closes, and asks the popover to close when it is clicked.
//
//   PopoverBackdrop(PopoverBackdrop::element(renderer), PopoverBackdrop::mode_for(is_dismissing))
//
// The fade-out has an animation id of its own, so it always starts from full opacity.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dore/div/div.h"
#include "headless/components/popover/popover_content.h"
#include "headless/components/xhelper/component.h"

namespace headless::popover {

class PopoverBackdrop : public Component<PopoverBackdrop> {
 public:
  static constexpr std::string_view kTypeName =
      "headless::components::popover::popover_backdrop::popover_backdrop::PopoverBackdrop";
  enum class Mode : std::uint8_t { FadeIn = 0, FadeOut = 1, Still = 2 };

  PopoverBackdrop(dore::Div element, Mode mode) : element_(std::move(element)), mode_(mode) {}

  // The bare backdrop of the content behind `renderer`: a click emits its dismiss request.
  static dore::Div element(const dore::Entity<PopoverContentRenderer>& renderer);
  static Mode mode_for(bool is_dismissing) { return is_dismissing ? Mode::FadeOut : Mode::FadeIn; }
  // The opacity at progress t: t fading in, 1 - t fading out, none when still.
  static std::optional<float> opacity_at(Mode mode, float t);

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<dore::Div> element_;
  Mode mode_;
};

}  // namespace headless::popover
