// CursorCache: the pointer shapes of the framework's cursor styles, loaded once each from the
// user's cursor theme (falling back to the core cursor font) and kept for the life of the
// connection. Styles without a shape of their own use the arrow; the hidden style is an empty
// cursor. A shape that cannot be loaded is logged once and stays the server's default.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <optional>

#include "dore/style/style_types.h"

struct xcb_cursor_context_t;

namespace dore_linux {

class XConnection;

class CursorCache {
 public:
  explicit CursorCache(const XConnection& x);
  ~CursorCache();
  CursorCache(const CursorCache&) = delete;
  CursorCache& operator=(const CursorCache&) = delete;

  xcb_cursor_t cursor(dore::CursorStyle style);

 private:
  enum Shape : std::size_t {
    Arrow,
    Text,
    Crosshair,
    Hand,
    ResizeWE,
    ResizeNS,
    ResizeNWSE,
    ResizeNESW,
    NotAllowed,
    Hidden,
    kShapes
  };
  static Shape shape_of(dore::CursorStyle style);
  static const std::array<std::array<const char*, 3>, kShapes>& names();
  xcb_cursor_t load(Shape shape);

  const XConnection& x_;
  xcb_cursor_context_t* context_ = nullptr;
  std::array<std::optional<xcb_cursor_t>, kShapes> cursors_{};
};

}  // namespace dore_linux
