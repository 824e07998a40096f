// LinuxWindow: one top-level X11 window behind the framework's PlatformWindow, drawn by its own
// GPU renderer (when the platform has a GPU) and driven by the events the platform routes to it.
//
// The window object is a shared handle to its WindowState; the platform's window table holds a
// weak one, deferred work a strong one. Everything runs on the main thread.
//
// - Geometry: the client area in logical pixels (device pixels ÷ the scale factor), in root
//   coordinates; the windowed bounds are kept while maximized or fullscreen, for saving.
// - Maximize, minimize and fullscreen go through the window manager (EWMH); without one the
//   window does it itself: it fills the display's work area or the whole display, and gives the
//   exact earlier rectangle back, or unmaps itself to minimize.
// - A window that is not shown yet remembers a maximize or fullscreen request until it is shown.
// - Frames: the platform asks for one every vsync turn and after an exposure; none while the
//   window is unmapped (minimized) or while its last present is still in flight. The framework
//   draws the window only then, not at every flush of its effects.
// - Pointer motion and wheel steps wait for the next frame and merge (the latest position, the
//   summed scroll), so a burst of them costs one dispatch and one frame; any other input
//   delivers them first, keeping the order.
// - Input: pointer events through XInput2 (smooth scrolling), keys through the platform's
//   keyboard and input method; title-bar areas of a window that draws its own decorations
//   move, maximize, minimize and close it through the window manager.
// - Closing: the user's close request asks the should-close callback; the close callback runs
//   once, when the X window is destroyed.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "dore-linux/dnd/xdnd_target.h"
#include "dore-linux/gpu/window_renderer.h"
#include "dore-linux/ime/xim_client.h"
#include "dore-linux/window/pointer_input.h"
#include "dore/app/window_like.h"
#include "dore/window/platform_window.h"
#include "dore/window/window_options.h"

namespace dore_linux {

struct PlatformCore;
class X11Display;

class WindowState : public std::enable_shared_from_this<WindowState>, private DropHost, private ImeListener {
 public:
  static vara::Result<std::shared_ptr<WindowState>> create(const std::shared_ptr<PlatformCore>& core, dore::WindowId id,
                                                           const dore::WindowOptions& options);
  ~WindowState();
  WindowState(const WindowState&) = delete;
  WindowState& operator=(const WindowState&) = delete;

  xcb_window_t id() const { return window_; }
  dore::WindowId framework_id() const { return framework_id_; }
  bool is_destroyed() const { return destroyed_; }

  // ---- Events the platform routes here ----
  void handle_event(const xcb_generic_event_t* event);
  void handle_xi_event(const xcb_ge_generic_event_t* event);
  // Keyboard: a key event that the input method passed on (or that no input method took).
  void handle_key(const xcb_key_press_event_t* event, bool press);
  void handle_modifiers_changed();
  void handle_display_change();
  // The desktop's light or dark preference changed: a window whose appearance it changes tells
  // the framework.
  void set_system_appearance(dore::WindowAppearance appearance);
  // Asks the framework for a frame; true when it found nothing to do (the platform may then
  // stop its ticks until something happens).
  bool request_frame(dore::RequestFrameOptions options);
  void note_idle_frame() { idle_frame_ = true; }
  // Draws a full frame at once on a new GPU device.
  void adopt_device(const std::shared_ptr<GpuDevice>& device);

