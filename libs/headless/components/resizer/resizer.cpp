/*
 * Keeps panel sizes in entities that outlive a frame, while the elements around them are rebuilt.
 * Rendering a Resizer moves it into its ResizerRenderer, which registers the panels, stamps them
 * with the frame's generation and builds the container. During prepaint the measured bounds are
 * stored and the sizes fitted to them. A drag on a handle records the panel's id; from then on
 * mouse moves shift that panel's edge, until a mouse-up clears the id. Both fitting and dragging
 * copy the sizes into PanelSizes, run the arithmetic there and write them back.
 */
#include "headless/components/resizer/resizer.h"

#include <algorithm>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/stateful/bounded.h"
#include "dore/stateful/listener_removal.h"
#include "dore/window/window.h"
#include "headless/components/resizer/panel_sizes.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "xlog/log/log.h"

namespace headless::resizer {
namespace {

constexpr const char* kTarget = "headless::components::resizer::resizer::xrenderer";
using dore::Length;
using dore::Pixels;

// The handle's drag carries this; it shows nothing under the pointer.
struct ResizeMarker {};
struct EmptyView {
  dore::Empty render(dore::Window&, dore::Context<EmptyView>&) { return {}; }
};

float extent_of(dore::Bounds<Pixels> bounds, Axis axis) {
  return axis == Axis::Horizontal ? bounds.size.width.value : bounds.size.height.value;
}

// The sizes of the latest frame's panels, in their order, to change and write back.
struct PanelSizes {
  // Parallel to `sizes`: entry i of both belongs to the same panel, which write relies on.
  std::vector<dore::Entity<ResizableRenderer>> panels;
  std::vector<PanelSize> sizes;

  PanelSizes(const ResizerRenderer& resizer, const dore::App& app) : panels(resizer.sorted_panels(app)) {
    for (const auto& panel : panels) {
      const ResizableRenderer& r = app.read(panel);
      // A panel that has not received its props yet counts as having a minimum of 100 and no
      // maximum.
      sizes.push_back({r.size, r.props ? r.props->min_size : 100.0f, r.props ? r.props->max_size : std::nullopt});
    }
  }
  // The pointers lead into `sizes`, so they hold only while this object lives and the vector is
  // not resized.
  std::vector<PanelSize*> pointers() {
    std::vector<PanelSize*> out;
    for (PanelSize& size : sizes) out.push_back(&size);
    return out;
  }
  // Fitting passes `notify` so that changed panels redraw; a drag passes false because it
  // refreshes the whole window afterwards. Unchanged sizes notify nobody, so a settled layout does
  // not keep asking for new frames.
  void write(dore::App& app, bool notify) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
      app.update(panels[i], [&](ResizableRenderer& r, dore::Context<ResizableRenderer>& cx) {
        bool changed = r.size != sizes[i].size;
        r.size = sizes[i].size;
        if (changed && notify) cx.notify();
      });
    }
  }
};

void fit_to_bounds(const dore::WeakEntity<ResizerRenderer>& weak, Axis axis, dore::Bounds<Pixels> bounds,
                   dore::App& app) {
  auto renderer = weak.upgrade();
  if (!renderer) return;
  float extent = extent_of(bounds, axis);
  // Stored even when the extent is 0, since drag_step measures the pointer against these bounds.
  app.update(*renderer, [&](ResizerRenderer& r, dore::Context<ResizerRenderer>&) { r.bounds = bounds; });
  XLOG_DEBUG(kTarget, "size={}", extent);
  if (extent == 0.0f) return;
  PanelSizes sizes(app.read(*renderer), app);
  std::vector<PanelSize*> all = sizes.pointers();
  fit_to_extent(all, extent);
  sizes.write(app, true);
}

