// TestPlatformWindow: a platform window with no screen, for tests of the element framework's
// window. Tests drive it as the platform's loop would (frame requests, resizes, activation,
// hover, close) and read what the window asked of it (presents, completed frames, the last
// drawn scene, the tiles of its sprite atlas).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dore/scene/scene.h"
#include "dore/test_support/test_atlas.h"
#include "dore/test_support/test_surface_texture.h"
#include "dore/window/platform_window.h"
#include "dore/window/window_options.h"

namespace dore::test {

class TestPlatformWindow final : public PlatformWindow {
 public:
  // An opener for `window_builder` that records the window it opens in `*opened` (owned by the
  // framework's window), with the given logical size and scale factor.
  static PlatformWindowOpener opener(TestPlatformWindow** opened, Size<Pixels> size = {Pixels{800}, Pixels{600}},
                                     float scale_factor = 1.0f);

  TestPlatformWindow(Size<Pixels> size, float scale_factor) : size_(size), scale_factor_(scale_factor) {}

  float scale_factor() const override { return scale_factor_; }
  Size<Pixels> content_size() const override { return size_; }
  std::optional<DisplayId> display() const override { return DisplayId{1}; }
  WindowAppearance appearance() const override { return appearance_; }
  Modifiers modifiers() const override { return {}; }
  bool caps_lock() const override { return false; }
  bool is_active() const override { return active_; }
  bool is_hovered() const override { return hovered_; }
  void activate() override { ++activations_; }
  std::uint32_t frame_pacing() const override { return frame_pacing_; }
  bool draws_on_frame_request() const override { return draws_on_frame_request_; }
  bool is_present_pending() const override { return present_pending_; }
  void draw(const Scene& scene) override;
  std::shared_ptr<PlatformAtlas> sprite_atlas() override { return atlas_; }
  bool is_background_opaque() const override { return background_opaque_; }
  bool is_subpixel_rendering_supported() const override { return subpixel_supported_; }
  void complete_frame() override { ++completed_frames_; }
  void idle_frame() override { ++idle_frames_; }
  vara::Result<std::unique_ptr<PlatformSurfaceTexture>> create_surface_texture(Size<std::int32_t> size) override {
    auto uploads = std::make_shared<SurfaceUploads>();
    uploads->size = size;
    surface_textures_.push_back(uploads);
    return std::make_unique<TestSurfaceTexture>(std::move(uploads));
  }

  void on_close(UniqueFunction<void()> callback) override { on_close_ = std::move(callback); }
  void on_request_frame(UniqueFunction<void(RequestFrameOptions)> callback) override {
    on_request_frame_ = std::move(callback);
  }
  void on_resize(UniqueFunction<void(Size<Pixels>, float)> callback) override { on_resize_ = std::move(callback); }
  void on_moved(UniqueFunction<void()> callback) override { on_moved_ = std::move(callback); }
  void on_appearance_changed(UniqueFunction<void()> callback) override { on_appearance_ = std::move(callback); }
  void on_active_status_change(UniqueFunction<void(bool)> callback) override { on_active_ = std::move(callback); }
  void on_hover_status_change(UniqueFunction<void(bool)> callback) override { on_hover_ = std::move(callback); }
  void on_input(UniqueFunction<InputOutcome(WindowInput)> callback) override { on_input_ = std::move(callback); }
  void on_hit_test_window_control(UniqueFunction<std::optional<TitleBarArea>()> callback) override {
    on_hit_test_window_control_ = std::move(callback);
  }
  std::unique_ptr<PlatformInputHandler> take_input_handler() override { return std::move(input_handler_); }
  void set_input_handler(std::unique_ptr<PlatformInputHandler> handler) override {
    input_handler_ = std::move(handler);
  }
  WindowDecorationsKind decorations_kind() const override { return decorations_; }
  void begin_edge_resize(WindowEdge edge) override { edge_resizes_.push_back(edge); }
  void begin_window_move() override { ++window_moves_; }
  void perform_title_bar_double_click() override { ++title_bar_double_clicks_; }
  void show_character_palette() override { ++character_palettes_; }
  Size<Pixels> window_bounds_size() const override { return window_bounds_size_.value_or(size_); }

  // The window's state and operations act on the recorded state at once.
  Bounds<Pixels> bounds() const override { return {origin_, size_}; }
  WindowBounds window_bounds() const override;
  bool is_maximized() const override { return maximized_ && !fullscreen_; }
  bool is_fullscreen() const override { return fullscreen_; }
  Point<Pixels> mouse_position() const override { return mouse_position_; }
  void set_title(std::string_view title) override { title_ = title; }
  void minimize() override { ++minimizations_; }
  void zoom() override { maximized_ = true; }
  void set_maximized(bool maximized) { maximized_ = maximized; }
  void toggle_fullscreen() override { fullscreen_ = !fullscreen_; }
  void resize(Size<Pixels> size) override { resize(size, scale_factor_); }
  void on_should_close(UniqueFunction<bool()> callback) override { on_should_close_ = std::move(callback); }
  void update_ime_position(Bounds<Pixels> caret) override { ime_positions_.push_back(caret); }
  void on_window_context(WindowContextRunner runner) override { window_context_ = std::move(runner); }