  // ---- PlatformWindow ----
  float scale_factor() const { return scale_factor_; }
  dore::Size<dore::Pixels> content_size() const { return size_; }
  dore::Bounds<dore::Pixels> bounds() const { return {origin_, size_}; }
  dore::WindowBounds window_bounds() const;
  std::optional<dore::DisplayId> display() const;
  dore::WindowAppearance appearance() const { return appearance_; }
  dore::Modifiers modifiers() const;
  bool caps_lock() const;
  bool is_active() const { return active_; }
  bool is_hovered() const { return hovered_; }
  bool is_maximized() const { return maximized_ && !fullscreen_; }
  bool is_fullscreen() const { return fullscreen_.has_value(); }
  dore::Point<dore::Pixels> mouse_position() const;
  void activate();
  void set_title(std::string_view title);
  void minimize();
  void zoom();
  void toggle_fullscreen();
  void resize(dore::Size<dore::Pixels> size);
  void begin_edge_resize(dore::WindowEdge edge);
  // Moves the window with the held left button, once per press: not when the press itself
  // started the move (on a caption area) or the button is up.
  void begin_window_move();
  void update_ime_position(dore::Bounds<dore::Pixels> caret);
  void set_cursor(xcb_cursor_t cursor);
  void draw(const dore::Scene& scene);
  // Whether the GPU is still carrying out the last present.
  bool is_present_pending() const { return renderer_ && renderer_->is_present_pending(); }
  std::shared_ptr<dore::PlatformAtlas> sprite_atlas();
  vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> create_surface_texture(dore::Size<std::int32_t> size);
  bool is_subpixel_rendering_supported() const;
  bool is_background_opaque() const { return !transparent_; }
  dore::WindowDecorationsKind decorations_kind() const {
    return client_decorations_ ? dore::WindowDecorationsKind::Client : dore::WindowDecorationsKind::Server;
  }
  // Destroys the X window now (the close callback then runs once).
  void destroy();

  // The _NET_WM_MOVERESIZE direction that moves the window.
  static constexpr std::uint32_t kMoveResizeMove = 8;

  struct Callbacks {
    dore::UniqueFunction<void(dore::RequestFrameOptions)> request_frame;
    dore::UniqueFunction<dore::InputOutcome(dore::WindowInput)> input;
    dore::UniqueFunction<void(bool)> active_status_change;
    dore::UniqueFunction<void(bool)> hover_status_change;
    dore::UniqueFunction<void(dore::Size<dore::Pixels>, float)> resize;
    dore::UniqueFunction<void()> moved;
    dore::UniqueFunction<bool()> should_close;
    dore::UniqueFunction<std::optional<dore::TitleBarArea>()> hit_test_window_control;
    dore::UniqueFunction<void()> close;
    dore::UniqueFunction<void()> appearance_changed;
    dore::WindowContextRunner window_context;
  };
  Callbacks callbacks;
  std::unique_ptr<dore::PlatformInputHandler> input_handler;

 private:
  WindowState(std::shared_ptr<PlatformCore> core, dore::WindowId id);
  vara::Result<void> create_window(const dore::WindowOptions& options);
  void show();

  // Delivers input, after the held pointer input; the outcome's propagate flag is true when
  // nothing consumed it.
  dore::InputOutcome deliver(dore::WindowInput input);
  // Pointer motion and wheel steps wait for the next frame (or the next other input), merged.
  void hold_pointer_input(dore::WindowInput input);
  void deliver_held_pointer_input();
  void on_configure(const xcb_configure_notify_event_t* event);
  void on_client_message(const xcb_client_message_event_t* event);
  void on_property(const xcb_property_notify_event_t* event);
  void on_focus(bool focused);
  void on_destroyed();
  void on_pointer_button(const xcb_input_button_press_event_t* event, bool press);
  void on_pointer_motion(const xcb_input_motion_event_t* event);
  void on_close_request();
  // Runs f(handler, window, app) with the input handler taken out of its slot; false without a
  // handler or when the framework's window is gone.
  bool with_input_handler(dore::UniqueFunction<void(dore::PlatformInputHandler&, dore::Window&, dore::App&)> f);
  void insert_text(std::string_view text);
  // Moves the candidate window to where the composition starts.
  void place_ime_at_composition();

  // DropHost
  const XConnection& connection() const override;
  xcb_window_t drop_window() const override { return window_; }
  std::optional<std::vector<std::uint8_t>> read_drag_data(xcb_atom_t target, xcb_timestamp_t time) override;
  dore::Point<dore::Pixels> from_root(std::int16_t x, std::int16_t y) const override;
  void deliver_drop(dore::FileDropEvent event) override { deliver(std::move(event)); }
  // ImeListener
  void ime_commit(std::string_view text) override;
  void ime_preedit(std::string_view text, std::optional<std::size_t> caret_utf16) override;
  void ime_end_composition() override;
  void ime_forward_key(const xcb_key_press_event_t* event) override;
  void update_ime_enabled();
  void track_display();

