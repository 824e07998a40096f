// ScrollbarHandle: what a scrollbar scrolls: a plain ScrollHandle, a uniform list's handle (whose
// base handle it uses) or the framework's list state. Offsets are 0 or negative; the two handle
// kinds store an offset unclamped (their element clamps it at its next prepaint).
#pragma once

#include <variant>

#include "dore/list/list_state.h"
#include "dore/scroll/scroll_handle.h"
#include "headless/components/uniform_list/uniform_list.h"

namespace headless::scrollbar {

class ScrollbarHandle {
 public:
  ScrollbarHandle(dore::ScrollHandle handle) : value_(std::move(handle)) {}                     // NOLINT: implicit
  ScrollbarHandle(uniform_list::UniformListScrollHandle handle) : value_(std::move(handle)) {}  // NOLINT
  ScrollbarHandle(dore::ListState list) : value_(std::move(list)) {}                            // NOLINT

  dore::Size<dore::Pixels> max_offset() const;
  dore::Bounds<dore::Pixels> bounds() const;
  dore::Point<dore::Pixels> offset() const;
  void set_offset(dore::Point<dore::Pixels> offset) const;
  // A list's total height stands still while its thumb is dragged.
  void drag_started() const;
  void drag_ended() const;

 private:
  std::variant<dore::ScrollHandle, uniform_list::UniformListScrollHandle, dore::ListState> value_;
};

}  // namespace headless::scrollbar
