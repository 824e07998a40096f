#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"

#include <limits>
#include <mutex>

#include "vara/panic/panic.h"

namespace vantrel_ai_chat::vid_irid {

GenerationKey KeyAllocator::reserve() {
  std::unique_lock lock(mutex_);
  ++occupied_;
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    versions_[index] |= 1;
    return {index, versions_[index]};
  }
  if (versions_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) vara::panic("too many generation keys");
  versions_.push_back(1);
  return {static_cast<std::uint32_t>(versions_.size() - 1), 1};
}

bool KeyAllocator::release(GenerationKey key) {
  std::unique_lock lock(mutex_);
  if (key.index >= versions_.size() || versions_[key.index] != key.version || (key.version & 1) == 0) return false;
  ++versions_[key.index];
  free_.push_back(key.index);
  --occupied_;
  return true;
}

std::size_t KeyAllocator::occupied() const {
  std::shared_lock lock(mutex_);
  return occupied_;
}

std::optional<scheduler::Task<void>> MessageTaskManager::store_task(GenerationKey key, scheduler::Task<void> task) {
  if (tasks.size() <= key.index) tasks.resize(key.index + 1);
  Slot& slot = tasks[key.index];
  if (slot.task && slot.version > key.version) return task;  // a stale key: the newer task stays
  std::optional<scheduler::Task<void>> replaced = std::move(slot.task);
  slot.task = std::move(task);
  slot.version = key.version;
  return replaced;
}

std::optional<scheduler::Task<void>> MessageTaskManager::take_for_stop(std::int64_t message_id) {
  auto found = message_keys.find(message_id);
  if (found == message_keys.end()) return std::nullopt;
  GenerationKey key = found->second;
  message_keys.erase(found);
  key_allocator->release(key);
  if (key.index >= tasks.size()) return std::nullopt;
  Slot& slot = tasks[key.index];
  if (!slot.task || slot.version != key.version) return std::nullopt;
  std::optional<scheduler::Task<void>> taken = std::move(slot.task);
  slot.task.reset();
  return taken;
}

void register_message(dore::App& app, const dore::Entity<MessageTaskManager>& manager, std::int64_t message_id,
                      GenerationKey key) {
  app.update(manager,
             [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) { m.register_message(message_id, key); });
}

void store_task(dore::App& app, const dore::Entity<MessageTaskManager>& manager, GenerationKey key,
                scheduler::Task<void> task) {
  auto replaced = app.update(manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    return m.store_task(key, std::move(task));
  });
  // Dropped here, outside the update: dropping a chain may run its remaining destructors.
  replaced.reset();
}

}  // namespace vantrel_ai_chat::vid_irid
