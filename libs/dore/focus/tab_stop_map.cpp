/*
 * Records a frame's focus handles, groups and traps in paint order and answers where Tab goes
 * next. A handle's index in records_ breaks ties in order_ and leads from a chosen entry back to
 * its handle. group_path_ and open_traps_ hold what is open at the moment, so begin and end calls
 * must surround the inserts they apply to. tab_target searches the trap in force, or else the
 * whole order.
 */
#include "dore/focus/tab_stop_map.h"

#include "vara/panic/panic.h"

namespace dore {

void TabStopMap::insert(const FocusHandle& handle) {
  records_.push_back(TabStopRecord{TabStopRecord::Handle{handle}});
  TabStopEntry entry;
  entry.key_.path = group_path_;
  entry.key_.path.push_back(handle.tab_index());
  entry.key_.insertion_index = records_.size() - 1;
  entry.tab_stop = handle.tab_stop();
  // A second insert of the same handle replaces its entry here but not in order_, so lookup gives
  // the later place. This copy must come before the moves below.
  by_id_.insert_or_assign(handle.id(), entry);
  // Most handles come in tab order (one group, one index): past the last entry, they are pushed.
  const TabStopEntry* last = order_.last();
  if (last == nullptr || last->key_ < entry.key_) {
    order_.push(std::move(entry));
  } else {
    order_.insert_or_replace(std::move(entry));
  }
}

void TabStopMap::begin_group(std::int64_t tab_index) {
  records_.push_back(TabStopRecord{TabStopRecord::BeginGroup{tab_index}});
  // The index prefixes each path until end_group: in group 1 a handle with index 0 gets {1, 0},
  // which sorts after {1} and before {2}.
  group_path_.push_back(tab_index);
}

void TabStopMap::end_group() {
  records_.push_back(TabStopRecord{TabStopRecord::EndGroup{}});
  if (!group_path_.empty()) group_path_.pop_back();
}

void TabStopMap::begin_trap() {
  open_traps_.push_back(records_.size());
  records_.push_back(TabStopRecord{TabStopRecord::BeginTrap{}});
}

// A trap comes into force only when it closes. In 0[0[00]0]0 the inner trap closes first, with
// begin 3; the outer one, with begin 1, closes later and does not replace it. An end with no open
// trap leaves no record.
void TabStopMap::end_trap() {
  if (open_traps_.empty()) return;
  std::size_t begin = open_traps_.back();
  open_traps_.pop_back();
  // A trap inside the one in force was opened later: it is the inner, topmost one.
  if (!trap_ || begin > trap_->begin) trap_ = TabStopTrap{begin, records_.size()};
  records_.push_back(TabStopRecord{TabStopRecord::EndTrap{}});
}

std::optional<TabStopEntry> TabStopMap::lookup(FocusId id) const {
  auto at = by_id_.find(id);
  if (at == by_id_.end()) return std::nullopt;
  return at->second;
}

namespace {

// The nearest tab stop one way from the entry's place in the order.
std::optional<TabStopEntry> nearest_tab_stop(const sum_tree::SumTree<TabStopEntry>& order, const TabStopEntry& entry,
                                             bool forward) {
  auto cursor = order.cursor<TabStopEntry::Key>();
  // The cursor moves before it tests, so the entry searched from is not itself returned.
  cursor.seek(entry.key(), sum_tree::Bias::Left);
  while (true) {
    if (forward) {
      cursor.next();
    } else {
      cursor.prev();
    }
    const TabStopEntry* item = cursor.item();
    if (item == nullptr) return std::nullopt;
    if (item->tab_stop) return *item;
  }
}

}  // namespace

std::optional<TabStopEntry> TabStopMap::next(const TabStopEntry& entry) const {
  return nearest_tab_stop(order_, entry, true);
}

std::optional<TabStopEntry> TabStopMap::prev(const TabStopEntry& entry) const {
  return nearest_tab_stop(order_, entry, false);
}

std::optional<FocusHandle> TabStopMap::handle_at(std::uint64_t insertion_index) const {
  if (insertion_index >= records_.size()) {
    VARA_PANIC("tab stop record {} is beyond the {} records of the frame", insertion_index, records_.size());
  }
  const auto* handle = std::get_if<TabStopRecord::Handle>(&records_[insertion_index].value);
  if (handle == nullptr) return std::nullopt;
  return handle->handle;
}

std::optional<TabStopEntry> TabStopMap::first() const {
  const TabStopEntry* entry = order_.first();
  return entry ? std::optional<TabStopEntry>(*entry) : std::nullopt;
}

std::optional<TabStopEntry> TabStopMap::last() const {
  const TabStopEntry* entry = order_.last();
  return entry ? std::optional<TabStopEntry>(*entry) : std::nullopt;
}

// Goes through the same calls as painting, so entries get new indexes and the path of any group
// open in this map: records 1 to 3 replayed into an empty map become 0 to 2. The source must be
// another map, as insert grows records_ while still reading the handle.
void TabStopMap::replay(const TabStopMap& from, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end && i < from.records_.size(); ++i) {
    const auto& value = from.records_[i].value;
    if (const auto* handle = std::get_if<TabStopRecord::Handle>(&value)) {
      insert(handle->handle);
    } else if (const auto* group = std::get_if<TabStopRecord::BeginGroup>(&value)) {
      begin_group(group->tab_index);
    } else if (std::holds_alternative<TabStopRecord::EndGroup>(value)) {
      end_group();
    } else if (std::holds_alternative<TabStopRecord::BeginTrap>(value)) {
      begin_trap();
    } else {
      end_trap();
    }
  }
}

