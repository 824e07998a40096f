// DropSignal: one word that tells whether the App's handle tables have dropped ids waiting for
// their release. Each table raises its own bit wherever it records a drop, on any thread, and
// lowers it where it takes what was recorded, so that the App's flush asks all of them with one
// load between two effects.
#pragma once

#include <atomic>
#include <cstdint>

namespace dore {

class DropSignal {
 public:
  // The tables' bits.
  static constexpr std::uint32_t kEntities = 1;
  static constexpr std::uint32_t kFocus = 2;

  // Called with the table's lock held, after recording the drop.
  void raise(std::uint32_t table) { bits_.fetch_or(table, std::memory_order_release); }
  // Called with the table's lock held, when taking the recorded drops.
  void lower(std::uint32_t table) { bits_.fetch_and(~table, std::memory_order_relaxed); }
  bool raised(std::uint32_t table) const { return (bits_.load(std::memory_order_acquire) & table) != 0; }
  // Whether any table has drops to release.
  bool any() const { return bits_.load(std::memory_order_acquire) != 0; }

 private:
  std::atomic<std::uint32_t> bits_{0};
};

}  // namespace dore
