// Which images a message may show: only files of the program's own files folder, named by a
// "file://" URL. Anything else (an address on the network, a relative path, a path that leaves
// the folder through "..", a link or an absolute path elsewhere) is refused, and the message shows
// the image's alternative text in its place, so a reply cannot make the program fetch a URL or
// read a file of the user's.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantrel_ai_chat::ai_chat_window {

// The file's resolved path when `url` names a file inside `files_dir`.
std::optional<std::filesystem::path> local_media_path(std::string_view url, const std::filesystem::path& files_dir);

}  // namespace vantrel_ai_chat::ai_chat_window
