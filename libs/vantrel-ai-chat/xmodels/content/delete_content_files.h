// Removing the attachment files that message contents name, as a runtime task: the contents one
// after the other, every failure ignored. Only files inside the "files" folder are removed.
#pragma once

#include <filesystem>
#include <vector>

#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xdb/content/content.h"

namespace vantrel_ai_chat::xmodels::content {

scheduler::Task<void> delete_content_files(std::vector<xdb::Content> contents, std::filesystem::path files_dir);

}  // namespace vantrel_ai_chat::xmodels::content
