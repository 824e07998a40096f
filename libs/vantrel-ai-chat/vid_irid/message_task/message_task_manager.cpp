/*
 * Keeps each generation's task in a slot addressed by a versioned key, so that a message id is
 * enough to stop it. A key is reserved first, then the message is registered and the task stored
 * under it; stopping walks back from message id to key to slot. The free functions wrap the
 * manager's methods in entity updates and destroy the tasks they get back only after the update
 * has returned.
 */
#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"

#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "vara/panic/panic.h"

namespace vantrel_ai_chat::vid_irid {

GenerationKey KeyAllocator::reserve() {
  std::unique_lock lock(mutex_);
  ++occupied_;
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    // A freed slot has an even version, so setting the low bit moves it on to the next odd one.
    // Example: slot 0 is first handed out as {0, 1}, its release makes the version 2, and the next
    // reserve returns {0, 3}; the old {0, 1} no longer matches.
    versions_[index] |= 1;
    return {index, versions_[index]};
  }
  if (versions_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) vara::panic("too many generation keys");
  versions_.push_back(1);
  return {static_cast<std::uint32_t>(versions_.size() - 1), 1};
}

bool KeyAllocator::release(GenerationKey key) {
  std::unique_lock lock(mutex_);
  // Rejecting stale and even versions also keeps a second release of one key from putting the
  // index on the free list twice and lowering the count again.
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
  // Keys may be stored in any order: index 2 arriving first makes three slots, two of them empty.
  // The reference to the slot is taken after the resize, which can move the elements.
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
  // Copied because the erase below invalidates `found`.
  GenerationKey key = found->second;
  message_keys.erase(found);
  message_entities.erase(message_id);
  key_allocator->release(key);
  if (key.index >= tasks.size()) return std::nullopt;
  Slot& slot = tasks[key.index];
  // Releasing the key changed only the allocator's version; the slot still carries the version its
  // task was stored with, so the comparison holds for this message's own task and fails for
  // another generation's.
  if (!slot.task || slot.version != key.version) return std::nullopt;
  std::optional<scheduler::Task<void>> taken = std::move(slot.task);
  // A moved-from optional still counts as holding a value, so it is cleared explicitly to mark the
  // slot empty.
  slot.task.reset();
  return taken;
}

std::optional<dore::Entity<xmodels::Message>> MessageTaskManager::running_message(const dore::App& app,
                                                                                  std::int64_t message_id) const {
  auto found = message_entities.find(message_id);
  if (found == message_entities.end()) return std::nullopt;
  auto entity = found->second.upgrade();
  if (!entity || entity->read(app).async_status.kind != xdb::AsyncStatus::Kind::Awaiting) return std::nullopt;
  return entity;
}

void register_message(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                      const dore::Entity<xmodels::Message>& message, GenerationKey key) {
  std::int64_t message_id = message.read(app).id;
  app.update(manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    m.register_message(message_id, key, message.downgrade());
  });
}

void store_task(dore::App& app, const dore::Entity<MessageTaskManager>& manager, GenerationKey key,
                scheduler::Task<void> task) {
  auto replaced = app.update(manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    return m.store_task(key, std::move(task));
  });
  // Dropped here, outside the update: dropping a chain may run its remaining destructors.
  replaced.reset();
}

bool stop_running_generation(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                             std::int64_t message_id) {
  // A reply that has already finished ends here, and its key and entries stay registered.
  if (!manager.read(app).running_message(app, message_id)) return false;
  auto task = app.update(manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    return m.take_for_stop(message_id);
  });
  // Dropped here, outside the update: dropping a chain cancels it and may run its destructors.
  task.reset();
  return true;
}

void attach_running_generations(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                                const std::vector<xmodels::Thread>& threads) {
  const MessageTaskManager& m = manager.read(app);
  if (m.message_entities.empty()) return;
  for (const xmodels::Thread& thread : threads) {
    // Positions are collected first and the list is updated afterwards, so it isn't changed while
    // being read. Example: with ids 4, 5, 6 and only 5 generating, the pair (1, entity) is kept
    // and item 1 is replaced.
    std::vector<std::pair<std::size_t, dore::Entity<xmodels::Message>>> running;
    const auto& items = thread.message_vec_entity.read(app).items;
    for (std::size_t ix = 0; ix < items.size(); ++ix) {
      if (auto entity = m.running_message(app, items[ix].read(app).id)) running.emplace_back(ix, std::move(*entity));
    }
    if (running.empty()) continue;
    app.update(thread.message_vec_entity, [&](xmodels::VecEntity<xmodels::Message>& list,
                                              dore::Context<xmodels::VecEntity<xmodels::Message>>&) {
      for (auto& [ix, entity] : running) list.items[ix] = std::move(entity);
    });
  }
}

}  // namespace vantrel_ai_chat::vid_irid
