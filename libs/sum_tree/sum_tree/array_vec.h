// A vector with its storage inline and a fixed capacity, for the entries of tree nodes and the
// stacks of cursors: no allocation, and pushing beyond the capacity stops the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "vara/panic/panic.h"

namespace sum_tree {

template <typename T, std::size_t Capacity>
class ArrayVec {
  static_assert(Capacity <= 255, "the length is kept in one byte");

 public:
  ArrayVec() = default;
  ArrayVec(const ArrayVec& other) { append_copies(other.begin(), other.size()); }
  ArrayVec(ArrayVec&& other) noexcept {
    for (T& value : other) push_back(std::move(value));
    other.clear();
  }
  ArrayVec& operator=(const ArrayVec& other) {
    if (this != &other) {
      clear();
      append_copies(other.begin(), other.size());
    }
    return *this;
  }
  ArrayVec& operator=(ArrayVec&& other) noexcept {
    if (this != &other) {
      clear();
      for (T& value : other) push_back(std::move(value));
      other.clear();
    }
    return *this;
  }
  // Nothing to do, and no byte touched, for values without a destructor: dropping a tree then
  // reads only the nodes' reference counts.
  // (One destructor with a compile-time branch: clang 14 cannot pick between constrained ones.)
  ~ArrayVec() {
    if constexpr (!std::is_trivially_destructible_v<T>) clear();
  }

  // Appends copies of `count` values starting at `values`: one copy of the bytes for trivially
  // copyable values.
  void append_copies(const T* values, std::size_t count) {
    if (count > Capacity - len_) VARA_PANIC("ArrayVec: capacity {} exceeded", Capacity);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (count > 0) std::memcpy(static_cast<void*>(data() + len_), values, count * sizeof(T));
      len_ = static_cast<std::uint8_t>(len_ + count);
    } else {
      for (std::size_t i = 0; i < count; ++i) emplace_back(values[i]);
    }
  }

  // Appends `count` values, the i-th made by `make(i)`, and stores the new length once: filling a
  // node then does not write and reread its length per entry.
  template <typename Make>
  void append_generated(std::size_t count, Make make) {
    if (count > Capacity - len_) VARA_PANIC("ArrayVec: capacity {} exceeded", Capacity);
    T* slots = data() + len_;
    for (std::size_t i = 0; i < count; ++i) ::new (static_cast<void*>(slots + i)) T(make(i));
    len_ = static_cast<std::uint8_t>(len_ + count);
  }

  static constexpr std::size_t capacity() { return Capacity; }
  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  bool full() const { return len_ == Capacity; }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (len_ == Capacity) VARA_PANIC("ArrayVec: capacity {} exceeded", Capacity);
    T* slot = ::new (static_cast<void*>(data() + len_)) T(std::forward<Args>(args)...);
    ++len_;
    return *slot;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  void pop_back() {
    if (len_ == 0) VARA_PANIC("ArrayVec: pop from an empty array");
    --len_;
    data()[len_].~T();
  }
  // Drops the entries from `length` on.
  void truncate(std::size_t length) {
    if constexpr (std::is_trivially_destructible_v<T>) {
      if (len_ > length) len_ = static_cast<std::uint8_t>(length);
    } else {
      while (len_ > length) pop_back();
    }
  }
  void clear() { truncate(0); }
  // Empties the array without destroying its entries, whose resources the caller has taken over
  // or let go of by other means.
  void forget() { len_ = 0; }

  T& operator[](std::size_t index) { return data()[index]; }
  const T& operator[](std::size_t index) const { return data()[index]; }
  T& back() { return data()[len_ - 1]; }
  const T& back() const { return data()[len_ - 1]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }

  T* begin() { return data(); }
  T* end() { return data() + len_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + len_; }

 private:
  T* data() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* data() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

  alignas(T) std::byte storage_[sizeof(T) * Capacity];
  std::uint8_t len_ = 0;
};

}  // namespace sum_tree