// The edge of the panel being resized follows the pointer.
void drag_step(const dore::Entity<ResizerRenderer>& renderer, Axis axis, dore::Point<Pixels> pointer,
               const std::vector<ResizeCallback>& on_resize, dore::Window& window, dore::App& app) {
  const ResizerRenderer& r = app.read(renderer);
  // Without a drag under way, mouse moves end here and no callback runs.
  if (!r.resizing_element_id) return;
  // Measured from the resizer's own origin to match the summed panel sizes: with the resizer at x
  // 50, a pointer at x 350 puts the edge at 300.
  float position =
      axis == Axis::Horizontal ? (pointer.x - r.bounds.origin.x).value : (pointer.y - r.bounds.origin.y).value;
  float extent = extent_of(r.bounds, axis);
  if (std::optional<dore::Entity<ResizableRenderer>> panel = Resizer::find_panel(r, *r.resizing_element_id)) {
    PanelSizes sizes(r, app);
    auto at = std::find(sizes.panels.begin(), sizes.panels.end(), *panel);
    // find_panel also knows panels of earlier frames, while `sizes` holds the latest frame's
    // alone, so a panel removed during the drag is found but not moved.
    if (at != sizes.panels.end()) {
      std::vector<PanelSize*> all = sizes.pointers();
      drag_edge(all, static_cast<std::size_t>(at - sizes.panels.begin()), position, extent);
      sizes.write(app, false);
    }
  }
  // Runs after the write, so callbacks read the new sizes from the renderer.
  for (const ResizeCallback& callback : on_resize) (*callback)(renderer, app);
  window.refresh();
}

// Draws nothing; it takes part in layout and paint only to register the mouse listener that
// carries a drag on and ends it.
class ResizerElement {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  ResizerElement(dore::Entity<ResizerRenderer> renderer, Axis axis, std::vector<ResizeCallback> on_resize,
                 std::vector<ResizeCallback> on_resize_end)
      : renderer_(std::move(renderer)),
        axis_(axis),
        on_resize_(std::move(on_resize)),
        on_resize_end_(std::move(on_resize_end)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App&) {
    return {window.request_layout(dore::Style{}, {}), {}};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState&,
                         dore::Window&, dore::App&) {
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState&, PrepaintState&,
             dore::Window& window, dore::App&) {
    // Listens on the window and not on a hitbox, so the drag goes on when the pointer leaves the
    // thin handle. The captures are copies because the listener runs after paint has returned.
    window.on_mouse_event(
        [renderer = renderer_, axis = axis_, on_resize = on_resize_, on_resize_end = on_resize_end_](
            const dore::InputEventRef& event, dore::ListenerPhase phase, dore::Window& window, dore::App& app) {
          // Handling one phase only keeps an event from being processed twice.
          if (phase != dore::ListenerPhase::Bubble) return;
          if (const auto* moved = event.get<dore::MouseMoveEvent>()) {
            drag_step(renderer, axis, moved->position, on_resize, window, app);
          } else if (event.get<dore::MouseUpEvent>()) {
            // The exchange clears the id and tells whether there was one, so the end callbacks run
            // once per drag and not for an ordinary click elsewhere.
            bool ended = app.update(renderer, [](ResizerRenderer& r, dore::Context<ResizerRenderer>&) {
              return std::exchange(r.resizing_element_id, std::nullopt).has_value();
            });
            if (ended) {
              for (const ResizeCallback& callback : on_resize_end) (*callback)(renderer, app);
            }
          }
        });
  }

 private:
  dore::Entity<ResizerRenderer> renderer_;
  Axis axis_;
  std::vector<ResizeCallback> on_resize_;
  std::vector<ResizeCallback> on_resize_end_;
};

// Kept per handle between frames.
struct ResizableHandleElementState {
  // Shared and not a plain bool, so the listeners of one frame and the render of the next see the
  // same flag.
  std::shared_ptr<bool> pressed = std::make_shared<bool>(false);
};

std::shared_ptr<bool> handle_pressed(const dore::ElementId& handle_id, dore::Window& window) {
  return window.with_element_id(handle_id, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<ResizableHandleElementState>(
        *unique, [](std::optional<ResizableHandleElementState> stored, dore::Window&) {
          ResizableHandleElementState state = stored ? std::move(*stored) : ResizableHandleElementState{};
          // The first half is the caller's result, the second goes back into the window's store
          // for the next frame.
          return std::pair{state.pressed, state};
        });
  });
}

