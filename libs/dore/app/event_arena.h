// EventArena: bump storage for the values of emitted events, in 1 MiB chunks, dropped all at
// once by `clear`. An `EventBox` shares the validity flag of the generation it was made in, so an
// event read after its arena was cleared stops the program instead of reading freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace dore {

class EventBox {
 public:
  EventBox(void* value, std::shared_ptr<const bool> valid) : value_(value), valid_(std::move(valid)) {}
  EventBox(EventBox&&) noexcept = default;
  EventBox& operator=(EventBox&&) noexcept = default;

  // Stops the program when the arena was cleared since the value was stored.
  const void* get() const;
  bool is_valid() const { return *valid_; }

 private:
  void* value_;
  std::shared_ptr<const bool> valid_;
};

class EventArena {
 public:
  static constexpr std::size_t kChunkSize = 1 << 20;

  EventArena();
  ~EventArena();
  EventArena(const EventArena&) = delete;
  EventArena& operator=(const EventArena&) = delete;

  template <typename T>
  EventBox alloc(T value) {
    stored_ = true;
    void* at = allocate(sizeof(T), alignof(T));
    new (at) T(std::move(value));
    drops_.push_back(Drop{[](void* p) { static_cast<T*>(p)->~T(); }, at});
    return EventBox(at, valid_);
  }

  // Drops every stored value; boxes made before become invalid.
  void clear() {
    // Nothing stored: no box can refer to this generation's values, so the flag may stay.
    if (!stored_) return;
    drop_all();
  }
  std::size_t len() const { return drops_.size(); }

 private:
  struct Drop {
    void (*drop)(void*);
    void* value;
  };
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size;
  };
  void* allocate(std::size_t size, std::size_t align);
  void drop_all();

  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0;   // the chunk being filled
  std::size_t offset_ = 0;  // the next free byte in it
  std::vector<Drop> drops_;
  // Whether anything was stored since the last clear, or by the values that clear dropped: one
  // flag for a flush's clear to test instead of the list and the place of the next free byte.
  bool stored_ = false;
  std::shared_ptr<bool> valid_;
};

}  // namespace dore
