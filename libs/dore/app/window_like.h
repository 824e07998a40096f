// What the App needs of a window, and the ids that name windows. The window of the element
// framework implements WindowLike; the App keeps windows under a WindowId, draws the dirty ones
// at the end of a flush (unless their platform draws them at its next frame), tells them of
// entity notifications and removes the ones flagged removed.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "dore/action/action.h"
#include "dore/entity/entity_id.h"
#include "dore/entity/type_id.h"
#include "dore/focus/focus_map.h"

namespace dore {

class App;

struct WindowId {
  std::uint32_t index = 0;
  std::uint32_t version = 0;
  auto operator<=>(const WindowId&) const = default;
};

// A window's id together with the type identity of its root view.
struct AnyWindowHandle {
  WindowId id;
  TypeId root_type;
  bool operator==(const AnyWindowHandle&) const = default;
};

class WindowLike {
 public:
  virtual ~WindowLike() = default;

  // Absent until the window has one; a window without a handle is never drawn by a flush.
  virtual std::optional<AnyWindowHandle> handle() const = 0;
  // The invalidator's dirty flag: the window must be drawn.
  virtual bool is_dirty() const = 0;
  // True while the window draws a frame.
  virtual bool is_drawing() const = 0;
  // Marks the window for drawing, unless it is drawing now.
  virtual void refresh() = 0;
  // Set when the window was closed; the App removes it at its next pending-window flush.
  virtual bool is_removed() const = 0;
  // Marks the window removed: it closes when the current update ends.
  virtual void remove_window() = 0;
  // Draws one frame of the root view; the element arena of the frame is cleared before returning.
  virtual void draw(App& app) = 0;
  // Whether a flush of effects draws the window when it is dirty; false when its platform draws
  // it at its next frame instead.
  virtual bool draws_when_flushed() const { return true; }
  // An entity notified: answers whether the window's last frame rendered it, in which case the
  // window has recorded it among its dirty views and, unless drawing, marked itself dirty.
  virtual bool invalidate_view(EntityId entity) = 0;
  // Brings the window to the front.
  virtual void activate() = 0;
  // The focused element's focus id, if any.
  virtual std::optional<FocusId> focused() const { return std::nullopt; }
  // Drops the focus (its focus handle was released).
  virtual void blur() {}
  // Whether an element on the focused element's dispatch path listens for the action type.
  virtual bool focus_path_handles(TypeId /*action*/) const { return false; }
  // Dispatches the action to the focused element (the root when nothing is focused).
  virtual void dispatch_action_to_focus(const Action& /*action*/, App& /*app*/) {}
  // Drops a held multi-keystroke prefix and tells the pending-input observers.
  virtual void drop_pending_input(App& /*app*/) {}
};

// The slot map that hands out WindowIds, shared behind its own reader-writer lock. Slot 0 is never
// used; a slot's version is odd while occupied and advances when freed.
class WindowIdMap {
 public:
  WindowIdMap();
  WindowId reserve();
  void free(WindowId id);
  bool contains(WindowId id) const;
  void clear();
  std::size_t len() const;

 private:
  struct Slot {
    std::uint32_t version;
    std::uint32_t next_free;
  };
  mutable std::shared_mutex lock_;
  std::vector<Slot> slots_;
  std::uint32_t free_head_ = 0;  // 0: none (slot 0 is never handed out)
  std::size_t live_ = 0;
};

}  // namespace dore