// The handle on a panel's trailing edge: a 1 px line inside a 9 px hit area that starts the drag.
dore::Div resizable_handle(std::size_t index, Axis axis, dore::ElementId panel, StartResize start_resize,
                           const HandleStyle& handle_style, dore::Window& window, dore::App& app) {
  dore::Div line;
  bool horizontal = axis == Axis::Horizontal;
  line.style().size.width = horizontal ? Length::pixels(1) : Length::fraction_of(1.0f);
  line.style().size.height = horizontal ? Length::fraction_of(1.0f) : Length::pixels(1);
  // A style given on the panel wins over the global one. It receives the line with its size
  // already set and may change that too.
  const HandleStyle& style = handle_style ? handle_style : app.global<ResizerComponents>().handle_style;
  line = (*style)(std::move(line), window, app);

  dore::ElementId handle_id = dore::ElementId::named_integer(dore::SharedString::from_static("ResizableHandle"), index);
  std::shared_ptr<bool> pressed = handle_pressed(handle_id, window);
  dore::Div area = dore::div()
                       .element_id(handle_id)
                       .block_mouse(dore::HitboxBlocking::BlockAll)
                       .group(dore::SharedString::from_static("ResizableHandle"));
  dore::StyleRefinement& s = area.style();
  s.position = dore::Position::Absolute;
  s.flex_shrink = 0;
  s.mouse_cursor = horizontal ? dore::CursorStyle::ResizeColumn : dore::CursorStyle::ResizeRow;
  // 9 px across (4 px padding, the line, 4 px padding): left to its content, an absolutely
  // placed box would stretch over the whole panel and block the pointer for everything in it.
  if (horizontal) {
    s.inset.top = Length::pixels(0);
    // Puts the line on the panel's last pixel: in a panel 300 px wide the area spans 295 to 304
    // and the line, after 4 px of padding, 299 to 300.
    s.inset.right = Length::pixels(-4);
    s.size.width = Length::pixels(9);
    s.size.height = Length::fraction_of(1.0f);
    s.padding.left = s.padding.right = dore::RelativeLength::pixels(4);
  } else {
    // The same placement turned by a quarter, with the area reaching 4 px below the panel.
    s.inset.bottom = Length::pixels(-4);
    s.inset.left = Length::pixels(0);
    s.size.width = Length::fraction_of(1.0f);
    s.size.height = Length::pixels(9);
    s.padding.top = s.padding.bottom = dore::RelativeLength::pixels(4);
  }
  area = std::move(area).on_drag(ResizeMarker{}, [panel, start_resize](const ResizeMarker&, dore::Point<Pixels>,
                                                                       dore::Window& window, dore::App& app) {
    window.input_state().propagate_event = 0;
    // Empty when the panel is used outside a resizer; the drag then starts but resizes nothing.
    if (start_resize) (*start_resize)(panel, app);
    return dore::AnyView::from(app.new_entity<EmptyView>(EmptyView{}));
  });
  // Pressed from a mouse-down on the handle to the next mouse-up anywhere; each change redraws.
  area = std::move(area).on_mouse<dore::MouseDownEvent>([pressed](const dore::MouseDownEvent& event,
                                                                  dore::ListenerPhase phase, const dore::Hitbox& hitbox,
                                                                  dore::Window& window, dore::App&) {
    // A press outside the hit area leaves the flag alone.
    if (phase != dore::ListenerPhase::Bubble || !hitbox.bounds.contains(event.position)) return;
    *pressed = true;
    window.refresh();
  });
  area = std::move(area).on_mouse<dore::MouseUpEvent>(
      [pressed](const dore::MouseUpEvent&, dore::ListenerPhase, const dore::Hitbox&, dore::Window& window, dore::App&) {
        // The phase is not checked: the first call clears the flag and a second one returns here,
        // so a release refreshes once.
        if (!*pressed) return;
        *pressed = false;
        window.refresh();
      });
  return std::move(area).child(std::move(line));
}

}  // namespace

ResizerComponents ResizerComponents::unstyled() {
  return {std::make_shared<const std::function<dore::Div(dore::Div, dore::Window&, dore::App&)>>(
      [](dore::Div line, dore::Window&, dore::App&) {
        // Opaque black: lightness 0, alpha 1.
        return std::move(line).bg(dore::Hsla{0, 0, 0, 1});
      })};
}

std::optional<dore::Entity<ResizableRenderer>> Resizer::find_panel(const ResizerRenderer& resizer,
                                                                   const dore::ElementId& id) {
  // Searches every registered panel, including those whose generation is out of date.
  for (const auto& [key, panel] : resizer.panels) {
    if (key == id) return panel;
  }
  return std::nullopt;
}

