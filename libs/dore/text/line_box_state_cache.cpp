#include "dore/text/line_box_state_cache.h"

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

std::shared_ptr<const LineBoxState> LineBoxStateCache::compute_line_box_state(const LineCacheKeyRef& key) {
  {
    std::shared_lock read(current_lock_);
    auto found = current_.states.find(key);
    if (found != current_.states.end()) return found->second;
  }
  std::optional<Map::node_type> carried;
  {
    std::lock_guard previous(previous_lock_);
    auto found = previous_.states.find(key);
    if (found != previous_.states.end()) carried = previous_.states.extract(found);
  }
  if (carried) {
    std::unique_lock write(current_lock_);
    auto state = carried->mapped();
    current_.keys.push_back(carried->key());
    current_.states.insert_or_assign(carried->key(), state);
    return state;
  }
  XLOG_DEBUG("dore::line::line_box_state_cache", "compute line box state, line_cacke_key={}", key);
  auto owned = std::make_shared<const LineCacheKey>(LineCacheKey::from_ref(key));
  auto state = std::make_shared<const LineBoxState>(build_line_box_state(*platform_, owned->as_ref()));
  std::unique_lock write(current_lock_);
  current_.keys.push_back(owned);
  current_.states.insert_or_assign(owned, state);
  return state;
}

std::size_t LineBoxStateCache::key_count() const {
  std::shared_lock read(current_lock_);
  return current_.keys.size();
}

void LineBoxStateCache::reuse_line_box_states(std::size_t start, std::size_t end) {
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  if (start > end || end > previous_.keys.size()) {
    VARA_PANIC("range end index {} out of range for slice of length {}", end, previous_.keys.size());
  }
  for (std::size_t i = start; i < end; ++i) {
    const auto& key = previous_.keys[i];
    auto found = previous_.states.find(key);
    if (found == previous_.states.end()) continue;
    auto node = previous_.states.extract(found);
    current_.keys.push_back(node.key());
    current_.states.insert_or_assign(node.key(), node.mapped());
  }
}

void LineBoxStateCache::truncate_line_box_states(std::size_t count) {
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  if (count > current_.keys.size()) {
    VARA_PANIC("cannot truncate {} line keys to {}", current_.keys.size(), count);
  }
  for (std::size_t i = count; i < current_.keys.size(); ++i) {
    auto found = current_.states.find(current_.keys[i]);
    if (found == current_.states.end()) continue;
    auto node = current_.states.extract(found);
    previous_.states.insert_or_assign(node.key(), node.mapped());
  }
  current_.keys.resize(count);
}

void LineBoxStateCache::finish_frame() {
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  std::swap(previous_, current_);
  current_.keys.clear();
  // Clearing costs the bucket count, which keeps the size of the largest frame: after one frame
  // that laid out a long text, every later frame would pay for it.
  if (current_.states.bucket_count() > 2 * previous_.states.size() + 64) {
    current_.states = Map();
  } else {
    current_.states.clear();
  }
}

}  // namespace dore
