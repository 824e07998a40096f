#include "dore/entity/ref_counts.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

constexpr std::uint32_t kMaxSlots = 0xffffffffu;

bool leak_backtraces_enabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("LEAK_BACKTRACE");
    return value != nullptr && *value != '\0';
  }();
  return enabled;
}

std::vector<void*> capture_frames() {
  std::vector<void*> frames(64);
  int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  frames.resize(static_cast<std::size_t>(count));
  return frames;
}

std::string resolve_frames(const std::vector<void*>& frames) {
  std::unique_ptr<char*, decltype(&std::free)> symbols(
      ::backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
  std::string text;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    text += fmt::format("  {:2}: {}\n", i, symbols ? symbols.get()[i] : "?");
  }
  return text;
}

}  // namespace

EntityRefCounts::EntityRefCounts() {
  // Slot 0 is never handed out, so the first entity gets index 1.
  slots_.emplace_back(0, 0);
}

EntityRefCounts::~EntityRefCounts() {
  std::string report = leak_report();
  if (!report.empty()) XLOG_WARN("dore::entity::ref_counts", "{}", report);
}

const EntityRefCounts::Slot* EntityRefCounts::find(EntityId id) const {
  if (id.index >= slots_.size() || id.index == 0) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.version == id.version && (slot.version & 1) ? &slot : nullptr;
}

EntityId EntityRefCounts::reserve() {
  std::unique_lock guard(lock_);
  if (free_head_ != EntityId::kNullIndex) {
    std::uint32_t index = free_head_;
    Slot& slot = slots_[index];
    free_head_ = static_cast<std::uint32_t>(slot.value.load(std::memory_order_relaxed));
    slot.version += 1;
    slot.value.store(1, std::memory_order_relaxed);
    ++live_;
    return EntityId{index, slot.version};
  }
  if (slots_.size() >= kMaxSlots) vara::panic("SlotMap number of elements overflow");
  slots_.emplace_back(1, 1);
  ++live_;
  return EntityId{static_cast<std::uint32_t>(slots_.size() - 1), 1};
}

void EntityRefCounts::increment(EntityId id) {
  std::shared_lock guard(lock_);
  const Slot* slot = find(id);
  if (!slot) vara::panic("detected over-release of a entity");
  if (const_cast<Slot*>(slot)->value.fetch_add(1, std::memory_order_relaxed) == 0) {
    vara::panic("Detected over-release of a entity.");
  }
}

void EntityRefCounts::decrement(EntityId id) {
  std::uint64_t previous;
  {
    std::shared_lock guard(lock_);
    const Slot* slot = find(id);
    if (!slot) vara::panic("detected over-release of a handle.");
    previous = const_cast<Slot*>(slot)->value.fetch_sub(1, std::memory_order_acq_rel);
  }
  if (previous == 0) vara::panic("Detected over-release of a entity.");
  if (previous == 1) {
    // Releasing the shared lock before taking the exclusive one is safe: a count of zero cannot be
    // raised again (upgrades refuse it) and the slot is freed only once its id is in the list.
    std::unique_lock guard(lock_);
    dropped_.push_back(id);
  }
}

bool EntityRefCounts::try_upgrade(EntityId id) {
  std::shared_lock guard(lock_);
  const Slot* slot = find(id);
  if (!slot) return false;
  auto& value = const_cast<Slot*>(slot)->value;
  std::uint64_t current = value.load(std::memory_order_relaxed);
  while (current != 0) {
    if (value.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

std::vector<EntityId> EntityRefCounts::take_dropped_locked() {
  std::vector<EntityId> ids = std::move(dropped_);
  dropped_.clear();
  for (EntityId id : ids) {
    if (!find(id)) vara::panic(fmt::format("dropped entity {} has no count slot", id.debug()));
    Slot& slot = slots_[id.index];
    slot.version += 1;
    slot.value.store(free_head_, std::memory_order_relaxed);
    free_head_ = id.index;
    --live_;
  }
  return ids;
}

std::uint64_t EntityRefCounts::register_handle(EntityId id, std::optional<std::string_view> type_name) {
  std::optional<std::vector<void*>> backtrace;
  if (leak_backtraces_enabled()) backtrace = capture_frames();
  std::unique_lock guard(lock_);
  std::uint64_t handle_id = next_handle_id_++;
  auto [record, inserted] = entity_handles_.try_emplace(id);
  if (inserted) record->second.type_name = type_name ? std::string(*type_name) : std::string("<unknown>");
  record->second.handles.emplace(handle_id, std::move(backtrace));
  return handle_id;
}

void EntityRefCounts::unregister_handle(EntityId id, std::uint64_t handle_id) {
  std::unique_lock guard(lock_);
  auto record = entity_handles_.find(id);
  if (record == entity_handles_.end()) return;
  record->second.handles.erase(handle_id);
  if (record->second.handles.empty()) entity_handles_.erase(record);
}

std::uint64_t EntityRefCounts::count(EntityId id) const {
  std::shared_lock guard(lock_);
  const Slot* slot = find(id);
  return slot ? slot->value.load(std::memory_order_relaxed) : 0;
}

std::size_t EntityRefCounts::live_handles(EntityId id) const {
  std::shared_lock guard(lock_);
  auto record = entity_handles_.find(id);
  return record == entity_handles_.end() ? 0 : record->second.handles.size();
}

bool EntityRefCounts::handle_has_backtrace(EntityId id, std::uint64_t handle_id) const {
  std::shared_lock guard(lock_);
  auto record = entity_handles_.find(id);
  if (record == entity_handles_.end()) return false;
  auto handle = record->second.handles.find(handle_id);
  return handle != record->second.handles.end() && handle->second.has_value();
}

std::string EntityRefCounts::leak_report() const {
  std::shared_lock guard(lock_);
  std::string report;
  for (const auto& [id, record] : entity_handles_) {
    for (const auto& [handle_id, backtrace] : record.handles) {
      if (backtrace) {
        report += fmt::format("Leaked handle for entity {} ({}):\n{}\n", record.type_name, id.debug(),
                              resolve_frames(*backtrace));
      } else {
        report += fmt::format("Leaked handle for entity {} ({}): (export LEAK_BACKTRACE to find allocation site)\n",
                              record.type_name, id.debug());
      }
    }
  }
  return report;
}

}  // namespace dore
