// Window: one window of the element framework and its frame cycle.
//
// Each draw asks the root view for an element tree, lays it out (request_layout, compute), lets
// every element prepaint and paint into the next Frame, swaps the frames, reports focus changes
// and records which entities the frame read, so that notifying any of them marks exactly this
// window's views dirty. Elements read their context (element offset, content mask, rem size,
// current view, element-id path) from the window's stacks, which they push and pop around their
// children; element state that must outlive a frame is kept per (UniqueElementId, state type)
// and survives only while some element accesses it every frame. Phase-order and state-access
// violations are fatal. Main thread only, no locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dore/app/app.h"
#include "dore/app/async_app.h"
#include "dore/app/window_like.h"
#include "dore/arena/arena_clear_needed.h"
#include "dore/element/any_view.h"
#include "dore/element/element_id.h"
#include "dore/geometry/content_mask.h"
#include "dore/geometry/paint_transform.h"
#include "dore/hitbox/hitbox.h"
#include "dore/input/events.h"
#include "dore/input/mouse_listener.h"
#include "dore/input/window_input_state.h"
#include "dore/layout/layout_engine.h"
#include "dore/scene/paint.h"
#include "dore/style/style.h"
#include "dore/style/style_paint.h"
#include "dore/subscription/subscriber_set.h"
#include "dore/text/window_text_context.h"
#include "dore/text_style/text_style.h"
#include "dore/window/frame.h"
#include "dore/window/glyph_raster_source.h"
#include "dore/window/input_rate.h"
#include "dore/window/platform_window.h"
#include "dore/window/window_invalidator.h"
#include "dore/window/window_options.h"
#include "vara/panic/panic.h"

namespace dore {

class ImageCache;

// Focus ids from the dispatch root down to the focused element.
using FocusPath = std::vector<FocusId>;

struct WindowFocusEvent {
  FocusPath previous_focus_path;
  FocusPath current_focus_path;
};

class Window final : public WindowLike {
 public:
  using FrameCallback = UniqueFunction<void(Window&, App&)>;
  using Observer = UniqueFunction<bool(Window&, App&)>;
  using FocusListener = UniqueFunction<bool(const WindowFocusEvent&, Window&, App&)>;

  // Opens the window over `platform_window`, builds its root view and draws its first frame.
  static std::unique_ptr<Window> open(App& app, WindowId id, WindowOptions options,
                                      std::unique_ptr<PlatformWindow> platform_window, RootViewBuilder build_root);
  ~Window() override;

  // ---- WindowLike ----
  std::optional<AnyWindowHandle> handle() const override { return handle_; }
  bool is_dirty() const override { return invalidator_->is_dirty(); }
  bool is_drawing() const override { return invalidator_->phase() != DrawPhase::None; }
  // Unless drawing: marks the window dirty and makes every cached view render anew.
  void refresh() override;
  bool is_removed() const override { return removed_; }
  void remove_window() override { removed_ = true; }
  // draw_frame, then the element arena is cleared.
  void draw(App& app) override;
  bool draws_when_flushed() const override { return !platform_window_->draws_on_frame_request(); }
  bool invalidate_view(EntityId entity) override;
  void activate() override { platform_window_->activate(); }
  void show_character_palette() { platform_window_->show_character_palette(); }
  std::optional<FocusId> focused() const override { return focus_; }
  bool focus_path_handles(TypeId action) const override;
  void dispatch_action_to_focus(const Action& action, App& app) override;
  void drop_pending_input(App& app) override;
  void blur() override;

  // ---- The frame cycle ----
  // Draws one frame; the caller clears the element arena with the token once the frame has been
  // handed on.
  ArenaClearNeeded draw_frame(App& app);
  // Hands the rendered frame to the platform window.
  void present();
  Frame& next_frame() { return next_frame_; }
  const Frame& rendered_frame() const { return rendered_frame_; }
  DrawPhase draw_phase() const { return invalidator_->phase(); }
  bool refreshing() const { return refreshing_; }
  void set_refreshing(bool refreshing) { refreshing_ = refreshing; }
  // Entities notified since the last frame, with every view above them; filled at the start of a draw.
  const std::unordered_set<EntityId>& dirty_views() const { return dirty_views_; }
  // Entities the last frame read.
  const std::unordered_set<EntityId>& rendered_entities() const { return rendered_entities_; }

