/*
 * Builds small tar archives in memory, compresses them, and unpacks them into a folder inside a
 * temporary directory. One test checks the resulting tree, and the others check that unpacking
 * fails, mostly by looking for a piece of the error text. Because the tree lies one level below
 * the temporary directory, an entry that climbed out with ".." would show up beside it.
 */
#include "xupdate/archive/archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "vara/test_support/temp_dir.h"
#include "xupdate/test_support/update_archive.h"

namespace xupdate {
namespace {

namespace fs = std::filesystem;
using namespace xupdate::test;


// dir must be declared before root, whose initial value is computed from it. The tests hold the
// whole value, so the temporary directory lasts as long as they look at the tree.
struct Unpacked {
  vara::test::TempDir dir;
  fs::path root = dir.path() / "tree";
  vara::Result<void> result;
};

std::unique_ptr<Unpacked> unpack(const std::string& gzipped) {
  auto out = std::make_unique<Unpacked>();
  auto archive = out->dir.write("a.tar.gz", gzipped);
  out->result = unpack_archive(archive, out->root);
  return out;
}

TEST(UnpackArchive, WritesFilesFoldersAndLinksWithTheirModes) {
  // 135 characters, more than the 100 of the header's name field, so the name depends on the
  // long-name record of each style.
  const std::string long_name = "share/" + std::string(120, 'n') + "/deep.txt";
  for (LongNames style : {LongNames::Gnu, LongNames::Pax}) {
    // 300003 bytes need several rounds of the 64 KiB write buffer and end inside a block, leaving
    // 29 bytes of padding. The different ending shows that the last part arrives in its place.
    auto big = std::string(300'000, 'x') + "end";
    // No entry names bin, share or data as folders, so they must come from make_parents. The entry
    // after "data/big" is read correctly only if the padding was skipped exactly.
    auto u =
        unpack(gzip(tar({folder("./"), file("./bin/program", "#!/bin/sh\n", 04755), file(long_name, "long"),
                         file("data/big", big), symlink("bin/run", "program"), symlink("data/up", "../bin/program"),
                         hardlink("data/same", "data/big"), file("data/replaced", "one"), file("data/replaced", "two")},
                        style)));
    ASSERT_TRUE(u->result) << u->result.error().chain();
    EXPECT_EQ(read_file(u->root / "bin/program"), "#!/bin/sh\n");
    struct stat st {};
    ASSERT_EQ(::stat((u->root / "bin/program").c_str(), &st), 0);
    // The mask includes the set-id and sticky bits, so a surviving 04000 would make the comparison
    // fail.
    EXPECT_EQ(st.st_mode & 07777, 0755u) << "the set-id bit is dropped, the rest kept";
    EXPECT_EQ(read_file(u->root / long_name), "long");
    EXPECT_EQ(read_file(u->root / "data/big"), big);
    EXPECT_EQ(fs::read_symlink(u->root / "bin/run"), "program");
    EXPECT_EQ(read_file(u->root / "data/up"), "#!/bin/sh\n");
    // Two names for one file: "data/big" and "data/same".
    EXPECT_EQ(fs::hard_link_count(u->root / "data/big"), 2u);
    EXPECT_EQ(read_file(u->root / "data/replaced"), "two");
  }
}

// Every archive here would write, or point, outside the folder, or makes what a tree of the
// program never holds. Each fails, and nothing lands outside.
TEST(UnpackArchive, RefusesWhatLeavesTheFolder) {
  struct Case {
    std::string label;
    std::vector<TarEntry> entries;
    std::string error;
  };
  // Entries before the last one only prepare the refusal. "a/l" to "../x" is a permitted link, so
  // that case fails at the hard link to it; "l/x" is refused although l points to a folder inside
  // the tree.
  const std::vector<Case> cases = {
      {"absolute name", {file("/tmp/evil", "x")}, "leaves the folder, name=/tmp/evil"},
      {"parent entry", {file("../evil", "x")}, "leaves the folder, name=../evil"},
      {"parent inside the name", {file("a/../../evil", "x")}, "leaves the folder"},
      {"absolute link", {symlink("l", "/etc")}, "link leaves the folder"},
      {"link above the folder", {symlink("a/l", "../../x")}, "link leaves the folder"},
      {"link up after a name", {folder("c"), symlink("b", "c"), symlink("l", "b/..")}, "link leaves the folder"},
      {"entry below a link", {folder("d"), symlink("l", "d"), file("l/x", "x")}, "below a link"},
      {"hard link to a link", {symlink("a/l", "../x"), hardlink("h", "a/l")}, "not one of its files"},
      {"hard link out", {hardlink("h", "../x")}, "link leaves the folder"},
      {"fifo", {fifo("pipe")}, "device or fifo, name=pipe"},
  };
  for (const auto& c : cases) {
    auto u = unpack(gzip(tar(c.entries)));
    ASSERT_FALSE(u->result) << c.label;
    EXPECT_NE(u->result.error().chain().find(c.error), std::string::npos)
        << c.label << ": " << u->result.error().chain();
    // The place where "../evil" and "a/../../evil" would land, seen from the tree.
    EXPECT_FALSE(fs::exists(u->dir.path() / "evil")) << c.label;
  }
}

TEST(UnpackArchive, FailsOnWhatIsNotAWholeArchive) {
  std::string whole = gzip(tar({file("a", std::string(5000, 'a'))}));
  std::string damaged_header = tar({file("a", "a")});
  // Changes a byte behind the NUL of the name "a": the name still reads the same, but the sum is
  // off by one.
  damaged_header[3] ^= 1;
  // Leaves the header and 1536 of the 5000 data bytes. It is compressed after the cut, so the gzip
  // data is whole and the error must come from the tar reading.
  std::string cut_tar = tar({file("a", std::string(5000, 'a'))}).substr(0, 2048);
  for (const auto& [label, bytes, error] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"not gzip", "plain text", "is not gzip data"},
           {"cut gzip", whole.substr(0, whole.size() / 2), "ends before its compressed data"},
           {"damaged header", gzip(damaged_header), "damaged entry header"},
           {"cut tar", gzip(cut_tar), "ends inside an entry"},
       }) {
    auto u = unpack(bytes);
    ASSERT_FALSE(u->result) << label;
    EXPECT_NE(u->result.error().chain().find(error), std::string::npos) << label << ": " << u->result.error().chain();
  }
}

TEST(UnpackArchive, NeedsAFolderThatDoesNotExistYet) {
  vara::test::TempDir dir;
  auto archive = dir.write("a.tar.gz", gzip(tar({file("a", "a")})));
  // The archive itself is good, so only the existing folder can make this fail.
  fs::create_directory(dir.path() / "tree");
  EXPECT_FALSE(unpack_archive(archive, dir.path() / "tree"));
}

}  // namespace
}  // namespace xupdate
