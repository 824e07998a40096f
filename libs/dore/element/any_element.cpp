/*
 * Forwards each phase of a type-erased element to its operation table, fetching the drawable from
 * its arena box anew for every call. Prepaint also compares the next frame's focus before and
 * after, to tell whether this subtree set it.
 */
#include "dore/element/any_element.h"

#include "dore/app/app.h"
#include "dore/window/window.h"

namespace dore {

LayoutNodeId AnyElement::request_layout(Window& window, App& app) {
  return table_->request_layout(&drawable_.get_mut(), window, app);
}

std::optional<FocusHandle> AnyElement::prepaint(Window& window, App& app) {
  DrawableBase* drawable = &drawable_.get_mut();
  // Has to be read before the phase runs. A focus set earlier in the frame belongs to another
  // element and yields nullopt here.
  bool had_focus = window.next_frame().focus.has_value();
  table_->prepaint(drawable, window, app);
  if (had_focus) return std::nullopt;
  std::optional<FocusId> focus = window.next_frame().focus;
  if (!focus) return std::nullopt;
  return FocusHandle::for_id(*focus, app.focus_map());
}

void AnyElement::paint(Window& window, App& app) { table_->paint(&drawable_.get_mut(), window, app); }

Size<Pixels> AnyElement::measure(Size<LayoutSpace> available, Window& window, App& app) {
  return table_->measure(&drawable_.get_mut(), available, window, app);
}

std::optional<FocusHandle> AnyElement::prepaint_at_origin(Point<Pixels> origin, Size<LayoutSpace> available,
                                                          Window& window, App& app) {
  // Prepaint needs a finished layout, so measuring comes first; the offset applies to prepaint
  // alone.
  measure(available, window, app);
  return window.with_element_offset(origin, [&] { return prepaint(window, app); });
}

}  // namespace dore