  // EWMH state changes, or their stand-ins without a window manager.
  void send_wm_state(bool add, xcb_atom_t first, xcb_atom_t second = XCB_ATOM_NONE);
  void set_maximized(bool maximized);
  void set_fullscreen(bool fullscreen);
  void configure(const dore::Bounds<dore::PhysicalPixels>& rect);
  void start_move_resize(std::uint32_t direction);
  dore::Bounds<dore::PhysicalPixels> physical_bounds() const;
  std::shared_ptr<X11Display> current_display() const;

  std::weak_ptr<PlatformCore> core_;
  dore::WindowId framework_id_;
  xcb_window_t window_ = XCB_NONE;
  xcb_colormap_t colormap_ = XCB_NONE;
  std::uint32_t visual_ = 0;
  bool transparent_ = false;
  bool client_decorations_ = false;
  std::optional<dore::Size<dore::Pixels>> min_size_;

  float scale_factor_ = 1.0f;
  dore::Point<dore::Pixels> origin_;
  dore::Size<dore::Pixels> size_;
  dore::Bounds<dore::Pixels> windowed_bounds_;
  bool reparented_ = false;
  std::shared_ptr<X11Display> display_;
  dore::WindowAppearance appearance_ = dore::WindowAppearance::Light;

  bool mapped_ = false;
  bool shown_ = false;  // asked to show at least once
  bool pending_maximize_ = false;
  bool pending_fullscreen_ = false;
  bool maximized_ = false;
  // The window's rectangle before it went fullscreen (or, without a window manager, maximized),
  // given back exactly when it leaves that state.
  std::optional<dore::Bounds<dore::PhysicalPixels>> fullscreen_;
  std::optional<dore::Bounds<dore::PhysicalPixels>> unmaximized_;
  dore::Bounds<dore::Pixels> fullscreen_restore_bounds_;
  bool destroyed_ = false;
  bool destroy_requested_ = false;

  bool active_ = false;
  bool hovered_ = false;
  std::optional<dore::Modifiers> last_modifiers_;
  std::optional<bool> last_caps_lock_;
  std::unordered_set<xcb_keycode_t> pressed_keys_;
  bool ime_enabled_ = true;
  std::optional<dore::Bounds<dore::Pixels>> ime_caret_;

  ClickCounter clicks_;
  std::optional<dore::TitleBarArea> pressed_title_bar_area_;
  WindowMoveGate move_gate_;
  // Last values of the XInput2 scroll valuators, by device and valuator number.
  struct ScrollValuator {
    std::uint16_t device;
    std::uint16_t number;
    bool vertical;
    double increment;
    std::optional<double> last;
  };
  std::vector<ScrollValuator> scroll_valuators_;
  std::uint16_t scroll_device_ = 0;
  void load_scroll_valuators(std::uint16_t device);

  std::optional<dore::Point<dore::Pixels>> last_motion_;
  PendingPointerInput held_pointer_input_;
  bool idle_frame_ = false;
  std::unique_ptr<WindowRenderer> renderer_;
  bool logged_no_renderer_ = false;
  bool preedit_shown_ = false;
  XdndTarget drop_target_;
};

class LinuxWindow final : public dore::PlatformWindow {
 public:
  explicit LinuxWindow(std::shared_ptr<WindowState> state) : state_(std::move(state)) {}
  // Destroys the X window on the main thread once the framework lets the window go.
  ~LinuxWindow() override;

  const std::shared_ptr<WindowState>& state() const { return state_; }

