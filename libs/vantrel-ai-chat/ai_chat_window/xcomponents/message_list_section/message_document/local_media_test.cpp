/*
 * Builds a real folder with a picture beside it and a link to that picture inside, then compares
 * the answer for each URL in a table with the expected path or none.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/local_media.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ai/xmessage_content/file_path_to_url.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

namespace fs = std::filesystem;

std::string url_of(const fs::path& path) {
  return std::string(ai::xmessage_content::file_path_to_url(vara::SharedString(path.string())).view());
}

TEST(LocalMediaTest, OnlyFilesOfTheFilesFolderAreShown) {
  xfile::test::TempDir dir;
  const fs::path files = dir.path() / "files";
  fs::create_directories(files / "nested");
  std::ofstream(files / "a b.png") << "png";
  std::ofstream(files / "nested" / "c.png") << "png";
  // A real file next to the folder, so its refusal does not hang on the file being absent.
  std::ofstream(dir.path() / "secret.png") << "png";
  fs::create_symlink(dir.path() / "secret.png", files / "link.png");

  struct Case {
    std::string url;
    // Empty when refused; otherwise canonical, since the function returns resolved paths and the
    // temporary folder may itself be reached through a link.
    std::optional<fs::path> shown;
  };
  const Case cases[] = {
      {url_of(files / "a b.png"), fs::canonical(files / "a b.png")},
      {url_of(files / "nested" / "c.png"), fs::canonical(files / "nested" / "c.png")},
      {url_of(dir.path() / "secret.png"), std::nullopt},
      {"file://" + (files / ".." / "secret.png").string(), std::nullopt},
      {url_of(files / "link.png"), std::nullopt},  // a link out of the folder
      {url_of(files), std::nullopt},               // the folder itself
      {"https://example.com/a.png", std::nullopt},
      {"http://127.0.0.1:9/a.png", std::nullopt},
      {"a b.png", std::nullopt},
      {"file://remote-host" + (files / "a b.png").string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the printed URL tells which one
    // failed.
    EXPECT_EQ(local_media_path(c.url, files), c.shown) << c.url;
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
