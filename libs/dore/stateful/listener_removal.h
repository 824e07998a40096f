// The interactive element id helpers and listener removal that components use on elements built
// on an Interactivity block: a block that starts with a given id, the id with a fallback, and
// operations that take one listener store off an element (a disabled button keeps its look but no
// longer answers). Mouse-move, scroll-wheel and aux-click listeners, the drop filter and the
// drag-over styles have no removal: what is left of them keeps running.
#pragma once

#include <utility>
#include <vector>

#include "dore/interactivity/interactivity.h"

namespace dore {

// A default block whose element id is set, so the element keeps its state from its first frame.
Interactivity interactivity_new_with_id(ElementId id);
// The block's id, or Integer 0 when it has none.
ElementId element_id_or_default(const Interactivity& interactivity);

// Empties the list (its length first, then the entries go), keeping its room.
template <typename T>
void clear_listener_list(std::vector<T>& list) {
  std::vector<T> dropped;
  dropped.reserve(list.size());
  for (T& entry : list) dropped.push_back(std::move(entry));
  list.clear();
}
template <typename K, typename T>
void clear_keyed_listener_list(std::vector<std::pair<K, T>>& list) {
  clear_listener_list(list);
}

// Each takes an element with an `interactivity` block (a Div and what is built on it).
template <typename E>
E clear_click_listeners(E element) {
  clear_listener_list(element.interactivity.click_listeners);
  return element;
}
template <typename E>
E clear_drag_listener(E element) {
  element.interactivity.drag_listener.reset();
  return element;
}
template <typename E>
E clear_drop_listeners(E element) {
  clear_keyed_listener_list(element.interactivity.drop_listeners);
  return element;
}
template <typename E>
E clear_hover_listener(E element) {
  element.interactivity.hover_listener.reset();
  return element;
}
template <typename E>
E clear_mouse_down_listeners(E element) {
  clear_listener_list(element.interactivity.mouse_down_listeners);
  return element;
}
template <typename E>
E clear_mouse_up_listeners(E element) {
  clear_listener_list(element.interactivity.mouse_up_listeners);
  return element;
}
template <typename E>
E clear_modifiers_changed_listeners(E element) {
  clear_listener_list(element.interactivity.modifiers_changed_listeners);
  return element;
}

}  // namespace dore
