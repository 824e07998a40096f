// HistoryManager: a small undo and redo store. It keeps two stacks of entries and groups entries
// pushed in quick succession, so that one undo takes back a burst of typing rather than one
// keystroke. It knows nothing of what it stores: it hands values back to an `apply` callback,
// and the owner applies them (while the manager is suspended, so the owner records nothing).
//
// A push more than `group_interval` after the previous one starts a new group (exactly the
// interval stays in the group); so does the first push after an undo or a redo. A push clears
// the redo stack, and drops the oldest entry once the undo stack holds `limit` entries. Undo and
// redo move the newest group from one stack to the other as one block. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vara_history {

template <typename T>
class HistoryManager {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Duration = std::chrono::steady_clock::duration;

  struct Entry {
    T value;
    std::uint64_t group = 0;
  };

  // `clock` is the monotonic clock pushes are timed by (the steady clock when empty).
  HistoryManager(std::optional<Duration> group_interval, std::size_t limit, Clock clock = {})
      : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
        last_push_(clock_()),
        group_interval_(group_interval),
        limit_(limit < 1 ? 1 : limit) {}

  void push(T value) {
    auto now = clock_();
    Duration elapsed = now > last_push_ ? now - last_push_ : Duration::zero();
    if (!group_interval_ || elapsed > *group_interval_ || starts_new_group_) ++group_;
    starts_new_group_ = false;
    last_push_ = now;
    redo_stack_.clear();
    if (undo_stack_.size() >= limit_) undo_stack_.pop_front();
    undo_stack_.push_back(Entry{std::move(value), group_});
  }

  // `apply(const T&)` for each entry of the newest group, newest first.
  template <typename F>
  void undo(F&& apply) {
    move_group(undo_stack_, redo_stack_, [&](const std::vector<Entry>& popped) {
      for (const Entry& entry : popped) apply(entry.value);
    });
  }

  // `apply(const T&)` for each entry of the newest undone group, in the order they were made.
  template <typename F>
  void redo(F&& apply) {
    move_group(redo_stack_, undo_stack_, [&](const std::vector<Entry>& popped) {
      for (auto it = popped.rbegin(); it != popped.rend(); ++it) apply(it->value);
    });
  }

  bool is_suspended() const { return suspended_; }
  const std::deque<Entry>& undo_stack() const { return undo_stack_; }
  const std::deque<Entry>& redo_stack() const { return redo_stack_; }
  std::uint64_t group() const { return group_; }

 private:
  // Pops the top entry and then every top entry while its group is still found below (so a
  // group is taken whole even when other entries lie between its pieces), pushes the popped
  // entries onto `to` oldest first, and runs `apply_all` on them (newest first) while suspended.
  template <typename F>
  void move_group(std::deque<Entry>& from, std::deque<Entry>& to, F&& apply_all) {
    struct Suspension {
      bool& flag;
      explicit Suspension(bool& f) : flag(f) { flag = true; }
      ~Suspension() { flag = false; }
    } suspension(suspended_);
    if (from.empty()) return;
    std::vector<Entry> popped;
    std::uint64_t group = from.back().group;
    popped.push_back(std::move(from.back()));
    from.pop_back();
    auto holds_group = [&] {
      for (const Entry& entry : from) {
        if (entry.group == group) return true;
      }
      return false;
    };
    while (!from.empty() && holds_group()) {
      popped.push_back(std::move(from.back()));
      from.pop_back();
    }
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) to.push_back(*it);
    starts_new_group_ = true;
    apply_all(popped);
  }

  Clock clock_;
  std::chrono::steady_clock::time_point last_push_;
  std::optional<Duration> group_interval_;
  std::size_t limit_;
  std::uint64_t group_ = 0;
  bool suspended_ = false;
  bool starts_new_group_ = false;
  std::deque<Entry> undo_stack_;
  std::deque<Entry> redo_stack_;
};

}  // namespace vara_history
