/*
 * Turns window options into a WindowBuilder, which pairs a debug string with a deferred function
 * that opens the window. The string is made at once; the platform window is opened and the root
 * view built when the app calls the function with itself and a window id. The two window_builder
 * overloads differ in who opens the platform window: a supplied opener, or the app's platform,
 * which is also given the id. In both, a platform failure is returned as the error and no Window
 * is created.
 */
#include "dore/window/window_options.h"

#include <fmt/format.h>

#include "dore/window/window.h"

namespace dore {
namespace {

// A Windowed 300 x 200 rectangle at (10, 20) gives "Some(Windowed(Bounds { origin: (10, 20), size:
// (300, 200) }))"; doubled braces in the format string print as single ones.
std::string bounds_debug(const std::optional<WindowBounds>& bounds) {
  if (!bounds) return "None";
  // Indexed by the numeric value of the kind, so the names must stay in the order of the
  // enumerators.
  static constexpr const char* kKinds[] = {"Windowed", "Maximized", "Fullscreen"};
  const Bounds<Pixels>& b = bounds->bounds;
  return fmt::format("Some({}(Bounds {{ origin: ({}, {}), size: ({}, {}) }}))", kKinds[static_cast<int>(bounds->kind)],
                     b.origin.x.value, b.origin.y.value, b.size.width.value, b.size.height.value);
}

}  // namespace

std::string WindowOptions::debug() const {
  // Both tables are indexed by enumerator value: a new or moved enumerator in WindowKind or
  // WindowBackgroundAppearance needs the same change here, or the lookup names the wrong entry or
  // reads past the end.
  static constexpr const char* kKinds[] = {"Normal", "PopUp", "Floating", "Dialog"};
  static constexpr const char* kBackgrounds[] = {"Opaque", "Transparent", "Blurred", "MicaBackdrop", "MicaAltBackdrop"};
  std::string display = display_id ? fmt::format("Some(DisplayId({}))", display_id->value) : "None";
  std::string min_size = min_window_size ? fmt::format("Some(Size {{ width: {}, height: {} }})",
                                                       min_window_size->width.value, min_window_size->height.value)
                                         : "None";
  std::string decorations = !window_decorations                                ? "None"
                            : *window_decorations == WindowDecorations::Server ? "Some(Server)"
                                                                               : "Some(Client)";
  return fmt::format(
      "WindowBuilder {{ window_bounds: {}, is_focused: {}, is_visible: {}, window_kind: {}, is_movable: {}, "
      "is_movable_by_window_background: {}, is_resizable: {}, is_minimizable: {}, display_id: {}, "
      "window_background: {}, min_window_size: {}, window_decorations: {} }}",
      bounds_debug(window_bounds), is_focused, is_visible, kKinds[static_cast<int>(window_kind)], is_movable,
      is_movable_by_window_background, is_resizable, is_minimizable, display,
      kBackgrounds[static_cast<int>(window_background)], min_size, decorations);
}

WindowBuilder window_builder(WindowOptions options, PlatformWindowOpener open_platform_window,
                             RootViewBuilder build_root) {
  // Must come before the lambda below, which moves the options away.
  std::string debug = options.debug();
  return WindowBuilder{
      std::move(debug),
      [options = std::move(options), open = std::move(open_platform_window), build = std::move(build_root)](
          App& app, WindowId id) mutable -> vara::Result<std::unique_ptr<WindowLike>> {
        // The opener only borrows the options, since they are moved into the Window afterwards.
        // Those moves empty the captures, which is why the lambda is mutable and is good for one
        // successful call.
        auto platform_window = open(options);
        // Returning here leaves the root builder uncalled, so no view is built for a window that
        // failed to open.
        if (!platform_window) return vara::fail(std::move(platform_window).error());
        return std::unique_ptr<WindowLike>(
            Window::open(app, id, std::move(options), std::move(*platform_window), std::move(build)));
      }};
}

WindowBuilder window_builder(WindowOptions options, RootViewBuilder build_root) {
  std::string debug = options.debug();
  return WindowBuilder{std::move(debug),
                       [options = std::move(options), build = std::move(build_root)](
                           App& app, WindowId id) mutable -> vara::Result<std::unique_ptr<WindowLike>> {
                         // The platform gets the same id as the Window, so a platform can look its
                         // window up by the id in the handle.
                         auto platform_window = app.platform().open_window(id, options);
                         if (!platform_window) return vara::fail(std::move(platform_window).error());
                         return std::unique_ptr<WindowLike>(
                             Window::open(app, id, std::move(options), std::move(*platform_window), std::move(build)));
                       }};
}

}  // namespace dore
