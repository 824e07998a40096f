// TabStopMap: the tab order of one frame. Elements that track a focus handle insert it as they
// are painted; tab groups wrap their children's indexes. Entries are ordered by their path
// (the indexes of the enclosing groups, then the handle's own tab index, compared as signed
// numbers, a prefix first) and then by insertion, which is paint order. Every operation is also
// kept as a record, so a reused part of the previous frame can be replayed into the next.
// A focus trap (an open dialog or drawer) keeps Tab and Shift+Tab to the handles inserted while
// it was open; the last trap opened in the frame, the topmost overlay, is the one in force.
// Main thread only. The recorded handles keep their focus slots live for the frame's life.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "dore/focus/focus_handle.h"
#include "sum_tree/sum_tree/sum_tree.h"

namespace dore {

// Where an entry stands in tab order; also the summary of a run of entries (its last entry).
struct TabStopKey {
  std::vector<std::int64_t> path;
  std::uint64_t insertion_index = 0;

  bool operator==(const TabStopKey&) const = default;
  std::strong_ordering operator<=>(const TabStopKey& other) const {
    if (auto c = path <=> other.path; c != 0) return c;
    return insertion_index <=> other.insertion_index;
  }
};

struct TabStopSummary {
  TabStopKey last;
  void add_summary(const TabStopSummary& other) { last = other.last; }
};

struct TabStopEntry {
  using Summary = TabStopSummary;

  TabStopKey key_;
  bool tab_stop = false;

  const std::vector<std::int64_t>& path() const { return key_.path; }
  std::uint64_t insertion_index() const { return key_.insertion_index; }
  Summary summary() const { return Summary{key_}; }

  // The dimension the order is seeked by: the last entry passed.
  struct Key {
    TabStopKey value;
    Key() = default;
    Key(const TabStopKey& k) : value(k) {}  // NOLINT: converts for the tree's key lookups
    void add_summary(const TabStopSummary& s) { value = s.last; }
    std::strong_ordering operator<=>(const Key& other) const { return value <=> other.value; }
    bool operator==(const Key& other) const { return value == other.value; }
  };
  Key key() const { return Key(key_); }
  bool operator==(const TabStopEntry&) const = default;
};

struct TabStopRecord {
  struct Handle {
    FocusHandle handle;
  };
  struct BeginGroup {
    std::int64_t tab_index;
  };
  struct EndGroup {};
  struct BeginTrap {};
  struct EndTrap {};
  std::variant<Handle, BeginGroup, EndGroup, BeginTrap, EndTrap> value;
};

// The records of a closed focus trap: its BeginTrap at `begin`, its EndTrap at `end`.
struct TabStopTrap {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool holds(const TabStopEntry& entry) const {
    return entry.insertion_index() > begin && entry.insertion_index() < end;
  }
};

class TabStopMap {
 public:
  void insert(const FocusHandle& handle);
  void begin_group(std::int64_t tab_index);
  void end_group();
  // Handles inserted from here to the matching end_trap form a trap; traps may nest.
  void begin_trap();
  void end_trap();

  // The latest entry inserted for the id.
  std::optional<TabStopEntry> lookup(FocusId id) const;
  // The nearest tab stop after / before the entry's place in the order; none at either end.
  std::optional<TabStopEntry> next(const TabStopEntry& entry) const;
  std::optional<TabStopEntry> prev(const TabStopEntry& entry) const;
  // The handle recorded at an insertion index; none when that record is not a handle.
  std::optional<FocusHandle> handle_at(std::uint64_t insertion_index) const;

  // The first / last entry in tab order, tab stop or not.
  std::optional<TabStopEntry> first() const;
  std::optional<TabStopEntry> last() const;

  // Applies records [begin, end) of `from` to this map in order (reusing a cached frame part).
  void replay(const TabStopMap& from, std::size_t begin, std::size_t end);

  // The trap in force: of the traps closed so far, the one opened last. None without one.
  const std::optional<TabStopTrap>& trap() const { return trap_; }

  const std::vector<TabStopRecord>& records() const { return records_; }
  const sum_tree::SumTree<TabStopEntry>& order() const { return order_; }

 private:
  std::vector<TabStopRecord> records_;
  std::unordered_map<FocusId, TabStopEntry> by_id_;
  sum_tree::SumTree<TabStopEntry> order_;
  std::vector<std::int64_t> group_path_;
  std::vector<std::size_t> open_traps_;
  std::optional<TabStopTrap> trap_;
};

// Where Tab (forward) or Shift+Tab (backward) moves focus from `focused` (none: nothing focused):
// the next tab stop, wrapping to the first (last) one; none when the map has no tab stop. With a
// trap in force only its tab stops count, and a focus outside it moves to its first (last) one.
std::optional<FocusHandle> tab_target(const TabStopMap& map, std::optional<FocusId> focused, bool forward);

}  // namespace dore
