/*
 * Turns cursor styles into X cursor ids. cursor() maps a style to a Shape with shape_of(), looks
 * in cursors_, and on the first request for that shape calls load(), which tries the shape's names
 * in the theme context. The cache owns the cursors and frees them when it goes, so the connection
 * must outlive the cache and a caller must not free an id it was given.
 */
#include "dore-linux/window/cursors.h"

#include <xcb/xcb_cursor.h>

#include "dore-linux/x11/connection.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::platform";

}  // namespace

// Theme names first, then the core cursor font's; in the order of the shapes.
const std::array<std::array<const char*, 3>, CursorCache::kShapes>& CursorCache::names() {
  // Rows are indexed by Shape, so a new shape needs its row at the same position as in the enum.
  // Unused places are null and end the search early; a full row such as nwse-resize ends with the
  // array itself.
  static const std::array<std::array<const char*, 3>, kShapes> kNames = {{
      {"default", "left_ptr", nullptr},
      {"text", "xterm", nullptr},
      {"crosshair", nullptr, nullptr},
      {"pointer", "hand2", nullptr},
      {"ew-resize", "sb_h_double_arrow", nullptr},
      {"ns-resize", "sb_v_double_arrow", nullptr},
      {"nwse-resize", "size_fdiag", "top_left_corner"},
      {"nesw-resize", "size_bdiag", "top_right_corner"},
      {"not-allowed", "crossed_circle", "X_cursor"},
      {"hidden", nullptr, nullptr},
  }};
  return kNames;
}

CursorCache::CursorCache(const XConnection& x) : x_(x) {
  if (xcb_cursor_context_new(x.get(), x.screen(), &context_) < 0) {
    XLOG_ERROR(kTarget, "Loading the cursor theme failed");
    // With no context, load() skips the theme for every shape but Hidden and gives XCB_NONE.
    context_ = nullptr;
  }
}

CursorCache::~CursorCache() {
  for (const auto& cursor : cursors_) {
    if (cursor && *cursor != XCB_NONE) xcb_free_cursor(x_.get(), *cursor);
  }
  if (context_) xcb_cursor_context_free(context_);
}

CursorCache::Shape CursorCache::shape_of(dore::CursorStyle style) {
  using S = dore::CursorStyle;
  switch (style) {
    case S::IBeam:
    case S::IBeamCursorForVerticalLayout: return Text;
    case S::Crosshair: return Crosshair;
    case S::PointingHand:
    case S::DragLink: return Hand;
    case S::ResizeLeft:
    case S::ResizeRight:
    case S::ResizeLeftRight:
    case S::ResizeColumn: return ResizeWE;
    case S::ResizeUp:
    case S::ResizeDown:
    case S::ResizeUpDown:
    case S::ResizeRow: return ResizeNS;
    case S::ResizeUpLeftDownRight: return ResizeNWSE;
    case S::ResizeUpRightDownLeft: return ResizeNESW;
    case S::OperationNotAllowed: return NotAllowed;
    case S::None: return Hidden;
    default: return Arrow;
  }
}

xcb_cursor_t CursorCache::cursor(dore::CursorStyle style) {
  Shape shape = shape_of(style);
  // An empty optional means not tried yet. A failed load stores XCB_NONE, so it is neither tried
  // nor logged again.
  if (!cursors_[shape]) cursors_[shape] = load(shape);
  return *cursors_[shape];
}

xcb_cursor_t CursorCache::load(Shape shape) {
  xcb_connection_t* c = x_.get();
  if (shape == Hidden) {
    // A 1x1 cursor whose mask shows nothing.
    xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 1, pixmap, x_.root(), 1, 1);
    xcb_cursor_t cursor = xcb_generate_id(c);
    xcb_create_cursor(c, cursor, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(c, pixmap);
    return cursor;
  }
  if (context_) {
    for (const char* name : names()[shape]) {
      if (!name) break;
      xcb_cursor_t cursor = xcb_cursor_load_cursor(context_, name);
      if (cursor != XCB_CURSOR_NONE) return cursor;
    }
  }
  XLOG_ERROR(kTarget, "Loading the cursor {} failed", names()[shape][0]);
  return XCB_NONE;
}

}  // namespace dore_linux
