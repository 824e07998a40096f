/*
 * Places values by moving an offset through equal-sized chunks, going only forward until a clear
 * runs the recorded destructors and rewinds to chunk 0. The thread's element arena is reached
 * through a borrow, whose flag is set when it is handed out and reset by its destructor. An
 * installed cell takes precedence over the thread's fallback arena.
 */
#include "dore/arena/arena.h"

#include <cstdint>
#include <optional>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

ArenaChunk arena_chunk_new(std::size_t size) {
  ArenaChunk chunk;
  chunk.memory = std::make_unique<std::byte[]>(size);
  chunk.start = chunk.memory.get();
  chunk.end = chunk.start + size;
  chunk.offset = chunk.start;
  return chunk;
}

Arena::Arena(std::size_t chunk_size) : valid_(ArenaValidFlag::make_valid()), chunk_size_(chunk_size) {
  chunks_.push_back(arena_chunk_new(chunk_size));
}

Arena::~Arena() { clear(); }

bool Arena::chunk_holds(std::size_t index, const void* address) const {
  if (index >= chunks_.size()) return false;
  auto* byte = static_cast<const std::byte*>(address);
  return byte >= chunks_[index].start && byte < chunks_[index].end;
}

namespace {

// Takes `size` bytes at `alignment` from the chunk, or null when they do not fit.
void* bump(ArenaChunk& chunk, std::size_t size, std::size_t alignment) {
  auto offset = reinterpret_cast<std::uintptr_t>(chunk.offset);
  // Rounds up to a multiple of the alignment, which must be a power of two for the mask to work:
  // 13 at alignment 8 gives (13 + 7) & ~7 = 16.
  std::uintptr_t aligned = (offset + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
  auto end = reinterpret_cast<std::uintptr_t>(chunk.end);
  // Padding alone can pass the end, so that is ruled out first; otherwise the unsigned end -
  // aligned would wrap to a huge value and the size would seem to fit.
  if (aligned > end || end - aligned < size) return nullptr;
  std::byte* address = chunk.offset + (aligned - offset);
  chunk.offset = address + size;
  return address;
}

}  // namespace

void* Arena::allocate(std::size_t size, std::size_t alignment) {
  if (void* address = bump(chunks_[current_], size, alignment)) return address;
  // What is left of the old chunk stays unused until the next clear. The following chunk may exist
  // from an earlier generation, and a new one is made only past the last.
  ++current_;
  if (current_ == chunks_.size()) {
    chunks_.push_back(arena_chunk_new(chunk_size_));
    XLOG_TRACE("dore::arena::arena", "increased element arena capacity to {}kb", chunks_.size() * chunk_size_ / 1024);
  }
  // A second miss is on an untouched chunk of the same size as any later one, so the search ends
  // here.
  if (void* address = bump(chunks_[current_], size, alignment)) return address;
  VARA_PANIC("Arena chunk_size of {} is too small to allocate {} bytes", chunk_size_, size);
}

void Arena::clear() {
  // Handles are cut off before the first destructor runs, so a destructor that follows a handle of
  // this generation fails its check instead of reaching a value already destroyed.
  valid_.invalidate();
  valid_ = ArenaValidFlag::make_valid();
  std::vector<Drop> drops = std::move(drops_);
  drops_.clear();
  for (const Drop& drop : drops) drop.drop(drop.pointer);
  // Keep the list's capacity for the next frame.
  if (drops_.empty()) {
    drops.clear();
    drops_ = std::move(drops);
  }
  for (std::size_t i = 0; i <= current_ && i < chunks_.size(); ++i) chunks_[i].offset = chunks_[i].start;
  current_ = 0;
}

namespace {

struct ThreadElementArena {
  std::optional<Arena> arena;
  bool borrowed = false;
  bool destroyed = false;
  // The values dropped here must not reach for the arena being torn down.
  ~ThreadElementArena() {
    borrowed = true;
    arena.reset();
    destroyed = true;
  }
};

thread_local ThreadElementArena thread_element_arena;
thread_local ElementArenaCell* installed_element_arena = nullptr;

}  // namespace

ElementArenaBorrow ElementArenaCell::borrow() {
  if (borrowed_) vara::panic("element arena is already borrowed");
  borrowed_ = true;
  // The borrow cannot be copied, so it is built directly in the caller's object; no temporary
  // exists whose destructor would reset the flag early.
  return ElementArenaBorrow(&arena_, &borrowed_);
}

ElementArenaInstall::ElementArenaInstall(ElementArenaCell& cell)
    : previous_(std::exchange(installed_element_arena, &cell)) {}

// Plain assignment of the saved pointer, so nested installs must end in the reverse order of their
// start.
ElementArenaInstall::~ElementArenaInstall() { installed_element_arena = previous_; }

ElementArenaBorrow element_arena_thread_local() {
  if (installed_element_arena) return installed_element_arena->borrow();
  ThreadElementArena& slot = thread_element_arena;
  if (slot.destroyed) {
    vara::panic("cannot access a Thread Local Storage value during or after destruction: AccessError");
  }
  if (slot.borrowed) vara::panic("element arena is already borrowed");
  if (!slot.arena) slot.arena.emplace(kElementArenaChunkSize);
  slot.borrowed = true;
  return ElementArenaBorrow(&*slot.arena, &slot.borrowed);
}

ElementArenaBorrow::~ElementArenaBorrow() { *borrowed_ = false; }

}  // namespace dore
