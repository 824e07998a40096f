#include "vantrel-ai-chat/xmodels/content/delete_content_files.h"

#include "vantrel-ai-chat/xdb/content/delete_content_files.h"

namespace vantrel_ai_chat::xmodels::content {

scheduler::Task<void> delete_content_files(std::vector<xdb::Content> contents, std::filesystem::path files_dir) {
  // Removals are short blocking calls; they run on the runtime worker that runs this task.
  for (const auto& content : contents) (void)xdb::delete_content_files(content, files_dir);
  co_return;
}

}  // namespace vantrel_ai_chat::xmodels::content
