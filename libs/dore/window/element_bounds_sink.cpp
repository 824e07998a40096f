#include "dore/window/element_bounds_sink.h"

#include <atomic>
#include <unordered_map>

namespace dore {
namespace {

// Kept beside the windows rather than in them: tests alone set sinks, and the frame loop only
// asks whether any window has one.
std::unordered_map<const Window*, std::shared_ptr<ElementBoundsSink>>& sinks() {
  static std::unordered_map<const Window*, std::shared_ptr<ElementBoundsSink>> map;
  return map;
}
std::atomic<bool> any_sink{false};

}  // namespace

void set_element_bounds_sink(const Window& window, std::shared_ptr<ElementBoundsSink> sink) {
  if (!sink && !any_sink.load(std::memory_order_relaxed)) return;
  if (sink) {
    sinks().insert_or_assign(&window, std::move(sink));
  } else {
    sinks().erase(&window);
  }
  any_sink.store(!sinks().empty(), std::memory_order_relaxed);
}

ElementBoundsSink* element_bounds_sink(const Window& window) {
  if (!any_sink.load(std::memory_order_relaxed)) return nullptr;
  auto found = sinks().find(&window);
  return found == sinks().end() ? nullptr : found->second.get();
}

}  // namespace dore
