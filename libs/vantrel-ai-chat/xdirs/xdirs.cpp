/*
 * Creates the folders inside the initializers of function-local statics, so a folder that is
 * removed while the program runs is not made again.
 */
#include "vantrel-ai-chat/xdirs/xdirs.h"

#include <system_error>

#include "vara/panic/panic.h"
#include "xdirs/dirs/dirs.h"

namespace vantrel_ai_chat::xdirs {

namespace {

const std::filesystem::path& data_dir() {
  static const std::filesystem::path dir = ::xdirs::data_dir("Vantrel-AI-Chat");
  return dir;
}

std::filesystem::path created(std::filesystem::path dir, const char* failure) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A folder that already exists sets no error, so only a real failure, such as denied access,
  // ends here.
  if (error) vara::panic(failure);
  return dir;
}

}  // namespace

const std::filesystem::path& db_path() {
  static const std::filesystem::path path = created(data_dir() / "db", "db dir should be created") / "main.sqlite";
  return path;
}

const std::filesystem::path& files_dir() {
  static const std::filesystem::path dir = created(data_dir() / "files", "files dir should be created");
  return dir;
}

}  // namespace vantrel_ai_chat::xdirs
