// PlatformWindow: what the window of the element framework needs of the operating system's window:
// its metrics and state, presenting a finished frame, and the callbacks through which the
// platform drives the window (frames, resizes, moves, appearance, activation, hover, close).
// The desktop window and the test platform's screenless window implement it. Callbacks are called
// on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "dore/geometry/geometry.h"
#include "dore/hitbox/hitbox.h"
#include "dore/input/events.h"
#include "dore/input/input_handler.h"
#include "dore/keymap/keystroke.h"
#include "dore/scene/surface_texture.h"
#include "dore/subscription/unique_function.h"
#include "dore/window_border/resize_edge.h"

namespace dore {

class App;
class PlatformAtlas;
class Scene;
class Window;

// Runs a function with the framework's window and its App, then flushes the App's effects;
// false when either is gone.
using WindowContextRunner = UniqueFunction<bool(UniqueFunction<void(Window&, App&)>)>;

struct DisplayId {
  std::uint32_t value = 0;
  bool operator==(const DisplayId&) const = default;
};

enum class WindowAppearance : std::uint8_t { Light, VibrantLight, Dark, VibrantDark };

// What the platform asks of one frame.
struct RequestFrameOptions {
  // The platform needs a present this tick.
  bool require_presentation = false;
  // Draw even when nothing is dirty.
  bool force_render = false;
};

enum class WindowDecorationsKind : std::uint8_t { Server, Client };

// Where a window is, as saved with its placement: its windowed bounds, and whether it is
// maximized or fullscreen over them (logical pixels, display coordinates).
enum class WindowBoundsKind : std::uint8_t { Windowed, Maximized, Fullscreen };
struct WindowBounds {
  WindowBoundsKind kind = WindowBoundsKind::Windowed;
  Bounds<Pixels> bounds;
  bool operator==(const WindowBounds&) const = default;
};

class PlatformWindow {
 public:
  virtual ~PlatformWindow() = default;

  virtual float scale_factor() const = 0;
  // Logical pixels.
  virtual Size<Pixels> content_size() const = 0;
  virtual std::optional<DisplayId> display() const = 0;
  virtual WindowAppearance appearance() const = 0;
  virtual Modifiers modifiers() const = 0;
  virtual bool caps_lock() const = 0;
  virtual bool is_active() const = 0;
  virtual bool is_hovered() const = 0;
  virtual void activate() = 0;

  // How the platform paces its frame requests: at 2 or more the request-frame callback handles
  // at most one request per 16.667 ms.
  virtual std::uint32_t frame_pacing() const = 0;

  // Whether the window is drawn only when the platform asks for a frame (once per display
  // refresh): a flush of the App's effects then leaves it dirty, so that the updates and input
  // between two frames are drawn once, in the next frame. False: every flush draws it.
  virtual bool draws_on_frame_request() const { return false; }
  // Whether the last present is still being carried out (the GPU has not finished its frame): no
  // frame is drawn or presented until it has completed.
  virtual bool is_present_pending() const { return false; }
  // Draws the finished scene of the rendered frame and presents it.
  virtual void draw(const Scene& scene) = 0;
  // The atlas the window's sprites are drawn from, shared with its renderer.
  virtual std::shared_ptr<PlatformAtlas> sprite_atlas() = 0;
  // Subpixel glyphs need both: an opaque background and a renderer that draws them.
  virtual bool is_background_opaque() const = 0;
  virtual bool is_subpixel_rendering_supported() const = 0;
  // Called once per request-frame callback, after drawing or presenting.
  virtual void complete_frame() = 0;
  // Called before `complete_frame` when the frame request found nothing to draw or present and
  // ran no next-frame callbacks: the platform may stop asking for frames until something happens
  // (input, a task, a timer).
  virtual void idle_frame() {}
  // Textures of the window's renderer for the pictures of one video, of one size.
  virtual vara::Result<std::unique_ptr<PlatformSurfaceTexture>> create_surface_texture(Size<std::int32_t> /*size*/) {
    return vara::fail("this window cannot draw video surfaces");
  }

  virtual void on_close(UniqueFunction<void()> callback) = 0;
  virtual void on_request_frame(UniqueFunction<void(RequestFrameOptions)> callback) = 0;
  virtual void on_resize(UniqueFunction<void(Size<Pixels>, float)> callback) = 0;
  virtual void on_moved(UniqueFunction<void()> callback) = 0;
  virtual void on_appearance_changed(UniqueFunction<void()> callback) = 0;
  virtual void on_active_status_change(UniqueFunction<void(bool)> callback) = 0;
  virtual void on_hover_status_change(UniqueFunction<void(bool)> callback) = 0;
  // Keyboard, modifier, pointer, wheel and file-drop input.
  virtual void on_input(UniqueFunction<InputOutcome(WindowInput)> callback) = 0;
  // Asked by a window drawing its own decorations which title-bar control, if any, lies under
  // the pointer (to move the window or to press its buttons).
  virtual void on_hit_test_window_control(UniqueFunction<std::optional<TitleBarArea>()> callback) = 0;

  // The text-input handler the last frame gave the window: taken out for a call, then given back.
  virtual std::unique_ptr<PlatformInputHandler> take_input_handler() = 0;
  virtual void set_input_handler(std::unique_ptr<PlatformInputHandler> handler) = 0;
  // How the platform reaches the framework's window and App for calls into the input handler
  // (typed text, input-method compositions).
  virtual void on_window_context(WindowContextRunner /*runner*/) {}

  // Shows the system's picker of characters and emoji, where there is one.
  virtual void show_character_palette() {}

  // Who draws the window's decorations; the system unless the platform says otherwise.
  virtual WindowDecorationsKind decorations_kind() const { return WindowDecorationsKind::Server; }
  // The size of the window's bounds, which a window drawing its own decorations may keep smaller
  // than its content (the rest is resize border).
  virtual Size<Pixels> window_bounds_size() const { return content_size(); }
  // Starts an interactive resize from the edge; a platform whose system draws the decorations
  // has nothing to do.
  virtual void begin_edge_resize(WindowEdge) {}
  // Starts moving the window with the pointer while the left button is held; a press that already
  // moves the window (on a caption area) is not moved again. Nothing where the system moves
  // windows itself.
  virtual void begin_window_move() {}
  // What the system does on a double click of a caption it drew; nothing by default.
  virtual void perform_title_bar_double_click() {}

  // ---- Window state and operations ----
  // The client area in logical pixels, in display coordinates.
  virtual Bounds<Pixels> bounds() const = 0;
  // The windowed bounds and the state over them, for saving the placement.
  virtual WindowBounds window_bounds() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_fullscreen() const = 0;
  // The pointer in logical pixels relative to the client area.
  virtual Point<Pixels> mouse_position() const = 0;
  virtual void set_title(std::string_view title) = 0;
  virtual void minimize() = 0;
  // Maximizes the window (a hidden window opens maximized once shown).
  virtual void zoom() = 0;
  virtual void toggle_fullscreen() = 0;
  // Asks for a new client size; the window tells its new size through the resize callback.
  virtual void resize(Size<Pixels> size) = 0;
  // Asked when the user closes the window: true lets it close. Without a callback it closes.
  virtual void on_should_close(UniqueFunction<bool()> callback) = 0;
  // Where the caret is (logical pixels, client coordinates): the input method puts its
  // composition and candidate windows there.
  virtual void update_ime_position(Bounds<Pixels> caret) = 0;
};

}  // namespace dore
