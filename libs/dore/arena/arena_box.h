// ArenaBox and ArenaRef: guarded handles to values placed in an Arena (arena.h).
//
// Each handle carries a counted reference to the validity flag of the arena generation it was
// allocated in. Every dereference checks the flag: touching a value after its arena was cleared
// prints a stack trace and stops the program instead of reading freed memory. Dropping a handle
// never drops the value; the arena's clear does. The flag's counts are not atomic: a handle must
// not leave the thread whose arena holds its value.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "vara/source_location/source_location.h"

namespace dore {

// The validity flag of one arena generation, shared by the arena and every handle into it.
class ArenaValidFlag {
 public:
  // A fresh flag, set.
  static ArenaValidFlag make_valid();

  ArenaValidFlag() = default;
  ArenaValidFlag(const ArenaValidFlag& other) : cell_(other.cell_) {
    if (cell_) ++cell_->refs;
  }
  ArenaValidFlag(ArenaValidFlag&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  ArenaValidFlag& operator=(ArenaValidFlag other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~ArenaValidFlag() { release(); }

  bool is_valid() const { return cell_ != nullptr && cell_->valid; }
  void invalidate() {
    if (cell_) cell_->valid = false;
  }
  // Stops the program, with a stack trace on standard error, when the flag is no longer set.
  void check(vara::SourceLocation at) const {
    if (!is_valid()) fail_access(at);
  }

 private:
  struct Cell {
    bool valid = true;
    std::size_t refs = 1;
  };
  explicit ArenaValidFlag(Cell* cell) : cell_(cell) {}
  void release() {
    if (cell_ && --cell_->refs == 0) destroy(cell_);
    cell_ = nullptr;
  }
  // Out of line: where several handles of one flag are dropped in a row, g++ 12 would see the
  // inlined delete of the first and the decrements of the others, and take the others for uses
  // of freed memory on a path the counts rule out.
  static void destroy(Cell* cell);
  [[noreturn]] static void fail_access(vara::SourceLocation at);

  Cell* cell_ = nullptr;
};

template <typename T>
class ArenaRef;

// The owner-style handle: moved, not copied.
template <typename T>
class ArenaBox {
 public:
  ArenaBox(T* value, ArenaValidFlag valid) : value_(value), valid_(std::move(valid)) {}
  ArenaBox(const ArenaBox&) = delete;
  ArenaBox& operator=(const ArenaBox&) = delete;
  ArenaBox(ArenaBox&&) noexcept = default;
  ArenaBox& operator=(ArenaBox&&) noexcept = default;

  // To a box of a base or interface type: the value is reached once, so the check runs; the flag
  // is kept.
  template <typename U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
      ArenaBox(ArenaBox<U>&& other, vara::SourceLocation at = vara::SourceLocation::current())
      : value_(&other.get_mut(at)), valid_(std::move(other.valid_)) {}

  const T& get(vara::SourceLocation at = vara::SourceLocation::current()) const {
    valid_.check(at);
    return *value_;
  }
  T& get_mut(vara::SourceLocation at = vara::SourceLocation::current()) {
    valid_.check(at);
    return *value_;
  }
  const T& operator*() const { return get(); }
  T& operator*() { return get_mut(); }
  const T* operator->() const { return &get(); }
  T* operator->() { return &get_mut(); }

  bool is_valid() const { return valid_.is_valid(); }
  // A shareable reference to the same value, under the same flag.
  ArenaRef<T> share() const { return ArenaRef<T>(value_, valid_); }

 private:
  template <typename U>
  friend class ArenaBox;

  T* value_;
  ArenaValidFlag valid_;
};

// The shareable handle: copying it takes one more reference to the flag.
template <typename T>
class ArenaRef {
 public:
  ArenaRef(T* value, ArenaValidFlag valid) : value_(value), valid_(std::move(valid)) {}

  void check_valid(vara::SourceLocation at = vara::SourceLocation::current()) const { valid_.check(at); }
  T& get(vara::SourceLocation at = vara::SourceLocation::current()) const {
    valid_.check(at);
    return *value_;
  }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }
  bool is_valid() const { return valid_.is_valid(); }

 private:
  T* value_;
  ArenaValidFlag valid_;
};

}  // namespace dore
