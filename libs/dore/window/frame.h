// Frame: what one draw of a window records. A window keeps two: the rendered frame (what input
// is dispatched against and what reusing views copy from) and the next frame (being built).
// At the end of a draw they are swapped and the old one is emptied for reuse, keeping its storage.
//
// Marks are the lengths of the next frame's lists at one moment; a view's output is the range
// between two marks, so that a later frame can replay it without rendering the view again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dore/dispatch/dispatch_tree.h"
#include "dore/element/any_element.h"
#include "dore/element/element_id.h"
#include "dore/entity/type_id.h"
#include "dore/focus/tab_stop_map.h"
#include "dore/geometry/geometry.h"
#include "dore/hitbox/hitbox.h"
#include "dore/input/input_handler.h"
#include "dore/input/mouse_listener.h"
#include "dore/scene/scene.h"
#include "dore/text_style/text_style.h"
#include "dore/tooltip/tooltip.h"

namespace dore {

struct ElementStateKey {
  UniqueElementId id;
  TypeId type;
  bool operator==(const ElementStateKey&) const = default;
};

struct ElementStateKeyHash {
  std::size_t operator()(const ElementStateKey& key) const noexcept {
    return key.id.hash() ^ (key.type.high * 0x9e3779b97f4a7c15ull) ^ key.type.low;
  }
};

// A stored element state: an optional S (none while an access holds it).
class ElementStateBox {
 public:
  virtual ~ElementStateBox() = default;
  virtual TypeId type() const = 0;
};

template <typename S>
class TypedElementState final : public ElementStateBox {
 public:
  TypeId type() const override { return type_id_of<S>(); }
  std::optional<S> state;
};

struct PrepaintMark {
  std::size_t hitboxes = 0;
  std::size_t keep_clear_areas = 0;
  std::size_t tooltip_requests = 0;
  std::size_t deferred_draws = 0;
  std::size_t dispatch_nodes = 0;
  std::size_t accessed_element_states = 0;
  // Keys of the window's line cache: a replay keeps the view's laid-out lines.
  std::size_t line_layouts = 0;
};

struct PaintMark {
  std::size_t scene_paint_operations = 0;
  std::size_t mouse_listeners = 0;
  std::size_t input_handlers = 0;
  std::size_t cursor_styles = 0;
  std::size_t accessed_element_states = 0;
  std::size_t tab_stops = 0;
  std::size_t line_layouts = 0;
};

struct DeferredDraw {
  std::vector<TextStyleRefinement> text_style_stack;
  EntityId current_view;
  std::uint32_t priority = 0;
  DispatchNodeId parent_node = 0;
  std::vector<ElementId> element_id_stack;
  // Absent in a copy replayed from an earlier frame.
  std::optional<AnyElement> element;
  Point<Pixels> absolute_offset;
  PrepaintMark prepaint_start, prepaint_end;
  PaintMark paint_start, paint_end;
  Pixels rem_size;
};

struct Frame {
  explicit Frame(std::shared_ptr<const Keymap> keymap) : dispatch_tree(std::move(keymap)) {}

  std::vector<ElementStateKey> accessed_element_states;
  DispatchTree dispatch_tree;
  std::vector<DeferredDraw> deferred_draws;
  TabStopMap tab_stops;
  std::unordered_map<ElementStateKey, std::unique_ptr<ElementStateBox>, ElementStateKeyHash> element_states;
  // The window's focus, when an element carrying it was drawn into this frame.
  std::optional<FocusId> focus;
  bool window_active = false;
  // Pointer input: hitboxes in insertion order, mouse listeners in paint order, the cursor
  // requests and the title-bar areas.
  std::vector<Hitbox> hitboxes;
  std::vector<MouseListener> mouse_listeners;
  std::vector<CursorStyleRequest> cursor_styles;
  std::vector<WindowControlArea> window_control_areas;
  // Bounds that notices drawn later in the frame keep off (Window::insert_keep_clear_area).
  std::vector<Bounds<Pixels>> keep_clear_areas;
  // Text-input handlers registered at paint; the last one goes to the platform window when the
  // frame is finished. A null entry is a slot a reuse moved out.
  std::vector<std::unique_ptr<PlatformInputHandler>> input_handlers;
  // Active tooltips in registration order; the key counter runs on across frames.
  TooltipRequests tooltip_requests;
  Scene scene;
  // Bounds of named elements; kept when the frame is emptied, so that a name an element no
  // longer paints still answers its last bounds.
  std::unordered_map<std::string, Bounds<Pixels>> element_selectors;

  // Empties everything for the next use, keeping the storage of the lists.
  void clear() {
    accessed_element_states.clear();
    dispatch_tree.clear();
    deferred_draws.clear();
    tab_stops = TabStopMap();
    element_states.clear();
    focus.reset();
    window_active = false;
    hitboxes.clear();
    mouse_listeners.clear();
    cursor_styles.clear();
    window_control_areas.clear();
    keep_clear_areas.clear();
    input_handlers.clear();
    tooltip_requests.requests.clear();
    scene.clear();
  }
};

}  // namespace dore