  // ---- Focus ----
  void focus(FocusId id);
  // Records the focus id on the current dispatch node; the window's focus drawn this frame.
  void register_focus(FocusId id);
  Subscription on_focus_change(FocusListener listener);
  Subscription on_focus_lost(Observer listener);
  // The focus the window falls back to at the end of a frame that drew no element holding its
  // focus (the focused element went, or was never drawn), when an element holding this one was.
  void set_fallback_focus(FocusId id) { fallback_focus_ = id; }

  // ---- Hit testing and input (dore/hitbox, dore/input) ----
  // A hitbox of the frame being built, under the current transformation and content mask.
  Hitbox insert_hitbox(Bounds<Pixels> bounds, HitboxBlocking blocking);
  void on_mouse_event(MouseListener listener) { next_frame_.mouse_listeners.push_back(std::move(listener)); }
  // Registered at paint by the element that takes text input; the frame's last one receives
  // typed text and input-method requests until the next frame is drawn.
  void handle_input(std::unique_ptr<PlatformInputHandler> handler) {
    next_frame_.input_handlers.push_back(std::move(handler));
  }
  void set_cursor_style(CursorStyle style, HitboxId hitbox) { next_frame_.cursor_styles.push_back({hitbox, style}); }
  void set_window_cursor_style(CursorStyle style) { next_frame_.cursor_styles.push_back({std::nullopt, style}); }
  void window_control_area(TitleBarArea kind, Hitbox hitbox) {
    next_frame_.window_control_areas.push_back({kind, std::move(hitbox)});
  }
  // An area of the frame being built that notices drawn later (toasts, deferred) keep off; they
  // read those of the whole main tree when they are prepainted.
  void insert_keep_clear_area(Bounds<Pixels> bounds) { next_frame_.keep_clear_areas.push_back(bounds); }
  const std::vector<Bounds<Pixels>>& keep_clear_areas() const { return next_frame_.keep_clear_areas; }
  // The first title-bar area whose hitbox the pointer's hit test holds at all.
  std::optional<TitleBarArea> window_control_hit_test() const;
  // The cursor chosen from the rendered frame's requests.
  CursorStyle cursor_style() const { return cursor_style_; }
  void reset_cursor_style();
  WindowInputState& input_state() { return input_; }
  const WindowInputState& input_state() const { return input_; }
  Point<Pixels> mouse_position() const { return input_.mouse_position; }
  // The hitboxes under the pointer, none while it is outside the window.
  HitTestResult pointer_hit_test(std::span<const Hitbox> hitboxes) const;
  // An element asks that this rectangle be scrolled into view; a later request replaces an
  // earlier one. The enclosing scrolling element takes it, which also clears it.
  void request_autoscroll(Bounds<Pixels> bounds) { autoscroll_request_ = bounds; }
  std::optional<Bounds<Pixels>> take_autoscroll_request() { return std::exchange(autoscroll_request_, std::nullopt); }
  // The tooltip the last drawn frame placed (dore/window/tooltip_overlay).
  const std::optional<PlacedTooltip>& placed_tooltip() const { return placed_tooltip_; }
  void set_placed_tooltip(std::optional<PlacedTooltip> placed) { placed_tooltip_ = placed; }
  // The one entry of every input event: records it, routes it and tells the platform.
  InputOutcome dispatch_event(WindowInput event, App& app);
  // Runs the action's listeners along the path to `node`, capture then bubble.
  void dispatch_action_at(DispatchNodeId node, const Action& action, App& app);
  // The keyboard's pending sequence changed (held, resolved or dropped).
  Subscription observe_pending_input(Observer observer);
  void notify_pending_input_observers(App& app) { notify_observers(pending_input_observers_, *this, app); }
  // Opacity multiplied into everything painted meanwhile.
  template <typename F>
  decltype(auto) with_element_opacity(std::optional<float> opacity, F&& f) {
    if (!opacity) return f();
    float saved = element_opacity_;
    element_opacity_ *= *opacity;
    Pop pop{[this, saved] { element_opacity_ = saved; }};
    return f();
  }
  float element_opacity() const { return element_opacity_; }

