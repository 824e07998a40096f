// RingQueue: a first-in-first-out queue in one ring of slots that doubles when full, so that a
// push or a pop is a few instructions and allocates nothing while the ring has room (a deque
// allocates and frees a block every few items). Slots outside the queued range are raw memory:
// a popped item leaves nothing behind. `shrink` gives back the memory of a large empty ring, so
// that a burst does not pin memory for the rest of the program. Whatever is dropped goes front
// first, and an item may push into the queue while it is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vara {

// A type whose value may be moved by copying its bytes and forgetting the old ones (no move
// constructor or destructor run), as a ring that grows does; a type says so with a member
// `using trivially_relocatable = void;`.
template <typename T>
concept TriviallyRelocatable = std::is_trivially_copyable_v<T> || requires {
  typename T::trivially_relocatable;
};

template <typename T>
class RingQueue {
 public:
  RingQueue() = default;
  RingQueue(const RingQueue&) = delete;
  RingQueue& operator=(const RingQueue&) = delete;
  ~RingQueue() { clear(); }

  bool empty() const { return head_ == tail_; }
  std::size_t size() const { return static_cast<std::size_t>(tail_ - head_); }
  // Whether a push allocates nothing.
  bool has_room() const { return tail_ - head_ != capacity(); }

  // Makes the new back item from `value` (a T, or anything a T is made from).
  template <typename U>
  void push_back(U&& value) {
    if (!has_room()) grow();
    std::construct_at(&slots_[tail_++ & mask_], std::forward<U>(value));
  }
  // The front item, taken out; the queue must not be empty.
  T pop_front() {
    T& slot = slots_[head_++ & mask_];
    if constexpr (TriviallyRelocatable<T> && !std::is_trivially_copyable_v<T>) {
      // The item's bytes leave the slot, which is raw memory from now on: nothing is written
      // back to it, as a move would (a ring larger than the caches then costs no second write).
      alignas(T) unsigned char bytes[sizeof(T)];
      std::memcpy(bytes, static_cast<const void*>(&slot), sizeof(T));
      T& relocated = *std::launder(reinterpret_cast<T*>(bytes));
      T front(std::move(relocated));
      std::destroy_at(&relocated);
      return front;
    } else {
      T front(std::move(slot));
      std::destroy_at(&slot);
      return front;
    }
  }
  // The front item in place; the queue must not be empty.
  T& front() { return slots_[head_ & mask_]; }
  // The item `ahead` places behind the front, or null when the queue holds fewer.
  const T* behind_front(std::size_t ahead) const { return ahead < size() ? &slots_[(head_ + ahead) & mask_] : nullptr; }
  // Drops the front item without moving it out; the queue must not be empty.
  void skip_front() { std::destroy_at(&slots_[head_++ & mask_]); }

  void swap(RingQueue& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(mask_, other.mask_);
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
  }
  // Moves everything `other` holds behind what this one holds, in order; `other` is left empty.
  void append(RingQueue& other) {
    if (empty()) {
      swap(other);
      return;
    }
    while (!other.empty()) push_back(other.pop_front());
  }
  // Moves everything `other` holds ahead of what this one holds, in order; `other` is left empty.
  void prepend(RingQueue& other) {
    other.append(*this);
    swap(other);
  }
  // Drops everything held, front first; each item is taken out before it is dropped, so one that
  // pushes again while dropped is dropped in turn.
  void clear() {
    while (!empty()) (void)pop_front();
    release();
  }
  // Frees the ring when it is empty and larger than a small one.
  void shrink() {
    if (empty() && capacity() > kKeptCapacity) release();
  }

 private:
  // Rings up to this many slots are kept when they empty.
  static constexpr std::uint64_t kKeptCapacity = 4096;
  static constexpr std::uint64_t kNoSlots = ~std::uint64_t{0};

  std::uint64_t capacity() const { return mask_ + 1; }

  // Out of line and cold, so that a push keeps nothing aside for the rare call.
  [[gnu::noinline, gnu::cold]] void grow() {
    const std::uint64_t old_capacity = capacity();
    const std::uint64_t new_capacity = old_capacity == 0 ? 16 : old_capacity * 2;
    T* slots = std::allocator<T>().allocate(new_capacity);
    std::uint64_t count = 0;
    if constexpr (TriviallyRelocatable<T>) {
      // The ring is full: its items run from the head's slot to the end, then from the start.
      if (old_capacity != 0) {
        const std::uint64_t first = head_ & mask_;
        std::memcpy(static_cast<void*>(slots), slots_ + first, (old_capacity - first) * sizeof(T));
        std::memcpy(static_cast<void*>(slots + (old_capacity - first)), slots_, first * sizeof(T));
        count = old_capacity;
      }
    } else {
      for (std::uint64_t at = head_; at != tail_; ++at) {
        T& slot = slots_[at & mask_];
        std::construct_at(&slots[count++], std::move(slot));
        std::destroy_at(&slot);
      }
    }
    release();
    slots_ = slots;
    mask_ = new_capacity - 1;
    tail_ = count;
  }
  // Frees the ring, whose slots hold nothing live.
  void release() {
    if (slots_ != nullptr) std::allocator<T>().deallocate(slots_, capacity());
    slots_ = nullptr;
    mask_ = kNoSlots;
    head_ = 0;
    tail_ = 0;
  }

  // Slots from `head_` to `tail_` hold items; the others are raw memory.
  T* slots_ = nullptr;
  // The slot count less one (a power of two less one), so that a position's slot is one AND
  // away; kNoSlots while there is no ring, whose count of slots then reads as 0.
  std::uint64_t mask_ = kNoSlots;
  // Positions of the front and one past the back; they only grow, and index the ring modulo its
  // capacity.
  std::uint64_t head_ = 0;
  std::uint64_t tail_ = 0;
};

}  // namespace vara
