// LineBoxStateCache: a window's cache of laid-out lines, in two generations. What a frame asks
// for is kept for that frame and the next; a line nobody asked for during a whole frame is
// released when that frame finishes. Cached views replay a range of last frame's keys (by their
// positions in the key list) to keep their lines without asking again.
//
// Main thread. Lines are computed with no lock held.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "dore/text/line_box_state.h"
#include "dore/text/line_cache_key.h"
#include "dore/text/platform_text_system.h"

namespace dore {

class LineBoxStateCache {
 public:
  explicit LineBoxStateCache(std::shared_ptr<PlatformTextSystem> platform) : platform_(std::move(platform)) {}

  std::shared_ptr<const LineBoxState> compute_line_box_state(const LineCacheKeyRef& key);
  // The number of keys this frame has asked for; a position in last frame's list after it.
  std::size_t key_count() const;
  // Carries last frame's keys [start, end) and their lines into this frame.
  void reuse_line_box_states(std::size_t start, std::size_t end);
  // Forgets that this frame asked for the keys from `count` on; their lines go back to the
  // previous frame's, so that asking again finds them without laying them out anew.
  void truncate_line_box_states(std::size_t count);
  // This frame becomes the previous one; lines not asked for in it are released.
  void finish_frame();

  // Whether `text` holds a line feed. A long shared text is asked at every layout of it, so the
  // answer is kept by its address while frames ask, as its hash is.
  bool has_line_feed(const SharedString& text);
  // How many look-ups of a line in a generation were made so far.
  std::size_t lookups() const { return lookups_.load(std::memory_order_relaxed); }
  // How many texts were searched for a line feed so far.
  std::size_t line_feed_searches() const { return line_feed_searches_.load(std::memory_order_relaxed); }

 private:
  // hash_line_text of `key`'s text, hashed once for the key and its unwrapped form. The hash of a
  // long shared text is kept while frames ask for it: a long paragraph is looked up under
  // several widths in every frame.
  std::size_t text_hash_of(const LineCacheKeyRef& key);

  // The line of `key`'s text and runs laid out without wrapping, when either generation holds it:
  // wrapping that line again at another width needs no new shaping.
  std::shared_ptr<const LineBoxState> unwrapped_state(const LineCacheKeyRef& key, std::size_t text_hash);

  using Map = std::unordered_map<std::shared_ptr<const LineCacheKey>, std::shared_ptr<const LineBoxState>,
                                 LineCacheKeyHash, LineCacheKeyEqual>;
  struct Generation {
    std::vector<std::shared_ptr<const LineCacheKey>> keys;
    Map states;
    // How many of `states` are laid out without a wrap width. While neither generation holds
    // one, a wrapped line not in the cache is not looked up again unwrapped: a text area of many
    // lines shaped at one width would pay two vain look-ups a line.
    std::size_t unwrapped = 0;
    void put(const std::shared_ptr<const LineCacheKey>& key, std::shared_ptr<const LineBoxState> state);
    Map::node_type take(Map::iterator found);
  };

  std::shared_ptr<PlatformTextSystem> platform_;
  std::mutex previous_lock_;
  Generation previous_;
  mutable std::shared_mutex current_lock_;
  Generation current_;

  // Text hashes by the address of the shared text they were computed for, which each entry holds
  // on to: while it does, no other text can be at that address.
  struct TextHash {
    SharedString text;
    std::optional<std::size_t> hash;
    std::optional<bool> line_feed;
  };
  // The entry of a long shared text for this frame, carried from the last one or new. Under
  // text_hashes_lock_.
  TextHash& text_entry(const SharedString& text);
  using TextHashes = std::unordered_map<const char*, TextHash>;
  std::mutex text_hashes_lock_;
  TextHashes text_hashes_;           // asked for in this frame
  TextHashes previous_text_hashes_;  // in the last one
  std::atomic<std::size_t> line_feed_searches_{0};
  std::atomic<std::size_t> lookups_{0};
  Map::iterator find(Map& states, const HashedLineCacheKeyRef& key) {
    lookups_.fetch_add(1, std::memory_order_relaxed);
    return states.find(key);
  }
};

}  // namespace dore