  // ---- Element ids and element state ----
  // Pushes the id and returns the whole stack as the element's UniqueElementId.
  UniqueElementId push_element_id(ElementId id);
  // Pushes the id alone, for a phase that already holds the element's UniqueElementId.
  void enter_element_id(ElementId id) { element_id_stack_.push_back(std::move(id)); }
  void pop_element_id();
  const std::vector<ElementId>& element_id_stack() const { return element_id_stack_; }
  template <typename F>
  decltype(auto) with_element_id(std::optional<ElementId> id, F&& f) {
    if (!id) return f(std::optional<UniqueElementId>());
    std::optional<UniqueElementId> unique = push_element_id(std::move(*id));
    Pop pop{[this] { pop_element_id(); }};
    return f(unique);
  }
  // f(std::optional<S>, Window&) -> std::pair<R, S>; returns R.
  template <typename S, typename F>
  auto with_element_state(const UniqueElementId& id, F&& f);
  // f(std::optional<std::optional<S>>, Window&) -> std::pair<R, std::optional<S>>; the outer optional
  // is absent without an id, and with an id a state must come back.
  template <typename S, typename F>
  auto with_optional_element_state(const std::optional<UniqueElementId>& id, F&& f);

  // ---- Stacks ----
  template <typename F>
  decltype(auto) with_element_offset(Point<Pixels> offset, F&& f) {
    element_offset_stack_.push_back(offset);
    Pop pop{[this] { element_offset_stack_.pop_back(); }};
    return f();
  }
  Point<Pixels> element_offset() const {
    return element_offset_stack_.empty() ? Point<Pixels>{} : element_offset_stack_.back();
  }
  // The mask is intersected with the current one before it is pushed.
  template <typename F>
  decltype(auto) with_content_mask(std::optional<ContentMask<Pixels>> mask, F&& f) {
    if (!mask) return f();
    content_mask_stack_.push_back(mask->intersect(content_mask()));
    Pop pop{[this] { content_mask_stack_.pop_back(); }};
    return f();
  }
  ContentMask<Pixels> content_mask() const {
    return content_mask_stack_.empty() ? ContentMask<Pixels>::whole_window(viewport_size_) : content_mask_stack_.back();
  }
  template <typename F>
  decltype(auto) with_transformation(PaintTransform transform, F&& f) {
    transformation_stack_.push_back(transform);
    Pop pop{[this] { transformation_stack_.pop_back(); }};
    return f();
  }
  PaintTransform transformation() const {
    return transformation_stack_.empty() ? PaintTransform{} : transformation_stack_.back();
  }
  template <typename F>
  decltype(auto) with_rem_size(std::optional<Pixels> rem_size, F&& f) {
    if (!rem_size) return f();
    rem_size_stack_.push_back(*rem_size);
    Pop pop{[this] { rem_size_stack_.pop_back(); }};
    return f();
  }
  Pixels rem_size() const { return rem_size_stack_.empty() ? rem_size_ : rem_size_stack_.back(); }
  template <typename F>
  decltype(auto) with_text_style(std::optional<TextStyleRefinement> style, F&& f) {
    if (!style) return f();
    text_style_stack_.push_back(std::move(*style));
    Pop pop{[this] { text_style_stack_.pop_back(); }};
    return f();
  }
  // The default text style refined by every pushed refinement, bottom up.
  TextStyle text_style() const;
  const std::vector<TextStyleRefinement>& text_style_stack() const { return text_style_stack_; }
  void set_rem_size(Pixels rem_size) { rem_size_ = rem_size; }
  // The window's own rem size, whatever an enclosing element pushed.
  Pixels base_rem_size() const { return rem_size_; }
  template <typename F>
  decltype(auto) with_rendered_view(EntityId view, F&& f) {
    rendered_entity_stack_.push_back(view);
    Pop pop{[this] { rendered_entity_stack_.pop_back(); }};
    return f();
  }
  // The view being rendered; fatal outside any view.
  EntityId current_view() const;
  // Img elements below use the innermost cache a container put in force; null pushes nothing.
  template <typename F>
  decltype(auto) with_image_cache(std::shared_ptr<ImageCache> cache, F&& f) {
    if (!cache) return f();
    image_cache_stack_.push_back(std::move(cache));
    Pop pop{[this] { image_cache_stack_.pop_back(); }};
    return f();
  }
  // Null when no container put a cache in force.
  std::shared_ptr<ImageCache> image_cache() const {
    return image_cache_stack_.empty() ? nullptr : image_cache_stack_.back();
  }

  // ---- Layout ----
  // One node of this frame's layout tree for the style, over the children in order.
  LayoutNodeId request_layout(const Style& style, std::span<const LayoutNodeId> children);
  LayoutNodeId request_layout_single_child(const Style& style, std::optional<LayoutNodeId> child);
  LayoutNodeId request_leaf_layout(const Style& style) { return request_layout(style, {}); }
  // A leaf whose content size the measure function gives, in logical pixels.
  LayoutNodeId request_measured_layout(const Style& style, LayoutMeasureFunction measure);
  // The same in the engine's form of a style, already in device pixels.
  LayoutNodeId request_engine_layout(const flexlayout::Style& style, std::span<const LayoutNodeId> children);
  LayoutNodeId request_measured_engine_layout(const flexlayout::Style& style, LayoutMeasureFunction measure);
  void compute_layout(LayoutNodeId id, Size<LayoutSpace> available, App& app);
  // The node's bounds moved by the current element offset.
  Bounds<Pixels> layout_bounds(LayoutNodeId id);

