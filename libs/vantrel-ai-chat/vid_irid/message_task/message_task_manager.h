// MessageTaskManager: the running generation of every assistant message of a chat window, so that
// the user can stop it. A send or a regeneration reserves a generation key, maps the assistant
// message to it once the message exists and stores the chain's task under it; stopping the
// message drops that task, which cancels every step not yet run.
//
// A key is a slot index and a version; an occupied slot has an odd version and releasing a slot
// advances it, so a released key never matches again. Keys come from an allocator behind its own
// lock, so they are reserved without updating the manager entity. Entries stay until the message
// is stopped, also after their generation has ended by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"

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
  std::shared_ptr<KeyAllocator> key_allocator = std::make_shared<KeyAllocator>();

  GenerationKey reserve_key() const { return key_allocator->reserve(); }
  void register_message(std::int64_t message_id, GenerationKey key) { message_keys[message_id] = key; }
  // Keeps the task under the key, unless a newer version holds the slot (the new task is dropped
  // then). Returns the task that gave way, for the caller to drop outside the entity's update.
  std::optional<scheduler::Task<void>> store_task(GenerationKey key, scheduler::Task<void> task);
  // Forgets the message, releases its key and hands out its task (to be dropped); none when the
  // message was not registered.
  std::optional<scheduler::Task<void>> take_for_stop(std::int64_t message_id);
};

// Registers the message under the key in the manager entity.
void register_message(dore::App& app, const dore::Entity<MessageTaskManager>& manager, std::int64_t message_id,
                      GenerationKey key);
// Stores the chain's task in the manager entity.
void store_task(dore::App& app, const dore::Entity<MessageTaskManager>& manager, GenerationKey key,
                scheduler::Task<void> task);

}  // namespace vantrel_ai_chat::vid_irid
