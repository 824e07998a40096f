/*
 * Finds or builds the layout of a line and moves it between the two generations as frames go by. A
 * request tries this frame's map, then last frame's, whose entry moves over, and only then builds,
 * reusing the shaping of an unwrapped layout where one is held. A replay moves entries forward in
 * the same way and a truncation moves them back. The `unwrapped` counts hold because single
 * entries come and go through put and take. Where both generation locks are held together,
 * previous_lock_ is taken first; the opposite order in one place could deadlock.
 */
#include "dore/text/line_box_state_cache.h"

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

// Shorter texts cost less to hash than to look a hash up for.
constexpr std::size_t kKeptTextHashMinLen = 4096;

}  // namespace

// A carried entry moves over as a map node, so the hash and the line feed answer found last frame
// stay with it. What is left behind in previous_text_hashes_ goes at the next finish_frame.
LineBoxStateCache::TextHash& LineBoxStateCache::text_entry(const SharedString& text) {
  auto found = text_hashes_.find(text.data());
  if (found != text_hashes_.end()) return found->second;
  if (auto earlier = previous_text_hashes_.find(text.data()); earlier != previous_text_hashes_.end()) {
    return text_hashes_.insert(previous_text_hashes_.extract(earlier)).position->second;
  }
  return text_hashes_.emplace(text.data(), TextHash{text, std::nullopt, std::nullopt}).first->second;
}

std::size_t LineBoxStateCache::text_hash_of(const LineCacheKeyRef& key) {
  const SharedString* shared = key.shared_text;
  // An entry is found by the shared text's address and answers for the whole of it, so the shared
  // text must be exactly the bytes of `key.text`. A text of 4095 bytes is hashed anew on each
  // call, one of 4096 can be kept.
  if (key.text.size() < kKeptTextHashMinLen || !shared || shared->is_static() || shared->data() != key.text.data() ||
      shared->size() != key.text.size()) {
    return hash_line_text(key.text);
  }
  std::lock_guard lock(text_hashes_lock_);
  TextHash& entry = text_entry(*shared);
  if (!entry.hash) entry.hash = hash_line_text(key.text);
  return *entry.hash;
}

void LineBoxStateCache::Generation::put(const std::shared_ptr<const LineCacheKey>& key,
                                        std::shared_ptr<const LineBoxState> state) {
  // Replacing the state under an equal key adds no entry, so only a true insertion is counted.
  if (states.insert_or_assign(key, std::move(state)).second && !key->wrap_width) ++unwrapped;
}

LineBoxStateCache::Map::node_type LineBoxStateCache::Generation::take(Map::iterator found) {
  // The key is read before extract, which invalidates `found`; callers must not pass end().
  if (!found->first->wrap_width) --unwrapped;
  return states.extract(found);
}

bool LineBoxStateCache::has_line_feed(const SharedString& text) {
  if (text.size() < kKeptTextHashMinLen || text.is_static()) {
    line_feed_searches_.fetch_add(1, std::memory_order_relaxed);
    return text.view().find('\n') != std::string_view::npos;
  }
  std::lock_guard lock(text_hashes_lock_);
  TextHash& entry = text_entry(text);
  // An empty optional means not searched yet, so an answer of false is kept too.
  if (!entry.line_feed) {
    line_feed_searches_.fetch_add(1, std::memory_order_relaxed);
    entry.line_feed = text.view().find('\n') != std::string_view::npos;
  }
  return *entry.line_feed;
}

std::shared_ptr<const LineBoxState> LineBoxStateCache::compute_line_box_state(const LineCacheKeyRef& key) {
  // Hashed once for both generations, the unwrapped look-up and the stored key: a line may be a
  // whole long paragraph.
  const std::size_t text_hash = text_hash_of(key);
  const HashedLineCacheKeyRef hashed{key, hash_line_cache_key(key, text_hash)};
  {
    std::shared_lock read(current_lock_);
    auto found = find(current_.states, hashed);
    if (found != current_.states.end()) return found->second;
  }
  // The node is taken out under previous_lock_ and put in under current_lock_, one after the
  // other, so this path never holds both.
  std::optional<Map::node_type> carried;
  {
    std::lock_guard previous(previous_lock_);
    auto found = find(previous_.states, hashed);
    if (found != previous_.states.end()) carried = previous_.take(found);
  }
  if (carried) {
    std::unique_lock write(current_lock_);
    auto state = carried->mapped();
    current_.keys.push_back(carried->key());
    current_.put(carried->key(), state);
    return state;
  }
  XLOG_DEBUG("dore::line::line_box_state_cache", "compute line box state, line_cacke_key={}", key);
  auto owned = std::make_shared<const LineCacheKey>(LineCacheKey::from_ref(key, hashed.hash));
  std::shared_ptr<const LineBoxState> unwrapped = unwrapped_state(key, text_hash);
  // With an unwrapped layout at hand its shaped line is shared; otherwise the platform shapes the
  // text.
  auto state =
      std::make_shared<const LineBoxState>(unwrapped ? build_line_box_state(unwrapped->shared_line, owned->as_ref())
                                                     : build_line_box_state(*platform_, owned->as_ref()));
  std::unique_lock write(current_lock_);
  current_.keys.push_back(owned);
  current_.put(owned, state);
  return state;
}

