/*
 * Builds a temporary folder with files inside and outside the "files" folder, then checks which
 * ones deleting a content's files removes.
 */
#include "vantrel-ai-chat/xdb/content/delete_content_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::xdb {
namespace {

namespace fs = std::filesystem;

Part file_part(const fs::path& path) {
  return Part::file(File{SharedString(path.string()), std::nullopt, FileType::TXT});
}

void touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(DeleteContentFiles, RemovesOnlyFilesInsideTheFilesFolder) {
  sqlite::test::TempDir dir;
  auto files = dir.path() / "files";
  auto outside = dir.path() / "outside.txt";
  fs::create_directories(files / "sub");
  touch(files / "a.txt");
  touch(files / "sub" / "b.txt");
  touch(outside);
  // This link leads out of the folder, so files/escape/outside.txt looks inside by its spelling
  // but resolves to the outside file.
  fs::create_symlink(dir.path(), files / "escape");

  Content content = Content::parts({
      Part::text("text parts name no file"),
      file_part(files / "a.txt"),
      file_part(files / "sub" / "b.txt"),
      file_part(files / "missing.txt"),
      file_part(files / ".." / "outside.txt"),
      file_part(outside),
      file_part(files / "escape" / "outside.txt"),
      file_part(files / "sub"),
      Part::link(Link{SharedString(outside.string()), SharedString("")}),
  });
  // Two are a.txt and sub/b.txt. The missing file passes the folder check but nothing is removed,
  // so it is not counted.
  EXPECT_EQ(delete_content_files(content, files), 2);
  EXPECT_FALSE(fs::exists(files / "a.txt"));
  EXPECT_FALSE(fs::exists(files / "sub" / "b.txt"));
  EXPECT_TRUE(fs::exists(outside));
  // By now sub is empty, and remove would delete an empty folder; the directory check is what
  // keeps it.
  EXPECT_TRUE(fs::is_directory(files / "sub"));
  EXPECT_EQ(delete_content_files(Content::text(outside.string()), files), 0);
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
