/*
 * The parser is tested by a round trip and by damaged copies of one good command line, and swap_in
 * by running it on real folders below a temporary directory. SwapTest sets up the installed
 * folder, stage() adds an archive with its signature, and expect_untouched() checks that a refused
 * swap changed nothing. swap_in is called directly, so no process is waited for or started.
 */
#include "xupdate/helper/helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "vara/test_support/temp_dir.h"
#include "xupdate/folder/layout.h"
#include "xupdate/signature/signature.h"
#include "xupdate/test_support/update_archive.h"

namespace xupdate {
namespace {

namespace fs = std::filesystem;
using namespace xupdate::test;


TEST(HelperArguments, RoundTripAndRefuseAnythingElse) {
  HelperArguments arguments{"/c/update/0.14.0", "/opt/vantrel-ai-chat", 4242, "vantrel-ai-chat", "00ff", true};
  auto line = arguments.to_command_line();
  // The views point into the strings of `line`, which must therefore live as long as they and the
  // lists copied from them.
  std::vector<std::string_view> views(line.begin(), line.end());
  auto parsed = HelperArguments::parse(views);
  ASSERT_TRUE(parsed) << parsed.error().chain();
  EXPECT_EQ(parsed->staged, arguments.staged);
  EXPECT_EQ(parsed->installed, arguments.installed);
  EXPECT_EQ(parsed->pid, 4242);
  EXPECT_EQ(parsed->program, "vantrel-ai-chat");
  EXPECT_EQ(parsed->public_key_hex, "00ff");
  EXPECT_TRUE(parsed->open);

  // Replaces the value of one option in a copy of the good line. Everything else stays valid, so
  // the expected error can only come from that value.
  auto with = [&](std::string_view option, std::string_view value) {
    std::vector<std::string_view> changed = views;
    for (std::size_t i = 0; i + 1 < changed.size(); i += 2)
      if (changed[i] == option) changed[i + 1] = value;
    return changed;
  };
  // Drops the last pair, which is --open because to_command_line writes it last.
  std::vector<std::string_view> missing(views.begin(), views.end() - 2);
  std::vector<std::string_view> twice = views;
  twice.insert(twice.end(), {"--open", "false"});
  std::vector<std::string_view> unknown = views;
  unknown.insert(unknown.end(), {"--force", "yes"});
  // In "no value" eleven words remain, so --open stands at index 10 with nothing after it. In
  // "unknown" all the required options are present, which shows that an extra one is refused in
  // its own right.
  for (const auto& [label, input, error] :
       std::vector<std::tuple<std::string, std::vector<std::string_view>, std::string>>{
           {"missing", missing, "--open is missing"},
           {"twice", twice, "--open is given twice"},
           {"unknown", unknown, "unknown option --force"},
           {"no value", std::vector<std::string_view>(views.begin(), views.end() - 1), "--open needs a value"},
           {"pid", with("--pid", "12x"), "--pid 12x is not a process id"},
           {"open", with("--open", "yes"), "--open takes true or false"},
           {"program path", with("--program", "../bin/sh"), "is not a file name"},
           {"relative folder", with("--installed", "opt/x"), "absolute"},
           {"key", with("--key", "xyz"), "--key is not hex"},
       }) {
    auto refused = HelperArguments::parse(input);
    ASSERT_FALSE(refused) << label;
    EXPECT_NE(refused.error().message().find(error), std::string::npos) << label << ": " << refused.error().message();
  }
}

// An installed program 0.13.0 and the archive of 0.14.0 staged in the update folder.
struct SwapTest : ::testing::Test {
  // The path members already have their values when this body runs, since member initializers come
  // before it.
  SwapTest() {
    fs::create_directories(installed / "share");
    std::ofstream(installed / kInstallMarker) << "installed by make install";
    std::ofstream(installed / "vantrel-ai-chat") << "old program";
    std::ofstream(installed / "share/version") << "0.13.0";
    fs::create_directories(update);
  }
  // Without an explicit signature the archive is signed with the fixture's own key, the one
  // arguments() passes on. Calling it again overwrites the files of the previous case.
  void stage(const std::string& archive, std::optional<std::string> signature = std::nullopt) {
    std::ofstream(archive_path_of(staged), std::ios::binary) << archive;
    std::ofstream(signature_path_of(archive_path_of(staged)), std::ios::binary)
        << signature.value_or(key.sign(archive));
    // The staged tree stays empty on purpose: files that turn up in the installed folder after a
    // swap can only have come from the archive.
    fs::create_directories(staged);
    std::ofstream(update / kVersionFile) << "0.14.0";
  }
  // The pid only becomes part of the temporary folder names here, so 1 is as good as any other.
  HelperArguments arguments() const {
    return {staged, installed, 1, "vantrel-ai-chat", to_hex(key.public_key()), false};
  }
  void expect_untouched() {
    EXPECT_EQ(read_file(installed / "vantrel-ai-chat"), "old program");
    EXPECT_EQ(read_file(installed / "share/version"), "0.13.0");
    // A forgotten ".new-1" or ".old-1" folder would show up as a second entry.
    for (const auto& entry : fs::directory_iterator(dir.path() / "opt")) {
      EXPECT_EQ(entry.path().filename(), "vantrel-ai-chat") << "nothing is left beside the installed folder";
    }
  }

