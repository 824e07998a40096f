// Removing the files that a message's content names, when the message, its thread or its
// conversation is deleted. Only files inside the data folder's "files" folder are ever removed:
// a stored path pointing elsewhere (a database edited by hand, a path with "..") is left alone.
// Every failure is ignored; the caller deletes the row regardless.
#pragma once

#include <filesystem>

#include "vantrel-ai-chat/xdb/content/content.h"

namespace vantrel_ai_chat::xdb {

// Blocking; run it off the main thread. Returns the number of files removed.
int delete_content_files(const Content& content, const std::filesystem::path& files_dir);

}  // namespace vantrel_ai_chat::xdb