namespace {

// Tab within a trap: its tab stops in order, the one after (before) the focused entry, wrapping;
// from outside the trap its first (last). A walk of the order, as a key press is rare.
std::optional<TabStopEntry> trapped_target(const TabStopMap& map, const TabStopTrap& trap,
                                           std::optional<TabStopEntry> current, bool forward) {
  std::vector<const TabStopEntry*> stops;
  for (const TabStopEntry& entry : map.order().iter()) {
    if (entry.tab_stop && trap.holds(entry)) stops.push_back(&entry);
  }
  if (stops.empty()) return std::nullopt;
  if (current && trap.holds(*current)) {
    // Places are compared by key, so a focused handle that is no tab stop still has somewhere to
    // go on from.
    if (forward) {
      for (const TabStopEntry* stop : stops) {
        if (current->key_ < stop->key_) return *stop;
      }
    } else {
      for (auto at = stops.rbegin(); at != stops.rend(); ++at) {
        if ((*at)->key_ < current->key_) return **at;
      }
    }
  }
  return forward ? *stops.front() : *stops.back();
}

}  // namespace

std::optional<FocusHandle> tab_target(const TabStopMap& map, std::optional<FocusId> focused, bool forward) {
  std::optional<TabStopEntry> current;
  if (focused && !focused->is_none()) current = map.lookup(*focused);
  if (const std::optional<TabStopTrap>& trap = map.trap()) {
    std::optional<TabStopEntry> target = trapped_target(map, *trap, current, forward);
    // A trap without tab stops gives no target; the search does not fall back to stops outside it.
    if (!target) return std::nullopt;
    return map.handle_at(target->insertion_index());
  }
  std::optional<TabStopEntry> candidate;
  if (current) candidate = forward ? map.next(*current) : map.prev(*current);
  // Either the focus has no entry in this frame or the search ran off the end, so it starts over
  // from the other end. A lone tab stop thus finds itself.
  if (!candidate) {
    std::optional<TabStopEntry> end = forward ? map.first() : map.last();
    // The end entry may be no tab stop: with stops only at 1 and 2 of entries 0 to 3, Shift+Tab
    // from nothing takes entry 3 and steps back to 2.
    if (end) candidate = end->tab_stop ? end : (forward ? map.next(*end) : map.prev(*end));
  }
  if (!candidate) return std::nullopt;
  return map.handle_at(candidate->insertion_index());
}

}  // namespace dore
