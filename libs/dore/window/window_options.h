// WindowOptions: what a window is opened with, and the builder that hands a window request to
// the App (`App::open_window` / `App::request_window`).
#pragma once

#include <optional>
#include <string>

#include "dore/app/app.h"
#include "dore/geometry/geometry.h"
#include "dore/subscription/unique_function.h"
#include "dore/window/platform_window.h"
#include "vara/error/error.h"

namespace dore {

class AnyView;
class Window;

enum class WindowKind : std::uint8_t { Normal, PopUp, Floating, Dialog };
enum class WindowBackgroundAppearance : std::uint8_t { Opaque, Transparent, Blurred, MicaBackdrop, MicaAltBackdrop };
enum class WindowDecorations : std::uint8_t { Server, Client };

struct WindowOptions {
  std::optional<WindowBounds> window_bounds;
  bool is_focused = true;
  bool is_visible = true;
  WindowKind window_kind = WindowKind::Normal;
  bool is_movable = true;
  bool is_movable_by_window_background = false;
  bool is_resizable = true;
  bool is_minimizable = true;
  std::optional<DisplayId> display_id;
  WindowBackgroundAppearance window_background = WindowBackgroundAppearance::Opaque;
  std::optional<Size<Pixels>> min_window_size;
  std::optional<WindowDecorations> window_decorations;
  std::string title;
  Pixels rem_size{16.0f};

  // "WindowBuilder { window_bounds: ..., ... }", without title, rem size and root builder.
  std::string debug() const;
};

using RootViewBuilder = UniqueFunction<AnyView(Window&, App&)>;
// Opens the platform's window for the options.
using PlatformWindowOpener = UniqueFunction<vara::Result<std::unique_ptr<PlatformWindow>>(const WindowOptions&)>;

// A request for `App::open_window`: opens the platform window, builds the root view, draws the
// first frame; the window is then stored in the App's window table.
WindowBuilder window_builder(WindowOptions options, PlatformWindowOpener open_platform_window,
                             RootViewBuilder build_root);
// The same, opening the window through the App's platform (`Platform::open_window`).
WindowBuilder window_builder(WindowOptions options, RootViewBuilder build_root);

}  // namespace dore