  float scale_factor() const override { return state_->scale_factor(); }
  dore::Size<dore::Pixels> content_size() const override { return state_->content_size(); }
  std::optional<dore::DisplayId> display() const override { return state_->display(); }
  dore::WindowAppearance appearance() const override { return state_->appearance(); }
  dore::Modifiers modifiers() const override { return state_->modifiers(); }
  bool caps_lock() const override { return state_->caps_lock(); }
  bool is_active() const override { return state_->is_active(); }
  bool is_hovered() const override { return state_->is_hovered(); }
  void activate() override { state_->activate(); }
  std::uint32_t frame_pacing() const override { return 0; }
  // Frames come with the vsync thread's ticks; the present's completion paces them too.
  bool draws_on_frame_request() const override { return true; }
  bool is_present_pending() const override { return state_->is_present_pending(); }
  void draw(const dore::Scene& scene) override { state_->draw(scene); }
  std::shared_ptr<dore::PlatformAtlas> sprite_atlas() override { return state_->sprite_atlas(); }
  vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> create_surface_texture(
      dore::Size<std::int32_t> size) override {
    return state_->create_surface_texture(size);
  }
  bool is_background_opaque() const override { return state_->is_background_opaque(); }
  bool is_subpixel_rendering_supported() const override { return state_->is_subpixel_rendering_supported(); }
  void complete_frame() override {}
  void idle_frame() override { state_->note_idle_frame(); }

  void on_close(dore::UniqueFunction<void()> callback) override { state_->callbacks.close = std::move(callback); }
  void on_request_frame(dore::UniqueFunction<void(dore::RequestFrameOptions)> callback) override {
    state_->callbacks.request_frame = std::move(callback);
  }
  void on_resize(dore::UniqueFunction<void(dore::Size<dore::Pixels>, float)> callback) override {
    state_->callbacks.resize = std::move(callback);
  }
  void on_moved(dore::UniqueFunction<void()> callback) override { state_->callbacks.moved = std::move(callback); }
  void on_appearance_changed(dore::UniqueFunction<void()> callback) override {
    state_->callbacks.appearance_changed = std::move(callback);
  }
  void on_active_status_change(dore::UniqueFunction<void(bool)> callback) override {
    state_->callbacks.active_status_change = std::move(callback);
  }
  void on_hover_status_change(dore::UniqueFunction<void(bool)> callback) override {
    state_->callbacks.hover_status_change = std::move(callback);
  }
  void on_input(dore::UniqueFunction<dore::InputOutcome(dore::WindowInput)> callback) override {
    state_->callbacks.input = std::move(callback);
  }
  void on_hit_test_window_control(dore::UniqueFunction<std::optional<dore::TitleBarArea>()> callback) override {
    state_->callbacks.hit_test_window_control = std::move(callback);
  }
  void on_window_context(dore::WindowContextRunner runner) override {
    state_->callbacks.window_context = std::move(runner);
  }
  void on_should_close(dore::UniqueFunction<bool()> callback) override {
    state_->callbacks.should_close = std::move(callback);
  }
  std::unique_ptr<dore::PlatformInputHandler> take_input_handler() override { return std::move(state_->input_handler); }
  void set_input_handler(std::unique_ptr<dore::PlatformInputHandler> handler) override {
    state_->input_handler = std::move(handler);
  }
  dore::WindowDecorationsKind decorations_kind() const override { return state_->decorations_kind(); }
  void begin_edge_resize(dore::WindowEdge edge) override { state_->begin_edge_resize(edge); }
  void begin_window_move() override { state_->begin_window_move(); }

  dore::Bounds<dore::Pixels> bounds() const override { return state_->bounds(); }
  dore::WindowBounds window_bounds() const override { return state_->window_bounds(); }
  bool is_maximized() const override { return state_->is_maximized(); }
  bool is_fullscreen() const override { return state_->is_fullscreen(); }
  dore::Point<dore::Pixels> mouse_position() const override { return state_->mouse_position(); }
  void set_title(std::string_view title) override { state_->set_title(title); }
  void minimize() override { state_->minimize(); }
  void zoom() override { state_->zoom(); }
  void toggle_fullscreen() override { state_->toggle_fullscreen(); }
  void resize(dore::Size<dore::Pixels> size) override { state_->resize(size); }
  void update_ime_position(dore::Bounds<dore::Pixels> caret) override { state_->update_ime_position(caret); }

 private:
  std::shared_ptr<WindowState> state_;
};

}  // namespace dore_linux