// The outer optional is empty when no panel has this id, the inner one when the panel exists but
// has no size yet.
std::optional<std::optional<float>> Resizer::panel_size(const ResizerRenderer& resizer, const dore::ElementId& id,
                                                        const dore::App& app) {
  std::optional<dore::Entity<ResizableRenderer>> panel = find_panel(resizer, id);
  if (!panel) return std::nullopt;
  return app.read(*panel).size;
}

std::vector<dore::Entity<ResizableRenderer>> ResizerRenderer::sorted_panels(const dore::App& app) const {
  std::vector<dore::Entity<ResizableRenderer>> out;
  for (const auto& [id, panel] : panels) {
    // Panels left out of the latest frame still carry an older generation and are skipped.
    if (app.read(panel).generation == generation) out.push_back(panel);
  }
  // `panels` is in order of first appearance: if A and C were shown first and B was later put
  // between them, it holds A, C, B, and the index restores A, B, C.
  std::stable_sort(out.begin(), out.end(),
                   [&](const auto& a, const auto& b) { return app.read(a).index < app.read(b).index; });
  return out;
}

dore::AnyElement Resizer::render(dore::Window& window, dore::App& app) {
  if (!renderer) {
    dore::ElementId own = dore::element_id_or_default(container.interactivity);
    // Keyed by the container's element id, so the same entity, with its panels and any running
    // drag, is found again next frame.
    renderer = keyed_renderer<ResizerRenderer>(own, window, [&](const dore::UniqueElementId&) {
                 return app.new_entity<ResizerRenderer>(ResizerRenderer{});
               }).downgrade();
  }
  std::optional<dore::Entity<ResizerRenderer>> strong = renderer->upgrade();
  if (!strong) return dore::into_any_element(dore::Empty{});
  // `strong` has to be taken before this, because the whole Resizer, its `renderer` included, is
  // moved away here.
  app.update(*strong, [&](ResizerRenderer& r, dore::Context<ResizerRenderer>&) { r.props.emplace(std::move(*this)); });
  return dore::AnyView::from(*strong).into_any_element();
}

dore::AnyElement ResizerRenderer::render(dore::Window&, dore::Context<ResizerRenderer>& cx) {
  dore::App& app = cx.app();
  // Props last for one render: they are moved out below, so rendering again without a new Resizer
  // draws nothing.
  if (!props) return dore::into_any_element(dore::Empty{});
  Resizer resizer = std::move(*props);
  props.reset();
  // Raised before the panels are stamped, so those registered below count as current and the rest
  // drop out of sorted_panels.
  ++generation;
  Axis axis = resizer.axis;
  dore::Div container = std::move(resizer.container);
  dore::StyleRefinement& s = container.style();
  s.display = dore::Display::Flex;
  s.flex_direction = axis == Axis::Horizontal ? dore::FlexDirection::Row : dore::FlexDirection::Column;
  s.justify_content = dore::AlignContent::Start;
  s.size.width = s.size.height = Length::fraction_of(1.0f);
  container = refine_with(std::move(container), resizer.style);
  // Set after refine_with: the caller's style may replace the layout values above, but not the
  // position.
  container.style().position = dore::Position::Relative;

  // Weak because the panels' props keep start_resize between frames and this renderer owns the
  // panels; a strong handle in it would form a cycle that is never released.
  dore::WeakEntity<ResizerRenderer> weak = cx.weak_entity();
  container = std::move(container).child(
      dore::Bounded::create().on_prepaint([weak, axis](dore::Bounds<Pixels> bounds, dore::Window&, dore::App& app) {
        fit_to_bounds(weak, axis, bounds, app);
      }));
  auto start_resize = std::make_shared<const std::function<void(const dore::ElementId&, dore::App&)>>(
      [weak](const dore::ElementId& id, dore::App& app) {
        if (auto strong = weak.upgrade()) {
          // Only notes which panel is dragged; the sizes change with the mouse moves that follow.
          app.update(*strong, [&](ResizerRenderer& r, dore::Context<ResizerRenderer>&) { r.resizing_element_id = id; });
        }
      });
  bool some_flexible = false;
  std::size_t count = resizer.resizables.size();
  for (std::size_t i = 0; i < count; ++i) {
    Resizable& panel = resizer.resizables[i];
    // A panel without an id is known by its position, so inserting one in front makes it take over
    // the size stored for the old first panel.
    if (!panel.container.id()) panel.container.interactivity.element_id = dore::ElementId::integer(i);
    dore::ElementId id = *panel.container.id();
    // Reusing the entry is what carries a panel's size from frame to frame.
    std::optional<dore::Entity<ResizableRenderer>> entry = Resizer::find_panel(*this, id);
    if (!entry) {
      entry = app.new_entity<ResizableRenderer>(ResizableRenderer{});
      panels.emplace_back(id, *entry);
    }
    app.update(*entry, [&](ResizableRenderer& r, dore::Context<ResizableRenderer>&) {
      r.index = i;
      r.generation = generation;
    });
    some_flexible = some_flexible || panel.flexible;
    panel.renderer = entry->downgrade();
    panel.start_resize = start_resize;
    panel.axis = axis;
    // Checked after the panel's own flag is counted. With no flexible panel, the last one becomes
    // it, so that something absorbs the remainder rounding leaves.
    if (i + 1 == count && !some_flexible) panel.flexible = true;
    container = std::move(container).child(std::move(panel));
  }
  container = std::move(container).child(
      ResizerElement(*cx.entity(), axis, std::move(resizer.resize_callbacks), std::move(resizer.resize_end_callbacks)));
  return dore::into_any_element(std::move(container));
}

