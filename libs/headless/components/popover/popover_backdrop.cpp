/*
 * Builds the layer behind a popover's panel in two stages: element() makes a bare div whose click
 * emits the dismiss request, and render() styles it, stretches it over the window and wraps it in
 * a fade. The styler comes from the PopoverElements global, read at each render. The click only
 * asks for closing; the content has to react by rendering a backdrop in FadeOut mode.
 */
#include "headless/components/popover/popover_backdrop.h"

#include <chrono>

#include "dore/animation/animable_element.h"
#include "headless/components/popover/anchored_layer.h"
#include "headless/components/popover/popover_elements.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::popover {

namespace {

constexpr std::string_view kTarget = "headless::components::popover::popover_backdrop::popover_backdrop";
constexpr std::chrono::milliseconds kFade{150};

}  // namespace

PopoverElements PopoverElements::unstyled() {
  return PopoverElements{
      std::make_shared<const BackdropStyler>([](dore::Div div, dore::Window&, dore::App&) { return div; })};
}

dore::Div PopoverBackdrop::element(const dore::Entity<PopoverContentRenderer>& renderer) {
  return dore::div().id("PopoverBackdrop").on_click([renderer](const dore::ClickEvent&, dore::Window&, dore::App& app) {
    XLOG_DEBUG(kTarget, "on click");
    emit_popover_dismiss(renderer, app);
  });
}

// At t = 0.25 a fade-in gives 0.25 and a fade-out 0.75. With no value the animator leaves the
// opacity set by the styler untouched.
std::optional<float> PopoverBackdrop::opacity_at(Mode mode, float t) {
  switch (mode) {
    case Mode::FadeIn: return t;
    case Mode::FadeOut: return 1.0f - t;
    case Mode::Still: break;
  }
  return std::nullopt;
}

dore::AnyElement PopoverBackdrop::render(dore::Window& window, dore::App& app) {
  // The element can be rendered once: render moves it out, and a second call stops here.
  if (!element_) vara::panic("default option value must be present");
  dore::Div backdrop = std::move(*element_);
  // Moving out of the optional's value leaves the optional engaged, so without this reset the
  // check above would let a second render through with a moved-from div.
  element_.reset();
  const PopoverElements& elements = app.global<PopoverElements>();
  // Mouse blocking and the window size are applied after the styler, so a size the styler sets is
  // overwritten.
  backdrop = (*elements.backdrop_styler)(std::move(backdrop), window, app).block_mouse();
  dore::Size<dore::Pixels> viewport = window.viewport_size();
  backdrop.style().size.width = dore::Length::pixels(viewport.width.value);
  backdrop.style().size.height = dore::Length::pixels(viewport.height.value);

  Mode mode = mode_;
  // FadeOut gets integer 1, FadeIn and Still share 0, so switching to closing starts a new
  // animation instead of continuing the opening one.
  dore::ElementId id =
      dore::ElementId::named_integer(dore::SharedString::from_static("PopoverBackdrop"), mode == Mode::FadeOut ? 1 : 0);
  auto animated =
      dore::AnimableElement<dore::Div>(std::move(id), std::move(backdrop), dore::Animation{}.with_duration(kFade))
          .with_animator([mode](dore::Div div, float t, dore::Window&, dore::App&) {
            if (std::optional<float> opacity = opacity_at(mode, t)) {
              XLOG_DEBUG(kTarget, "opacity={}", *opacity);
              div.style().opacity = *opacity;
            }
            return div;
          });
  return dore::into_any_element(AnchoredLayer()
                                    .position({})
                                    .corner(dore::Corner::TopLeft)
                                    .coordinates(LayerCoordinates::Window)
                                    .fit(LayerFit::snap())
                                    .child(std::move(animated)));
}

}  // namespace headless::popover
