/*
 * Turns the saved placement, if there is one, into the options for opening the main window, and
 * otherwise works out a centred default. The saved display is applied independently of the saved
 * bounds, so either may be present without the other.
 */
#include "vantrel-ai-chat/main/main_window/main_window_options.h"

namespace vantrel_ai_chat {
namespace {

dore::WindowBounds to_window_bounds(const app::ConfigWindowBounds& saved) {
  using Kind = app::ConfigWindowBounds::Kind;
  dore::WindowBounds bounds;
  // A saved type that is neither maximized nor fullscreen falls back to windowed.
  bounds.kind = saved.type_ == Kind::Maximized    ? dore::WindowBoundsKind::Maximized
                : saved.type_ == Kind::Fullscreen ? dore::WindowBoundsKind::Fullscreen
                                                  : dore::WindowBoundsKind::Windowed;
  // The saved numbers are taken over unchanged: they are not clamped to a display or to the
  // minimum size here.
  bounds.bounds = {{dore::Pixels{saved.origin.x}, dore::Pixels{saved.origin.y}},
                   {dore::Pixels{saved.size.width}, dore::Pixels{saved.size.height}}};
  return bounds;
}

dore::WindowBounds default_bounds(const std::shared_ptr<dore::PlatformDisplay>& primary_display) {
  const dore::Size<dore::Pixels> size{dore::Pixels{900}, dore::Pixels{576}};
  dore::Point<dore::Pixels> origin{dore::Pixels{0}, dore::Pixels{0}};
  if (primary_display) {
    dore::Point<dore::Pixels> center = primary_display->bounds().center();
    // Half the size is taken off the centre: on a 1920 x 1080 display at the origin, 960 - 450 =
    // 510 and 540 - 288 = 252.
    origin = {center.x - size.width * 0.5f, center.y - size.height * 0.5f};
  }
  return {dore::WindowBoundsKind::Windowed, {origin, size}};
}

}  // namespace

dore::WindowOptions main_window_options(const std::optional<app::ConfigWindowBounds>& saved_bounds,
                                        std::optional<std::uint32_t> saved_display_id,
                                        const std::shared_ptr<dore::PlatformDisplay>& primary_display) {
  dore::WindowOptions options;
  options.title = "Vantrel AI Chat";
  options.window_bounds = saved_bounds ? to_window_bounds(*saved_bounds) : default_bounds(primary_display);
  // Left unset when no display was saved.
  if (saved_display_id) options.display_id = dore::DisplayId{*saved_display_id};
  options.min_window_size = dore::Size<dore::Pixels>{dore::Pixels{800}, dore::Pixels{200}};
  options.is_focused = true;
  options.is_visible = true;
  options.is_movable = true;
  options.is_resizable = true;
  options.is_minimizable = true;
  options.is_movable_by_window_background = false;
  options.window_kind = dore::WindowKind::Normal;
  options.window_background = dore::WindowBackgroundAppearance::Opaque;
  return options;
}

}  // namespace vantrel_ai_chat