std::shared_ptr<const LineBoxState> LineBoxStateCache::unwrapped_state(const LineCacheKeyRef& key,
                                                                      std::size_t text_hash) {
  // An unwrapped line with inline elements holds them placed, which its key's line does not.
  if (!key.wrap_width || (key.span_element_layouts && !key.span_element_layouts->empty())) return nullptr;
  // Only the width is dropped. The clamp and the overflow mode stay in the key, so an unwrapped
  // line cached with other values of these does not match.
  LineCacheKeyRef unwrapped = key;
  unwrapped.wrap_width.reset();
  const HashedLineCacheKeyRef hashed{unwrapped, hash_line_cache_key(unwrapped, text_hash)};
  {
    std::shared_lock read(current_lock_);
    if (current_.unwrapped > 0) {
      auto found = find(current_.states, hashed);
      if (found != current_.states.end()) return found->second;
    }
  }
  std::lock_guard previous(previous_lock_);
  if (previous_.unwrapped == 0) return nullptr;
  auto found = find(previous_.states, hashed);
  return found != previous_.states.end() ? found->second : nullptr;
}

std::size_t LineBoxStateCache::key_count() const {
  std::shared_lock read(current_lock_);
  return current_.keys.size();
}

// With last frame's keys [a, b, c], start 1 and end 3 carry b and c over; start equal to end
// carries nothing. `previous_.keys` is left unchanged, so the positions of later ranges still
// hold.
void LineBoxStateCache::reuse_line_box_states(std::size_t start, std::size_t end) {
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  if (start > end || end > previous_.keys.size()) {
    VARA_PANIC("range end index {} out of range for slice of length {}", end, previous_.keys.size());
  }
  for (std::size_t i = start; i < end; ++i) {
    const auto& key = previous_.keys[i];
    auto found = previous_.states.find(key);
    // The line may have moved into this frame already, by a request or an earlier replay.
    if (found == previous_.states.end()) continue;
    auto node = previous_.take(found);
    current_.keys.push_back(node.key());
    current_.put(node.key(), node.mapped());
  }
}

// With keys [a, b, c], a count of 1 sends b and c back and leaves [a]. The lines rejoin
// `previous_.states` but not `previous_.keys`, whose positions must stay as last frame recorded
// them.
void LineBoxStateCache::truncate_line_box_states(std::size_t count) {
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  if (count > current_.keys.size()) {
    VARA_PANIC("cannot truncate {} line keys to {}", current_.keys.size(), count);
  }
  for (std::size_t i = count; i < current_.keys.size(); ++i) {
    auto found = current_.states.find(current_.keys[i]);
    if (found == current_.states.end()) continue;
    auto node = current_.take(found);
    previous_.put(node.key(), node.mapped());
  }
  current_.keys.resize(count);
}

void LineBoxStateCache::finish_frame() {
  {
    std::lock_guard lock(text_hashes_lock_);
    std::swap(previous_text_hashes_, text_hashes_);
    text_hashes_.clear();
  }
  std::lock_guard previous(previous_lock_);
  std::unique_lock write(current_lock_);
  // After the swap `current_` holds the older generation, which the steps below release.
  std::swap(previous_, current_);
  current_.keys.clear();
  // Reset by hand, since the entries are cleared without take().
  current_.unwrapped = 0;
  // Clearing costs the bucket count, which keeps the size of the largest frame: after one frame
  // that laid out a long text, every later frame would pay for it.
  if (current_.states.bucket_count() > 2 * previous_.states.size() + 64) {
    // With 10 lines in the frame just finished the limit is 84 buckets, so a map with 1000 gives
    // way to a new one.
    current_.states = Map();
  } else {
    current_.states.clear();
  }
}

}  // namespace dore