  vara::test::TempDir dir;
  SigningKey key;
  // These paths are built from the members declared before them, so the order of the declarations
  // matters.
  fs::path installed = dir.path() / "opt" / "vantrel-ai-chat";
  fs::path update = dir.path() / "cache" / "update";
  fs::path staged = update / "0.14.0";
};

TEST_F(SwapTest, MovesTheVerifiedReleaseInAndTidiesUp) {
  // A release whose archive carries no marker of its own.
  stage(gzip(tar({file("vantrel-ai-chat", "new program", 0755), file("share/version", "0.14.0")})));
  auto swapped = swap_in(arguments());
  ASSERT_TRUE(swapped) << swapped.error().chain();
  EXPECT_EQ(read_file(installed / "vantrel-ai-chat"), "new program");
  EXPECT_EQ(read_file(installed / "share/version"), "0.14.0");
  // The archive has no marker, so this text must have been carried over from the old folder.
  // Without it the next update would be refused.
  EXPECT_EQ(read_file(installed / kInstallMarker), "installed by make install");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "opt"), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(update)) << "the archive, its signature, the tree and version.txt are gone";
}

TEST_F(SwapTest, LeavesTheInstalledFolderAsItWasOnEveryFailure) {
  const std::string good = gzip(tar({file("vantrel-ai-chat", "new program", 0755)}));
  SigningKey stranger;
  struct Case {
    std::string label;
    std::string archive;
    std::optional<std::string> signature;
    std::string error;
  };
  // Only the first case fails at the signature. The other two are signed with the right key, so
  // they get past verification and fail on what the archive holds. One fixture serves all the
  // cases because each failure has to leave it unchanged.
  for (const auto& c : std::vector<Case>{
           {"another key's signature", good, stranger.sign(good), "not signed by the publisher"},
           {"no program", gzip(tar({file("share/version", "0.14.0")})), std::nullopt, "has no program vantrel-ai-chat"},
           {"a hostile entry", gzip(tar({file("vantrel-ai-chat", "x", 0755), file("../../escaped", "x")})),
            std::nullopt, "leaves the folder"},
       }) {
    stage(c.archive, c.signature);
    auto swapped = swap_in(arguments());
    ASSERT_FALSE(swapped) << c.label;
    EXPECT_NE(swapped.error().chain().find(c.error), std::string::npos) << c.label << ": " << swapped.error().chain();
    expect_untouched();
    // The archive is unpacked in a folder directly under "opt", so "../../escaped" would land
    // exactly here.
    EXPECT_FALSE(fs::exists(dir.path() / "escaped"));
  }
  // Comes last because it alters the fixture. The archive and its signature are good, so the
  // missing marker is the only reason left to refuse.
  fs::remove(installed / kInstallMarker);
  stage(good);
  auto unmarked = swap_in(arguments());
  ASSERT_FALSE(unmarked);
  EXPECT_NE(unmarked.error().message().find("not an installed folder"), std::string::npos);
}

}  // namespace
}  // namespace xupdate