  // ---- Text ----
  // The application's text system and this window's cache of laid-out lines.
  WindowTextContext& text_context() { return *text_context_; }

  // ---- Deferred draws and output reuse ----
  void defer_draw(AnyElement element, Point<Pixels> absolute_offset, std::uint32_t priority);
  PrepaintMark prepaint_index() const;
  PaintMark paint_index() const;
  void reuse_prepaint(PrepaintMark start, PrepaintMark end);
  // Drops what the frame being built recorded in prepaint since `mark`, as when an element lays
  // its children out again. Element states stay where the dropped pass left them.
  void truncate_prepaint(PrepaintMark mark);
  void reuse_paint(PaintMark start, PaintMark end);

  // ---- Paint operations (window_paint.cpp) ----
  // Each turns a description in logical pixels into one scene primitive of the next frame, in
  // device pixels under the scale factor, the content mask, the element opacity and (for quads,
  // shadows, glass and sprites) the transformation in force at the call.
  void paint_quad(const QuadRequest& quad);
  // From the last shadow of the list to the first.
  void paint_shadows(Bounds<Pixels> bounds, Corners<Pixels> corner_radii, std::span<const BoxShadow> shadows,
                     float corner_superellipse);
  void paint_glass(const GlassRequest& glass);
  void paint_path(Path<Pixels> path, const QuadBackground& color);
  void paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color, bool wavy);
  void paint_strikethrough(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color);
  // A glyph as a monochrome (or subpixel) sprite; rasterised into the atlas on the first use of
  // its key. The text system's or the atlas's error comes back and nothing is painted.
  vara::Result<void> paint_glyph(Point<Pixels> origin, std::uint64_t font_id, std::uint32_t glyph_id, Pixels font_size,
                                 Hsla color);
  // A video picture uploaded into `texture`, converted with the BT.709 matrix when `is_hd` and
  // BT.601 otherwise; nothing is painted where the content mask hides it all.
  void paint_surface(Bounds<Pixels> bounds, const PlatformSurfaceTexture& texture, bool is_hd);
  // A colour glyph as a polychrome sprite.
  vara::Result<void> paint_emoji(Point<Pixels> origin, std::uint64_t font_id, std::uint32_t glyph_id, Pixels font_size);
  // An SVG mask tile of twice the device size, drawn at half its pixels centred in `bounds`.
  // `render` rasterises the mask at the size it is given; it yields nothing to draw nothing.
  vara::Result<void> paint_svg(Bounds<Pixels> bounds, SharedString path, PaintTransform transformation, Hsla color,
                               CallbackRef<AtlasBuildResult(Size<std::int32_t>)> render);
  // Everything painted by `f` shares one draw order, so it batches; nothing opens when `bounds`
  // lie outside the content mask.
  template <typename F>
  decltype(auto) paint_layer(Bounds<Pixels> bounds, F&& f);
  // An element box from its style: transformation, glass, background, shadows, border, then
  // `children` with the style's text refinement and `clip_mask`, then the outline.
  template <typename F>
  void paint_style(const Style& style, Bounds<Pixels> bounds, std::optional<ContentMask<Pixels>> clip_mask,
                   F&& children);
  // Where glyph painting gets raster bounds, rendering modes and pixels: the application's text
  // system from the window's opening on.
  void set_glyph_raster_source(std::shared_ptr<GlyphRasterSource> source) { glyph_raster_source_ = std::move(source); }
  // Unset: the text system picks per font.
  void set_text_rendering_mode(std::optional<TextRenderingMode> mode) { text_rendering_mode_ = mode; }
  PaintContext paint_context() const;

  // ---- Scheduling ----
  // Runs at the start of the next request-frame callback, before any drawing.
  void run_on_next_frame(FrameCallback callback);
  // Draws the current view again on the next frame.
  void request_animation_frame();
  // Records one input that left the window dirty.
  void record_input(InputRate::Clock::time_point now = InputRate::Clock::now());

