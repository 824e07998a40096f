#include "dore/app/event_arena.h"

#include <cstdio>
#include <string>

#include "vara/panic/panic.h"

namespace dore {

const void* EventBox::get() const {
  if (!*valid_) {
    std::string text = "Invalid access detected. Stacktrace:\n" + vara::capture_backtrace() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    vara::panic("attempted to dereference an ArenaRef after its Arena was cleared");
  }
  return value_;
}

EventArena::EventArena() : valid_(std::make_shared<bool>(true)) {
  chunks_.push_back(Chunk{std::make_unique<std::byte[]>(kChunkSize), kChunkSize});
}

EventArena::~EventArena() {
  // A value dropped here may store another, which goes too: nothing outlives the arena.
  while (!drops_.empty()) drop_all();
}

void* EventArena::allocate(std::size_t size, std::size_t align) {
  while (true) {
    Chunk& chunk = chunks_[chunk_];
    auto base = reinterpret_cast<std::uintptr_t>(chunk.bytes.get());
    std::size_t start = ((base + offset_ + align - 1) & ~(align - 1)) - base;
    if (start + size <= chunk.size) {
      offset_ = start + size;
      return chunk.bytes.get() + start;
    }
    ++chunk_;
    offset_ = 0;
    if (chunk_ == chunks_.size()) {
      std::size_t needed = size + align;
      std::size_t chunk_size = needed > kChunkSize ? needed : kChunkSize;
      chunks_.push_back(Chunk{std::make_unique<std::byte[]>(chunk_size), chunk_size});
    }
  }
}

void EventArena::drop_all() {
  // Take the list first so that a value's destructor cannot disturb the walk, and start the new
  // generation first so that a value such a destructor stores belongs to it.
  std::vector<Drop> drops = std::move(drops_);
  drops_.clear();
  *valid_ = false;
  valid_ = std::make_shared<bool>(true);
  for (const Drop& drop : drops) drop.drop(drop.value);
  // The values stored by those destructors lie behind the dropped ones and stay there until the
  // next clear; with none, the storage is filled again from its start.
  stored_ = !drops_.empty();
  if (!stored_) {
    chunk_ = 0;
    offset_ = 0;
  }
}

}  // namespace dore
