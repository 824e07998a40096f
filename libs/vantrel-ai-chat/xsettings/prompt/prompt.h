// The prompt library's edits from the settings window: each writes the store on the runtime, then
// changes the list on the main thread, which is notified. A created prompt goes last in the list, where
// the store's order (by id) puts it after a restart; an updated one keeps its place and entity; a
// deleted one leaves the list. A store error is the task's error and
// changes no entity; an App gone meanwhile leaves the store changed and the list as it was.
#pragma once

#include <cstdint>
#include <string>

#include "dore/app/app.h"
#include "dore/vec_entity/vec_entity.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xsettings {

using PromptList = dore::VecHandle<xdb::Prompt>;

scheduler::Task<vara::Result<void>> create_prompt(dore::App& app, std::string name, std::string content,
                                                  PromptList prompts);
scheduler::Task<vara::Result<void>> update_prompt(dore::App& app, std::int64_t prompt_id, std::string name,
                                                  std::string content, PromptList prompts);
scheduler::Task<vara::Result<void>> delete_prompt(dore::App& app, std::int64_t prompt_id, PromptList prompts);

}  // namespace vantrel_ai_chat::xsettings
