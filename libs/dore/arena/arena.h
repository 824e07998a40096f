// Arena: a bump allocator in large chunks for the values of one frame, cleared in one sweep.
//
// `alloc` moves a value into the current chunk (or the next one, created on demand and kept) and
// hands back a guarded ArenaBox. `clear` ends the generation: every value allocated since the
// last clear is dropped in allocation order, every handle of the generation fails its next
// access, and the memory is reused from chunk 0; no chunk is freed before the arena is dropped,
// so a steady-state frame allocates nothing from the system. Not thread-safe: each thread has its
// own element arena (`element_arena_thread_local`), and while a window draws the App's arena
// (ElementArenaCell) is installed in its place.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "dore/arena/arena_box.h"

namespace dore {

inline constexpr std::size_t kElementArenaChunkSize = 1024 * 1024;

struct ArenaChunk {
  std::unique_ptr<std::byte[]> memory;
  std::byte* start = nullptr;
  std::byte* end = nullptr;
  // The next free byte.
  std::byte* offset = nullptr;
};

ArenaChunk arena_chunk_new(std::size_t size);

class Arena {
 public:
  explicit Arena(std::size_t chunk_size);
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  // Clears (every value's destructor runs once), then frees the chunks.
  ~Arena();

  template <typename T>
  ArenaBox<T> alloc(T value) {
    return emplace<T>(std::move(value));
  }
  // Builds the value in place from `args`: large values are not moved on their way in.
  template <typename T, typename... Args>
  ArenaBox<T> emplace(Args&&... args) {
    void* address = allocate(sizeof(T), alignof(T));
    T* placed = ::new (address) T(std::forward<Args>(args)...);
    drops_.push_back({[](void* pointer) { static_cast<T*>(pointer)->~T(); }, placed});
    return ArenaBox<T>(placed, valid_);
  }

  void clear();

  std::size_t chunk_size() const { return chunk_size_; }
  std::size_t chunk_count() const { return chunks_.size(); }
  // The chunk that allocations are taken from.
  std::size_t current_chunk() const { return current_; }
  // Whether `address` lies in chunk `index`.
  bool chunk_holds(std::size_t index, const void* address) const;

 private:
  struct Drop {
    void (*drop)(void*);
    void* pointer;
  };

  void* allocate(std::size_t size, std::size_t alignment);

  std::vector<ArenaChunk> chunks_;
  std::vector<Drop> drops_;
  ArenaValidFlag valid_;
  std::size_t chunk_size_;
  std::size_t current_ = 0;
};

// A mutable borrow of an element arena, released when this value goes.
class ElementArenaBorrow {
 public:
  ElementArenaBorrow(const ElementArenaBorrow&) = delete;
  ElementArenaBorrow& operator=(const ElementArenaBorrow&) = delete;
  ~ElementArenaBorrow();
  Arena& operator*() const { return *arena_; }
  Arena* operator->() const { return arena_; }

 private:
  friend ElementArenaBorrow element_arena_thread_local();
  friend class ElementArenaCell;
  explicit ElementArenaBorrow(Arena* arena, bool* borrowed) : arena_(arena), borrowed_(borrowed) {}
  Arena* arena_;
  bool* borrowed_;
};

// An element arena (1 MiB chunks) with its borrow flag: the one the App owns for its draws.
class ElementArenaCell {
 public:
  ElementArenaCell() : arena_(kElementArenaChunkSize) {}
  ElementArenaCell(const ElementArenaCell&) = delete;
  ElementArenaCell& operator=(const ElementArenaCell&) = delete;
  // A second borrow while one is open stops the program.
  ElementArenaBorrow borrow();

 private:
  Arena arena_;
  bool borrowed_ = false;
};

// Makes the cell the calling thread's current element arena until this value goes; the previous
// one (another cell, or none) is current again afterwards, so installs nest.
class ElementArenaInstall {
 public:
  explicit ElementArenaInstall(ElementArenaCell& cell);
  ElementArenaInstall(const ElementArenaInstall&) = delete;
  ElementArenaInstall& operator=(const ElementArenaInstall&) = delete;
  ~ElementArenaInstall();

 private:
  ElementArenaCell* previous_;
};

// Borrows the calling thread's current element arena: the installed cell's, else the thread's own
// fallback arena (1 MiB chunks), created on first use. A second borrow while one is open, or a use
// during thread exit after the fallback arena is gone, stops the program. Hold the borrow only for
// one `alloc` or `clear`.
ElementArenaBorrow element_arena_thread_local();

}  // namespace dore
