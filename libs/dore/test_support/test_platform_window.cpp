/*
 * Creates screenless windows and carries out the events a test sends them. Each event setter
 * stores the new state before it calls the registered callback, so a callback that queries the
 * window sees the new value; without a callback only the state changes.
 */
#include "dore/test_support/test_platform_window.h"

namespace dore::test {

PlatformWindowOpener TestPlatformWindow::opener(TestPlatformWindow** opened, Size<Pixels> size, float scale_factor) {
  return [opened, size, scale_factor](const WindowOptions&) -> vara::Result<std::unique_ptr<PlatformWindow>> {
    auto window = std::make_unique<TestPlatformWindow>(size, scale_factor);
    // The pointer passed as `opened` must still be valid when the opener runs, not just when it is
    // made.
    if (opened) *opened = window.get();
    return std::unique_ptr<PlatformWindow>(std::move(window));
  };
}

WindowBounds TestPlatformWindow::window_bounds() const {
  // Fullscreen wins when both flags are set.
  WindowBoundsKind kind = fullscreen_  ? WindowBoundsKind::Fullscreen
                          : maximized_ ? WindowBoundsKind::Maximized
                                       : WindowBoundsKind::Windowed;
  return {kind, bounds()};
}

void TestPlatformWindow::draw(const Scene& scene) {
  ++presents_;
  last_scene_ = scene;
}

void TestPlatformWindow::resize(Size<Pixels> size, float scale_factor) {
  size_ = size;
  scale_factor_ = scale_factor;
  if (on_resize_) on_resize_(size, scale_factor);
}

void TestPlatformWindow::set_active(bool active) {
  active_ = active;
  if (on_active_) on_active_(active);
}

void TestPlatformWindow::set_hovered(bool hovered) {
  hovered_ = hovered;
  if (on_hover_) on_hover_(hovered);
}

void TestPlatformWindow::set_appearance(WindowAppearance appearance) {
  appearance_ = appearance;
  if (on_appearance_) on_appearance_();
}

}  // namespace dore::test
