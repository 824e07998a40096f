/*
 * Puts one interface over the three kinds of scroll state a bar can drive. Each query and
 * set_offset visits the variant and forwards to the kind it holds, going through the base handle
 * for a uniform list. The drag calls concern only a list state; for the two handle kinds they do
 * nothing.
 */
#include "headless/components/scrollbar/scrollbar_handle.h"

#include <algorithm>

namespace headless::scrollbar {
namespace {

// Merges one lambda per alternative into a single visitor. An alternative added to the variant
// without a lambda of its own fails to compile unless it converts to one already handled.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

dore::Size<dore::Pixels> ScrollbarHandle::max_offset() const {
  return std::visit(Overloaded{[](const dore::ScrollHandle& h) { return h.max_offset(); },
                               [](const uniform_list::UniformListScrollHandle& h) { return h.base().max_offset(); },
                               // The list's range is already its content less its viewport.
                               [](const dore::ListState& list) { return list.scroll_range(); }},
                    value_);
}

dore::Bounds<dore::Pixels> ScrollbarHandle::bounds() const {
  return std::visit(Overloaded{[](const dore::ScrollHandle& h) { return h.bounds(); },
                               [](const uniform_list::UniformListScrollHandle& h) { return h.base().bounds(); },
                               [](const dore::ListState& list) { return list.viewport(); }},
                    value_);
}

// For the two handle kinds this can lie outside the range between a set_offset and the next
// prepaint, so callers must not assume it is clamped.
dore::Point<dore::Pixels> ScrollbarHandle::offset() const {
  return std::visit(Overloaded{[](const dore::ScrollHandle& h) { return h.offset(); },
                               [](const uniform_list::UniformListScrollHandle& h) { return h.base().offset(); },
                               [](const dore::ListState& list) { return list.content_offset(); }},
                    value_);
}

// The method is const, so the visitor sees const alternatives; the lambdas call the setters on
// copies they may modify.
void ScrollbarHandle::set_offset(dore::Point<dore::Pixels> offset) const {
  // Copies share the state they stand for.
  std::visit(Overloaded{[&](dore::ScrollHandle h) { h.set_offset(offset); },
                        [&](const uniform_list::UniformListScrollHandle& h) {
                          dore::ScrollHandle base = h.base();
                          base.set_offset(offset);
                        },
                        [&](dore::ListState list) { list.scroll_to_pixel(offset); }},
             value_);
}

// Pair it with drag_ended, which lifts the freeze through another copy of the same list state.
void ScrollbarHandle::drag_started() const {
  if (const auto* list = std::get_if<dore::ListState>(&value_)) dore::ListState(*list).freeze_height();
}

void ScrollbarHandle::drag_ended() const {
  if (const auto* list = std::get_if<dore::ListState>(&value_)) dore::ListState(*list).unfreeze_height();
}

}  // namespace headless::scrollbar
