/*
 * Two process-wide maps, keyed by window address, hold a focus waiting for reveal and the bounds
 * last passed on for autoscroll. A new entry for a window replaces its old one, and taking one
 * erases it. The keys do not keep windows alive, so forget_focus_reveal must run before an address
 * can belong to another window.
 */
#include "dore/window/focus_reveal.h"

#include <optional>
#include <unordered_map>

#include "dore/window/window.h"

namespace dore {
namespace {

std::unordered_map<const Window*, FocusId>& waiting() {
  static std::unordered_map<const Window*, FocusId> map;
  return map;
}

std::unordered_map<const Window*, Bounds<Pixels>>& passed() {
  static std::unordered_map<const Window*, Bounds<Pixels>> map;
  return map;
}

}  // namespace

void reveal_focus(const Window& window, FocusId focus) { waiting().insert_or_assign(&window, focus); }

bool take_focus_reveal(const Window& window, FocusId focus) {
  auto found = waiting().find(&window);
  if (found == waiting().end() || found->second != focus) return false;
  waiting().erase(found);
  return true;
}

void pass_on_autoscroll(Window& window, Bounds<Pixels> bounds) {
  window.request_autoscroll(bounds);
  passed().insert_or_assign(&window, bounds);
}

void drop_passed_autoscroll(Window& window) {
  auto found = passed().find(&window);
  if (found == passed().end()) return;
  Bounds<Pixels> mine = found->second;
  passed().erase(found);
  // Only a request equal to the passed bounds is dropped; a different one is put back.
  std::optional<Bounds<Pixels>> pending = window.take_autoscroll_request();
  if (pending && !(*pending == mine)) window.request_autoscroll(*pending);
}

void forget_focus_reveal(const Window& window) {
  waiting().erase(&window);
  passed().erase(&window);
}

}  // namespace dore
