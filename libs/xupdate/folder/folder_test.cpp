/*
 * Checks the folder operations on real files in a temporary directory: what is removed, what must
 * remain, and which folders count as updatable.
 */
#include "xupdate/folder/folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "vara/test_support/temp_dir.h"

namespace xupdate {
namespace {

namespace fs = std::filesystem;

TEST(RemoveTree, RemovesLinksWithoutFollowingThem) {
  vara::test::TempDir dir;
  fs::create_directories(dir.path() / "outside/kept");
  std::ofstream(dir.path() / "outside/kept/file") << "mine";
  fs::create_directories(dir.path() / "update/0.14.0/bin");
  std::ofstream(dir.path() / "update/0.14.0/bin/program") << "x";
  // Links at two levels, one to a folder and one to a file, both leading to content that must
  // survive.
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "update/0.14.0/to-outside");
  fs::create_symlink(dir.path() / "outside/kept/file", dir.path() / "update/file-link");
  ASSERT_TRUE(remove_tree(dir.path() / "update"));
  // symlink_status looks at the link itself. With a plain exists, a leftover link whose target is
  // gone would pass as removed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "update")));
  EXPECT_TRUE(fs::exists(dir.path() / "outside/kept/file"));

  // A folder path that is itself a link: the link goes, what it names stays.
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "update");
  ASSERT_TRUE(remove_tree(dir.path() / "update"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "update")));
  EXPECT_TRUE(fs::exists(dir.path() / "outside/kept/file"));
  EXPECT_TRUE(remove_tree(dir.path() / "nothing-here"));
}

TEST(InstalledFolder, IsUpdatableOnlyWithTheMarker) {
  vara::test::TempDir dir;
  auto installed = dir.path() / "vantrel-ai-chat";
  fs::create_directory(installed);
  EXPECT_FALSE(is_updatable_install(installed));
  // The marker is empty: only its presence as a regular file counts, not its content.
  std::ofstream(installed / "install.marker") << "";
  EXPECT_TRUE(is_updatable_install(installed));
  EXPECT_FALSE(is_updatable_install(dir.path() / "missing"));
}

TEST(WriteFileAtomically, ReplacesTheContentWhole) {
  vara::test::TempDir dir;
  auto path = dir.path() / "version.txt";
  ASSERT_TRUE(write_file_atomically(path, "0.14.0"));
  // The second write meets an existing file, so it shows that the rename replaces it and does not
  // fail.
  ASSERT_TRUE(write_file_atomically(path, "0.15.0"));
  EXPECT_EQ(read_small_file(path), "0.15.0");
  // The temporary file has become the real one, so nothing may remain under its own name.
  EXPECT_FALSE(fs::exists(dir.path() / "version.txt.partial"));
  EXPECT_EQ(read_small_file(dir.path() / "none"), std::nullopt);
}

}  // namespace
}  // namespace xupdate