  // ---- Prompts ----
  // The in-window prompt drawn above everything; a new one replaces the old.
  void set_prompt(std::optional<AnyView> prompt) { prompt_ = std::move(prompt); }
  const std::optional<AnyView>& prompt() const { return prompt_; }

  // ---- Queries and observers ----
  const std::optional<AnyView>& root() const { return root_; }
  PlatformWindow& platform_window() { return *platform_window_; }
  float scale_factor() const { return scale_factor_; }
  Size<Pixels> viewport_size() const { return viewport_size_; }
  // The band around the content that a window drawing its own decorations keeps for its shadow
  // and resize border; overlays keep that much further from the window's edges. None by default.
  std::optional<Pixels> client_inset() const { return client_inset_; }
  // The decorations the window was opened with asking for; unset when the options named none.
  std::optional<WindowDecorations> window_decorations() const { return window_decorations_; }
  void set_client_inset(std::optional<Pixels> inset) { client_inset_ = inset; }
  std::optional<DisplayId> display() const { return display_; }
  WindowAppearance appearance() const { return appearance_; }
  Modifiers modifiers() const { return modifiers_; }
  bool caps_lock() const { return caps_lock_; }
  bool is_window_active() const { return *active_; }
  bool is_window_hovered() const { return *hovered_; }
  bool needs_present() const { return *needs_present_; }
  // Each observer stays while it answers true.
  Subscription observe_bounds(Observer observer);
  Subscription observe_activation(Observer observer);
  Subscription observe_appearance(Observer observer);
  void appearance_changed(App& app);

 private:
  // Undoes a push when the scope ends; the lambda is held in place, so a push allocates nothing.
  template <typename F>
  struct Pop {
    explicit Pop(F f) : undo(std::move(f)) {}
    Pop(const Pop&) = delete;
    Pop& operator=(const Pop&) = delete;
    ~Pop() { undo(); }
    F undo;
  };

  Window(App& app, WindowId id, WindowOptions options, std::unique_ptr<PlatformWindow> platform_window);
  void install_callbacks(App& app);
  void install_input_callback(App& app);
  void dispatch_pointer_event(const InputEventRef& event, App& app);
  void bounds_changed(App& app);
  void mark_dirty_views();
  vara::Result<std::optional<AtlasTile>> rasterize_into_atlas(const GlyphRasterKey& key,
                                                              const Bounds<PhysicalPixels>& raster);
  template <typename F>
  void for_each_deferred_draw(bool forbid_new_draws, F&& draw_one);
  void deferred_prepaint_pass(App& app);
  void deferred_paint_pass(App& app);
  FocusPath focus_path(const Frame& frame) const;
  static void notify_observers(SubscriberSet<std::monostate, Observer>& observers, Window& window, App& app);

  AnyWindowHandle handle_;
  WeakApp app_;
  std::unique_ptr<PlatformWindow> platform_window_;
  std::shared_ptr<WindowInvalidator> invalidator_;
  bool refreshing_ = false;
  bool removed_ = false;
  std::unordered_set<EntityId> dirty_views_;
  std::unordered_set<EntityId> rendered_entities_;
  std::optional<FocusId> fallback_focus_;
  std::shared_ptr<bool> active_;
  std::shared_ptr<bool> hovered_;
  std::shared_ptr<bool> needs_present_;
  std::shared_ptr<std::vector<FrameCallback>> next_frame_callbacks_;
  std::shared_ptr<InputRate> input_rate_;

  float scale_factor_ = 1.0f;
  Size<Pixels> viewport_size_;
  std::optional<Pixels> client_inset_;
  std::optional<PlacedTooltip> placed_tooltip_;
  std::optional<DisplayId> display_;
  WindowAppearance appearance_ = WindowAppearance::Light;
  Modifiers modifiers_;
  bool caps_lock_ = false;
  Pixels rem_size_{16.0f};
  std::optional<WindowDecorations> window_decorations_;

  std::unique_ptr<LayoutEngine> layout_engine_ = std::make_unique<LayoutEngine>();
  std::unique_ptr<WindowTextContext> text_context_;
  Frame rendered_frame_;
  Frame next_frame_;
  std::optional<AnyView> root_;
  std::optional<AnyView> prompt_;
  std::optional<FocusId> focus_;
  WindowInputState input_;
  CursorStyle cursor_style_ = CursorStyle::Arrow;
  float element_opacity_ = 1.0f;
  std::optional<Bounds<Pixels>> autoscroll_request_;
  std::shared_ptr<GlyphRasterSource> glyph_raster_source_;
  std::optional<TextRenderingMode> text_rendering_mode_;