dore::AnyElement Resizable::render(dore::Window& window, dore::App& app) {
  std::optional<dore::Entity<ResizableRenderer>> strong;
  if (renderer) {
    // Inside a resizer the entity was handed over by the parent; a panel on its own finds one by
    // its element id instead.
    strong = renderer->upgrade();
  } else {
    strong = keyed_renderer<ResizableRenderer>(
        dore::element_id_or_default(container.interactivity), window,
        [&](const dore::UniqueElementId&) { return app.new_entity<ResizableRenderer>(ResizableRenderer{}); });
  }
  if (!strong) return dore::into_any_element(dore::Empty{});
  app.update(*strong,
             [&](ResizableRenderer& r, dore::Context<ResizableRenderer>&) { r.props.emplace(std::move(*this)); });
  return dore::AnyView::from(*strong).into_any_element();
}

dore::AnyElement ResizableRenderer::render(dore::Window& window, dore::Context<ResizableRenderer>& cx) {
  if (!props) return dore::into_any_element(dore::Empty{});
  // The default applies only while there is no size, so changing it later does not undo a drag or
  // a fit. With no default either, the size stays unset and the panel shares the free room when
  // the resizer fits its panels.
  if (!size) size = props->default_size;
  float used = size.value_or(0.0f);
  // Read before the container is moved out. It must equal the id the resizer registered, since
  // start_resize reports it and drag_step looks it up.
  dore::ElementId id = dore::element_id_or_default(props->container.interactivity);
  XLOG_DEBUG("headless::components::resizer::resizable::xrenderer", "element_id={} size={}px", id.debug(), used);
  dore::Div panel = std::move(props->container);
  // Only the container and the children are taken; the props stay in place because PanelSizes
  // reads the minimum and maximum from them between renders.
  props->container = dore::div();
  dore::StyleRefinement& s = panel.style();
  s.size.width = s.size.height = Length::fraction_of(1.0f);
  s.position = dore::Position::Relative;
  bool horizontal = props->axis == Axis::Horizontal;
  if (props->flexible) {
    s.flex_grow = 1;
    s.flex_shrink = 1;
    // The stored size is the starting point, from which the panel grows or shrinks to fill what
    // the fixed panels leave.
    s.flex_basis = Length::pixels(used);
    // Its 100% would otherwise be its least size along the axis, pushing it past the resizer.
    if (horizontal) {
      s.min_size.width = Length::pixels(0);
    } else {
      s.min_size.height = Length::pixels(0);
    }
  } else if (horizontal) {
    // Equal minimum and maximum hold the panel at its stored size despite the 100% set above.
    s.min_size.width = s.max_size.width = Length::pixels(used);
  } else {
    s.min_size.height = s.max_size.height = Length::pixels(used);
  }
  panel = std::move(panel).extend_children(std::move(props->children));
  props->children.clear();
  // The handle follows the panel's own children. The last panel gets one too, though drag_edge
  // ignores its edge.
  return dore::into_any_element(std::move(panel).child(
      resizable_handle(index, props->axis, id, props->start_resize, props->handle_style, window, cx.app())));
}

}  // namespace headless::resizer