  // What the platform's loop does.
  void request_frame(RequestFrameOptions options = {}) { on_request_frame_(options); }
  void resize(Size<Pixels> size, float scale_factor);
  void set_active(bool active);
  void set_hovered(bool hovered);
  void set_appearance(WindowAppearance appearance);
  void close() { on_close_(); }
  // Runs `f` with the framework's window as the platform reaches it for text input; false when
  // the window or the App is gone.
  bool with_window_context(UniqueFunction<void(Window&, App&)> f) {
    return window_context_ && window_context_(std::move(f));
  }
  // The user's close request: answers whether the window may close.
  bool request_close() { return !on_should_close_ || on_should_close_(); }
  void set_mouse_position(Point<Pixels> position) { mouse_position_ = position; }
  void set_origin(Point<Pixels> origin) { origin_ = origin; }
  const std::string& title() const { return title_; }
  int minimizations() const { return minimizations_; }
  const std::vector<Bounds<Pixels>>& ime_positions() const { return ime_positions_; }
  // Delivers one input event as the platform's window procedure would.
  InputOutcome simulate_input(WindowInput input) { return on_input_(std::move(input)); }
  // The platform's question for a title-bar control under the pointer.
  std::optional<TitleBarArea> hit_test_window_control() { return on_hit_test_window_control_(); }
  void set_frame_pacing(std::uint32_t code) { frame_pacing_ = code; }
  // As a platform that draws its windows only at its frame requests (false: every flush draws).
  void set_draws_on_frame_request(bool on_request) { draws_on_frame_request_ = on_request; }
  // As a present still being carried out by the GPU.
  void set_present_pending(bool pending) { present_pending_ = pending; }
  void set_decorations_kind(WindowDecorationsKind kind) { decorations_ = kind; }
  // Unset: the content size.
  void set_window_bounds_size(std::optional<Size<Pixels>> size) { window_bounds_size_ = size; }
  // The edges the window was asked to start a resize from, in order.
  const std::vector<WindowEdge>& edge_resizes() const { return edge_resizes_; }
  int window_moves() const { return window_moves_; }
  int title_bar_double_clicks() const { return title_bar_double_clicks_; }

  int presents() const { return presents_; }
  int completed_frames() const { return completed_frames_; }
  // Frame requests that found nothing to do.
  int idle_frames() const { return idle_frames_; }
  int activations() const { return activations_; }
  int character_palettes() const { return character_palettes_; }
  TestAtlas& atlas() { return *atlas_; }
  // Every surface texture the window made, in order.
  const std::vector<std::shared_ptr<SurfaceUploads>>& surface_textures() const { return surface_textures_; }
  // The scene of the last drawn frame, as the renderer received it.
  const std::optional<Scene>& last_scene() const { return last_scene_; }
  void set_background_opaque(bool opaque) { background_opaque_ = opaque; }
  void set_subpixel_rendering_supported(bool supported) { subpixel_supported_ = supported; }

 private:
  Size<Pixels> size_;
  float scale_factor_;
  WindowAppearance appearance_ = WindowAppearance::Light;
  bool active_ = true;
  bool hovered_ = false;
  std::uint32_t frame_pacing_ = 0;
  bool draws_on_frame_request_ = false;
  bool present_pending_ = false;
  int presents_ = 0;
  std::shared_ptr<TestAtlas> atlas_ = std::make_shared<TestAtlas>();
  std::optional<Scene> last_scene_;
  std::vector<std::shared_ptr<SurfaceUploads>> surface_textures_;
  bool background_opaque_ = true;
  bool subpixel_supported_ = false;
  int completed_frames_ = 0;
  int idle_frames_ = 0;
  int activations_ = 0;
  int character_palettes_ = 0;
  UniqueFunction<void()> on_close_;
  UniqueFunction<void(RequestFrameOptions)> on_request_frame_;
  UniqueFunction<void(Size<Pixels>, float)> on_resize_;
  UniqueFunction<void()> on_moved_;
  UniqueFunction<void()> on_appearance_;
  UniqueFunction<void(bool)> on_active_;
  UniqueFunction<void(bool)> on_hover_;
  UniqueFunction<InputOutcome(WindowInput)> on_input_;
  UniqueFunction<std::optional<TitleBarArea>()> on_hit_test_window_control_;
  std::unique_ptr<PlatformInputHandler> input_handler_;
  WindowDecorationsKind decorations_ = WindowDecorationsKind::Server;
  std::vector<WindowEdge> edge_resizes_;
  int window_moves_ = 0;
  int title_bar_double_clicks_ = 0;
  std::optional<Size<Pixels>> window_bounds_size_;
  Point<Pixels> origin_;
  Point<Pixels> mouse_position_;
  std::string title_;
  bool maximized_ = false;
  bool fullscreen_ = false;
  int minimizations_ = 0;
  std::vector<Bounds<Pixels>> ime_positions_;
  UniqueFunction<bool()> on_should_close_;
  WindowContextRunner window_context_;
};

}  // namespace dore::test