  std::vector<ElementId> element_id_stack_;
  std::vector<Point<Pixels>> element_offset_stack_;
  std::vector<ContentMask<Pixels>> content_mask_stack_;
  std::vector<PaintTransform> transformation_stack_;
  std::vector<Pixels> rem_size_stack_;
  std::vector<TextStyleRefinement> text_style_stack_;
  std::vector<EntityId> rendered_entity_stack_;
  std::vector<std::shared_ptr<ImageCache>> image_cache_stack_;

  SubscriberSet<std::monostate, FocusListener> focus_listeners_;
  SubscriberSet<std::monostate, Observer> focus_lost_listeners_;
  SubscriberSet<std::monostate, Observer> bounds_observers_;
  SubscriberSet<std::monostate, Observer> activation_observers_;
  SubscriberSet<std::monostate, Observer> appearance_observers_;
  SubscriberSet<std::monostate, Observer> pending_input_observers_;
};

template <typename F>
decltype(auto) Window::paint_layer(Bounds<Pixels> bounds, F&& f) {
  Bounds<Pixels> clipped = bounds.intersect(content_mask().bounds);
  if (clipped.size.is_empty()) return f();
  next_frame_.scene.push_layer(clipped.scale(scale_factor_));
  Pop pop{[this] { next_frame_.scene.pop_layer(); }};
  return f();
}

template <typename F>
void Window::paint_style(const Style& style, Bounds<Pixels> bounds, std::optional<ContentMask<Pixels>> clip_mask,
                         F&& children) {
  StylePaint plan = plan_style_paint(style, bounds, rem_size(), scale_factor_);
  auto paint = [&] {
    if (plan.glass) paint_glass(*plan.glass);
    if (plan.background) paint_quad(*plan.background);
    paint_shadows(bounds, plan.corner_radii, plan.box_shadow, plan.corner_superellipse);
    if (plan.border) paint_quad(*plan.border);
    std::optional<TextStyleRefinement> text;
    if (!style.text.is_empty()) text = style.text;
    with_text_style(std::move(text), [&] { with_content_mask(clip_mask, children); });
    if (plan.outline) paint_quad(*plan.outline);
  };
  if (!plan.transformation) return paint();
  with_transformation(PaintTransform::compose(transformation(), *plan.transformation), paint);
}

template <typename S, typename F>
auto Window::with_element_state(const UniqueElementId& id, F&& f) {
  ElementStateKey key{id, type_id_of<S>()};
  next_frame_.accessed_element_states.push_back(key);
  std::unique_ptr<ElementStateBox> box;
  if (auto node = next_frame_.element_states.extract(key)) {
    box = std::move(node.mapped());
  } else if (auto old = rendered_frame_.element_states.extract(key)) {
    box = std::move(old.mapped());
  }
  // Results are returned through `.first` rather than a structured binding: clang 14 does not
  // move a structured binding on return, and results may be move-only.
  if (!box) {
    auto produced = f(std::optional<S>(), *this);
    auto fresh = std::make_unique<TypedElementState<S>>();
    fresh->state.emplace(std::move(produced.second));
    next_frame_.element_states.insert_or_assign(std::move(key), std::move(fresh));
    return std::move(produced.first);
  }
  if (box->type() != type_id_of<S>()) {
    vara::panic(
        fmt::format("called `Result::unwrap()` on an `Err` value: invalid element state type for id, requested {:?}",
                    type_name_of<S>()));
  }
  auto& typed = static_cast<TypedElementState<S>&>(*box);
  if (!typed.state) vara::panic("reentrant call to with_element_state for the same state type and element id");
  std::optional<S> taken(std::move(*typed.state));
  typed.state.reset();
  auto produced = f(std::move(taken), *this);
  typed.state.emplace(std::move(produced.second));
  next_frame_.element_states.insert_or_assign(std::move(key), std::move(box));
  return std::move(produced.first);
}

template <typename S, typename F>
auto Window::with_optional_element_state(const std::optional<UniqueElementId>& id, F&& f) {
  if (!id) return std::move(f(std::optional<std::optional<S>>(), *this).first);
  return with_element_state<S>(*id, [&](std::optional<S> state, Window& window) {
    auto produced = f(std::optional<std::optional<S>>(std::move(state)), window);
    if (!produced.second) vara::panic("element_state should be present when element_id is provided");
    return std::pair{std::move(produced.first), std::move(*produced.second)};
  });
}

}  // namespace dore
