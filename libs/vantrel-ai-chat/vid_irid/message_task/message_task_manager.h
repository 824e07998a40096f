// MessageTaskManager: the running generation of every assistant message of a chat window, so that
// the user can stop it. A send or a regeneration reserves a generation key, maps the assistant
// message to it once the message exists and stores the chain's task under it; stopping the
// message drops that task, which cancels every step not yet run.
//
// A key is a slot index and a version; an occupied slot has an odd version and releasing a slot
// advances it, so a released key never matches again. Keys come from an allocator behind its own
// lock, so they are reserved without updating the manager entity. Entries stay until the message
// is stopped, also after their generation has ended by itself.
//
// A message has at most one running generation, found by its id: the manager keeps the entity the
// generation writes into, so that a conversation opened again shows that entity (still generating,
// still streaming, still stoppable) in place of the one read from its row, and so that a new
// generation, an edit or a deletion of the message stops the running one first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"

namespace vantrel_ai_chat::vid_irid {

struct GenerationKey {
  std::uint32_t index = 0;
  std::uint32_t version = 0;
  bool operator==(const GenerationKey&) const = default;
};

class KeyAllocator {
 public:
  // Reuses the most recently freed slot, else appends one (version 1).
  GenerationKey reserve();
  // Frees the key's slot when the key is current; false for a stale key.
  bool release(GenerationKey key);
  std::size_t occupied() const;

 private:
  mutable std::shared_mutex mutex_;
  std::vector<std::uint32_t> versions_;
  std::vector<std::uint32_t> free_;  // most recently freed last
  std::size_t occupied_ = 0;
};

struct MessageTaskManager {
  struct Slot {
    std::optional<scheduler::Task<void>> task;
    std::uint32_t version = 0;
  };
  std::vector<Slot> tasks;
  std::unordered_map<std::int64_t, GenerationKey> message_keys;
  // The entity each registered message's generation writes into; weak, so that a reply whose
  // generation has ended goes with its conversation.
  std::unordered_map<std::int64_t, dore::WeakEntity<xmodels::Message>> message_entities;
  std::shared_ptr<KeyAllocator> key_allocator = std::make_shared<KeyAllocator>();

  GenerationKey reserve_key() const { return key_allocator->reserve(); }
  void register_message(std::int64_t message_id, GenerationKey key, dore::WeakEntity<xmodels::Message> entity = {}) {
    message_keys[message_id] = key;
    message_entities[message_id] = std::move(entity);
  }
  // The entity of the message's running generation: registered, still held by its chain and
  // still generating. None once it has finished or was stopped.
  std::optional<dore::Entity<xmodels::Message>> running_message(const dore::App& app, std::int64_t message_id) const;
  // Keeps the task under the key, unless a newer version holds the slot (the new task is dropped
  // then). Returns the task that gave way, for the caller to drop outside the entity's update.
  std::optional<scheduler::Task<void>> store_task(GenerationKey key, scheduler::Task<void> task);
  // Forgets the message, releases its key and hands out its task (to be dropped); none when the
  // message was not registered.
  std::optional<scheduler::Task<void>> take_for_stop(std::int64_t message_id);
};

// Registers the message, and the entity its generation writes into, under the key in the manager
// entity.
void register_message(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                      const dore::Entity<xmodels::Message>& message, GenerationKey key);
// Stores the chain's task in the manager entity.
void store_task(dore::App& app, const dore::Entity<MessageTaskManager>& manager, GenerationKey key,
                scheduler::Task<void> task);
// Stops the message's running generation (dropped, as the stop action does, but the message's state
// is the caller's); nothing happens when none runs. True when one was stopped.
bool stop_running_generation(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                             std::int64_t message_id);
// A conversation opened again: each message of these threads whose generation runs is replaced in
// its thread's list by the entity that generation writes into (before anything shows the lists).
void attach_running_generations(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                                const std::vector<xmodels::Thread>& threads);

}  // namespace vantrel_ai_chat::vid_irid
