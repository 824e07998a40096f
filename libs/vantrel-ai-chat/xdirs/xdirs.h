// The application's own folders: the data folder "Vantrel-AI-Chat" with the database file
// "db/main.sqlite" and the "files" folder of attachments and generated media. Each path is
// computed once per process, on first use from any thread, and never changes afterwards.
#pragma once

#include <filesystem>

namespace vantrel_ai_chat::xdirs {

// The database file; the "db" folder (and its parents) is created first. Stops the program with
// "db dir should be created" when that fails.
const std::filesystem::path& db_path();
// The "files" folder, created (with its parents) when computed. Stops the program with "files dir
// should be created" when that fails.
const std::filesystem::path& files_dir();

}  // namespace vantrel_ai_chat::xdirs
