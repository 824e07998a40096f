/*
 * Opens a window over a platform window and carries its state between frames: dirtiness, focus,
 * observers, context stacks and layout requests. refresh() and invalidate_view() draw nothing
 * themselves; they mark the shared invalidator_ dirty for a later draw(). While a frame is built,
 * the stacks supply the context that layout requests and text styles are resolved against, so a
 * value must be pushed before the request that depends on it. Layout requests go to
 * layout_engine_, which is absent while compute_layout() runs.
 */
#include "dore/window/focus_reveal.h"
#include "dore/window/window.h"

#include "dore/style/layout_style.h"
#include "dore/window/element_bounds_sink.h"
#include "dore/window/frame_profile.h"
#include "xlog/log/log.h"

namespace dore {

// Members initialise in declaration order, so platform_window_ must stay declared ahead of the
// members that query it here; the parameter itself is empty after the move.
Window::Window(App& app, WindowId id, WindowOptions options, std::unique_ptr<PlatformWindow> platform_window)
    : handle_{id, TypeId{}},
      app_(app.weak()),
      platform_window_(std::move(platform_window)),
      invalidator_(std::make_shared<WindowInvalidator>()),
      active_(std::make_shared<bool>(platform_window_->is_active())),
      hovered_(std::make_shared<bool>(platform_window_->is_hovered())),
      needs_present_(std::make_shared<bool>(false)),
      next_frame_callbacks_(std::make_shared<std::vector<FrameCallback>>()),
      input_rate_(std::make_shared<InputRate>(InputRate::Clock::now())),
      scale_factor_(platform_window_->scale_factor()),
      viewport_size_(platform_window_->content_size()),
      display_(platform_window_->display()),
      appearance_(platform_window_->appearance()),
      modifiers_(platform_window_->modifiers()),
      caps_lock_(platform_window_->caps_lock()),
      rem_size_(options.rem_size),
      window_decorations_(options.window_decorations),
      rendered_frame_(app.keymap()),
      next_frame_(app.keymap()) {
  text_context_ = std::make_unique<WindowTextContext>(app.text_system());
  glyph_raster_source_ = app.text_system();
  // Room for usual nesting without reallocating; deeper trees still work, the vector just grows.
  element_id_stack_.reserve(32);
  rem_size_stack_.reserve(8);
}

// Both calls take the window itself, so they belong in the destructor's body, where every member
// is still alive.
Window::~Window() {
  set_element_bounds_sink(*this, nullptr);
  forget_focus_reveal(*this);
}

std::unique_ptr<Window> Window::open(App& app, WindowId id, WindowOptions options,
                                     std::unique_ptr<PlatformWindow> platform_window, RootViewBuilder build_root) {
  std::unique_ptr<Window> window(new Window(app, id, std::move(options), std::move(platform_window)));
  window->install_callbacks(app);
  // root_ is still unset while the builder runs, so root() is empty inside it, and the handle
  // passed along carries an empty TypeId.
  AnyView root = app.while_building_window(window->handle_, [&](App& app) { return build_root(*window, app); });
  // The root's type is known only now, and it must be read before root is moved from.
  window->handle_.root_type = root.entity().entity_type();
  window->root_ = std::move(root);
  // Observers the builder registered hear of the appearance before the first frame is drawn.
  window->appearance_changed(app);
  window->draw(app);
  return window;
}

void Window::refresh() {
  // A call made during a draw is dropped, not postponed; invalidate_view() is the one that takes
  // effect in the middle of a frame.
  if (invalidator_->phase() != DrawPhase::None) return;
  refreshing_ = true;
  invalidator_->set_dirty(true);
}

void Window::draw(App& app) {
  drop_passed_autoscroll(*this);
  profiled_frame([&] { draw_frame(app).clear(); });
}

// Answers false, changing nothing, for an entity the last frame did not read, so a notification
// leaves unrelated windows alone.
bool Window::invalidate_view(EntityId entity) {
  if (!rendered_entities_.count(entity)) return false;
  invalidator_->add_dirty_view(entity);
  // Also while drawing: the frame being drawn may already be past the view, and the view must
  // still be shown by the next frame.
  invalidator_->set_dirty(true);
  return true;
}

void Window::blur() {
  focus_.reset();
  refresh();
}

void Window::focus(FocusId id) {
  if (!input_.focus_enabled) return;
  // Focusing the focused id again returns here, which leaves a half-typed key sequence pending.
  if (focus_ == id) return;
  focus_ = id;
  // A held key sequence belongs to the old focus.
  input_.pending_input.reset();
  // Without a living app only the notification is skipped; the focus still changes. The deferred
  // callback captures the handle by value rather than this, because the window may be destroyed
  // before it runs.
  if (std::shared_ptr<App> app = app_.upgrade()) {
    app->defer([handle = handle_](App& app) {
      // Nothing to tell when the window is gone by then.
      (void)app.update_window(handle, [](WindowLike& window, App& app) {
        static_cast<Window&>(window).notify_pending_input_observers(app);
      });
    });
  }
  refresh();
}

void Window::register_focus(FocusId id) {
  next_frame_.dispatch_tree.set_focus_id(id);
  // Set only when the focused element registers itself, so next_frame_.focus stays empty in a
  // frame that did not draw that element.
  if (focus_ == id) next_frame_.focus = id;
}

Subscription Window::on_focus_change(FocusListener listener) {
  return focus_listeners_.insert_active(std::monostate{}, std::move(listener));
}

Subscription Window::on_focus_lost(Observer listener) {
  return focus_lost_listeners_.insert_active(std::monostate{}, std::move(listener));
}

Subscription Window::observe_bounds(Observer observer) {
  return bounds_observers_.insert_active(std::monostate{}, std::move(observer));
}

Subscription Window::observe_activation(Observer observer) {
  return activation_observers_.insert_active(std::monostate{}, std::move(observer));
}

Subscription Window::observe_appearance(Observer observer) {
  return appearance_observers_.insert_active(std::monostate{}, std::move(observer));
}

// The set is keyed, and monostate puts all observers under one key, the same one the observe
// functions insert with.
void Window::notify_observers(SubscriberSet<std::monostate, Observer>& observers, Window& window, App& app) {
  observers.retain(std::monostate{}, [&](Observer& observer) { return observer(window, app); });
}

void Window::appearance_changed(App& app) {
  appearance_ = platform_window_->appearance();
  notify_observers(appearance_observers_, *this, app);
}

// The cached values are renewed first, so observers that ask for scale_factor() or viewport_size()
// get the new ones.
void Window::bounds_changed(App& app) {
  scale_factor_ = platform_window_->scale_factor();
  viewport_size_ = platform_window_->content_size();
  display_ = platform_window_->display();
  refresh();
  notify_observers(bounds_observers_, *this, app);
}

// The result is the whole path: pushing c under a and b gives a, b, c. The same ElementId under
// two parents therefore names two separate element states.
UniqueElementId Window::push_element_id(ElementId id) {
  element_id_stack_.push_back(std::move(id));
  return UniqueElementId(element_id_stack_);
}

void Window::pop_element_id() { element_id_stack_.pop_back(); }

EntityId Window::current_view() const {
  if (rendered_entity_stack_.empty()) vara::panic("called `Option::unwrap()` on a `None` value");
  return rendered_entity_stack_.back();
}

// Inner refinements are applied last and win where both set a property. The style is rebuilt on
// each call.
TextStyle Window::text_style() const {
  TextStyle style;
  for (const TextStyleRefinement& refinement : text_style_stack_) style.refine(refinement);
  return style;
}

LayoutNodeId Window::request_layout(const Style& style, std::span<const LayoutNodeId> children) {
  // Rems are resolved at the time of the request: with rem size 16 and scale factor 2, a width of
  // 2 rem becomes 64 device pixels.
  return request_engine_layout(to_layout_style(style, rem_size(), scale_factor_), children);
}

LayoutNodeId Window::request_layout_single_child(const Style& style, std::optional<LayoutNodeId> child) {
  if (!child) return request_layout(style, {});
  LayoutNodeId only = *child;
  // The span points at a local, so it is valid for this call only.
  return request_layout(style, std::span<const LayoutNodeId>(&only, 1));
}

LayoutNodeId Window::request_measured_layout(const Style& style, LayoutMeasureFunction measure) {
  return request_measured_engine_layout(to_layout_style(style, rem_size(), scale_factor_), std::move(measure));
}

LayoutNodeId Window::request_engine_layout(const flexlayout::Style& style, std::span<const LayoutNodeId> children) {
  // The engine is missing during compute_layout(), so a measure function that requests layout ends
  // here.
  if (!layout_engine_) vara::panic("called `Option::unwrap()` on a `None` value");
  return layout_engine_->request_layout(style, children);
}

LayoutNodeId Window::request_measured_engine_layout(const flexlayout::Style& style, LayoutMeasureFunction measure) {
  if (!layout_engine_) vara::panic("called `Option::unwrap()` on a `None` value");
  return layout_engine_->request_measured_layout(style, std::move(measure));
}

void Window::compute_layout(LayoutNodeId id, Size<LayoutSpace> available, App& app) {
  if (!layout_engine_) vara::panic("called `Option::unwrap()` on a `None` value");
  // Out of the window while it runs, so that measure functions cannot reach it.
  std::unique_ptr<LayoutEngine> engine = std::move(layout_engine_);
  engine->compute_layout(id, available, scale_factor_, *this, app);
  // Until the engine is back, layout_bounds() and further layout requests panic.
  layout_engine_ = std::move(engine);
}

Bounds<Pixels> Window::layout_bounds(LayoutNodeId id) {
  if (!layout_engine_) vara::panic("called `Option::unwrap()` on a `None` value");
  Bounds<Pixels> bounds = layout_engine_->layout_bounds(id, scale_factor_);
  // A node laid out at (20, 100) under an element offset of (0, -30) is reported at (20, 70).
  bounds.origin = bounds.origin + element_offset();
  return bounds;
}

void Window::run_on_next_frame(FrameCallback callback) { next_frame_callbacks_->push_back(std::move(callback)); }

void Window::request_animation_frame() {
  // Read now, because the view stack will have been unwound by the time the callback runs. Calling
  // this outside a view panics.
  EntityId view = current_view();
  XLOG_DEBUG("dore::window::window::animation", "entity_id={}", view.debug());
  run_on_next_frame([view](Window&, App& app) { app.notify(view); });
}

void Window::record_input(InputRate::Clock::time_point now) {
  if (invalidator_->is_dirty()) input_rate_->record_input(now);
}

}  // namespace dore
