// Storing a new provider and model choice. The chat window changes the entities itself and then
// runs these on the runtime, detached, their failure only logged; neither changes `updated_at`.
// An id that names no row updates nothing and succeeds.
#pragma once

#include <cstdint>
#include <string>

#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<vara::Result<void>> update_conversation_provider_id(Services services, std::int64_t conversation_id,
                                                                    std::string provider_id);
scheduler::Task<vara::Result<void>> update_thread_provider_id_model_id(Services services, std::int64_t thread_id,
                                                                       std::string provider_id, std::string model_id);

}  // namespace vantrel_ai_chat::vid_irid
