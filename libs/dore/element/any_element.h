// AnyElement: the type-erased handle to an element's Drawable (drawable.h) in the current
// element arena, and its operation table ElementObject.
//
// Every operation first checks the arena generation: an AnyElement kept past the arena's clear
// stops the program with a stack trace instead of reading freed memory. Dropping an AnyElement
// releases only its validity reference; the arena's clear drops the Drawable. Main thread only.
#pragma once

#include <cstddef>
#include <optional>

#include "dore/arena/arena_box.h"
#include "dore/entity/type_id.h"
#include "dore/focus/focus_handle.h"
#include "dore/geometry/geometry.h"
#include "dore/layout/layout_engine.h"

namespace dore {

class App;
class Window;

// The common base every Drawable derives from, so that one box type holds them all.
class DrawableBase {};

// The wrapped element as a pointer and its type identity.
struct InnerElement {
  void* element = nullptr;
  TypeId type;
};

// One table per Drawable type; the order of the entries is fixed.
struct ElementObject {
  void (*drop)(DrawableBase*);
  std::size_t size;
  std::size_t alignment;
  InnerElement (*inner_element)(DrawableBase*);
  InnerElement (*inner_element_again)(DrawableBase*);
  LayoutNodeId (*request_layout)(DrawableBase*, Window&, App&);
  void (*prepaint)(DrawableBase*, Window&, App&);
  void (*paint)(DrawableBase*, Window&, App&);
  Size<Pixels> (*measure)(DrawableBase*, Size<LayoutSpace>, Window&, App&);
};

class AnyElement {
 public:
  AnyElement(ArenaBox<DrawableBase> drawable, const ElementObject* table)
      : drawable_(std::move(drawable)), table_(table) {
    (void)drawable_.get_mut();
  }
  AnyElement(AnyElement&&) noexcept = default;
  AnyElement& operator=(AnyElement&&) noexcept = default;

  LayoutNodeId request_layout(Window& window, App& app);
  // Returns a handle to the frame's focus when this prepaint is what set it.
  std::optional<FocusHandle> prepaint(Window& window, App& app);
  void paint(Window& window, App& app);
  // Lays the element out as a root against `available` (requesting its layout first if needed).
  Size<Pixels> measure(Size<LayoutSpace> available, Window& window, App& app);
  // measure, then prepaint with `origin` as the element offset: roots, overlays and tooltips.
  std::optional<FocusHandle> prepaint_at_origin(Point<Pixels> origin, Size<LayoutSpace> available, Window& window,
                                                App& app);

  // The wrapped element when it is an E.
  template <typename E>
  E* downcast() {
    InnerElement inner = table_->inner_element(&drawable_.get_mut());
    if (inner.type != type_id_of<E>()) return nullptr;
    return static_cast<E*>(inner.element);
  }

 private:
  ArenaBox<DrawableBase> drawable_;
  const ElementObject* table_;
};

}  // namespace dore
