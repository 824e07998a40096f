// Hitboxes: the per-frame records of the elements that react to the pointer, and the hit test
// that orders them under a point, top-most first.
//
// An element registers its hitbox at prepaint (Window::insert_hitbox); the window hit-tests the
// frame at the pointer and keeps the result, which every hover and scroll query asks. What a
// hitbox hides below it is its HitboxBlocking. The hit test is a pure function of the frame's
// hitboxes and the point; it keeps no state. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dore/geometry/content_mask.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/style/style_types.h"

namespace dore {

class Window;

struct HitboxId {
  std::uint64_t value = 0;

  // Held by the pointer capture, or among the hovered ids of the window's last hit test.
  bool is_hovered(const Window& window) const;
  // Among the ids of the last hit test that receive horizontal or vertical scrolling.
  bool should_handle_scroll_x(const Window& window) const;
  bool should_handle_scroll_y(const Window& window) const;
  // Whether a wheel step of `delta` is this id's: asked on its horizontal axis when it moves
  // horizontally, else on its vertical one, and on both for a step that moves neither.
  bool should_handle_scroll(Point<Pixels> delta, const Window& window) const;
  friend constexpr bool operator==(HitboxId, HitboxId) = default;
};

enum class HitboxBlocking : std::uint8_t {
  PassThrough = 0,
  BlockAll = 1,      // nothing below is hit
  BlockHover = 2,    // below is hit but not hovered
  BlockScroll = 3,   // below receives no scrolling
  BlockScrollX = 4,  // below receives no horizontal scrolling
  BlockScrollY = 5,  // below receives no vertical scrolling
};

struct Hitbox {
  HitboxId id;
  Bounds<Pixels> bounds;
  // The window's transformation when the hitbox was inserted, translation in logical pixels.
  PaintTransform transform;
  ContentMask<Pixels> content_mask;
  HitboxBlocking blocking = HitboxBlocking::PassThrough;

  bool is_hovered(const Window& window) const { return id.is_hovered(window); }
};

struct HitTestResult {
  std::vector<HitboxId> ids;  // top-most first
  std::size_t hover_count = 0;
  std::size_t scroll_x_count = 0;
  std::size_t scroll_y_count = 0;

  bool hovers(HitboxId id) const { return contains(id, hover_count); }
  bool scrolls_x(HitboxId id) const { return contains(id, scroll_x_count); }
  bool scrolls_y(HitboxId id) const { return contains(id, scroll_y_count); }
  friend bool operator==(const HitTestResult&, const HitTestResult&) = default;

 private:
  bool contains(HitboxId id, std::size_t count) const {
    for (std::size_t i = 0; i < count && i < ids.size(); ++i) {
      if (ids[i] == id) return true;
    }
    return false;
  }
};

// The hitboxes under `point`, from the last inserted to the first, cut by their blocking.
HitTestResult hit_test(std::span<const Hitbox> hitboxes, Point<Pixels> point);

// A cursor the frame asks for: over its hitbox, or over the whole window without one.
struct CursorStyleRequest {
  std::optional<HitboxId> hitbox;
  CursorStyle style;
};

// The last request without a hitbox, else the last whose hitbox is hovered, else the arrow.
CursorStyle choose_cursor_style(std::span<const CursorStyleRequest> requests, const HitTestResult& hit_test,
                                std::optional<HitboxId> captured);

// The parts of a window frame that the platform's title-bar hit test answers for.
enum class TitleBarArea : std::uint8_t { Drag = 0, Close = 1, Max = 2, Min = 3 };

struct WindowControlArea {
  TitleBarArea kind;
  Hitbox hitbox;
};

}  // namespace dore
