// The naming rule, and the generator's refusals: a name outside the rule and two files that give
// one enumerator must stop the build.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "variant_name.h"

// The naming rule is tested by calling it directly, the generator by running it as a child process
// on a names file in a scratch folder. Those tests look at its exit status and at the text of the
// header and source it writes, so `generate` has to run before `read`.
extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(VariantName, FollowsTheNamingRule) {
  struct Case {
    const char* file;
    const char* variant;
  };
  // A letter right after a digit is capitalised like the start of a word: "badge-3d" gives
  // Badge3D, but "auth-2fa" gives Auth2Fa, as the "a" follows a letter.
  const Case cases[] = {
      {"layout-sidebar-right", "LayoutSidebarRight"},
      {"align-left-2", "AlignLeft2"},
      {"badge-3d", "Badge3D"},
      {"grid-3x3", "Grid3X3"},
      {"auth-2fa", "Auth2Fa"},
      {"crop-1-1", "Crop11"},
      {"sort-a-z", "SortAZ"},
      {"party-popper", "PartyPopper"},
      {"x", "X"},
      {"v0", "V0"},
      {"a-b-2", "AB2"},
      {"reasoning-effort-three", "ReasoningEffortThree"},
  };
  for (const auto& c : cases) EXPECT_EQ(icon_names::variant_name(c.file), std::string(c.variant)) << c.file;
}

TEST(VariantName, RefusesNamesOutsideTheRule) {
  // A digit may open a later word, as in "badge-3d", but not the whole name, since no enumerator
  // can start with one.
  for (const char* file : {"", "3d", "-a", "a-", "a--b", "Bold", "a_b", "a.b", "caf\xc3\xa9", "a b"}) {
    EXPECT_EQ(icon_names::variant_name(file), std::nullopt) << file;
  }
}

class IconNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("icon_names_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The generator's exit status over these names.
  int generate(const std::string& names) {
    std::ofstream(dir_ / "names.txt", std::ios::binary) << names;
    std::vector<std::string> args{ICON_NAMES,   (dir_ / "names.txt").string(),   "TestIcon",
                                  "test_icons", (dir_ / "test_icon.h").string(), (dir_ / "test_icon.cpp").string(),
                                  "test_icon.h"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string read(const std::string& name) {
    // A file that cannot be opened reads as empty text, so the searches in the tests then fail.
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(IconNames, WritesTheEnumeratorsAndFileNamesInTheGivenOrder) {
  // The names run against alphabetical order, so a sorted list would not match.
  ASSERT_EQ(generate("zoom-out\ncrop-1-1\nbadge-3d\n"), 0);
  std::string header = read("test_icon.h");
  EXPECT_NE(header.find("enum class TestIcon : std::uint16_t {\n  ZoomOut,\n  Crop11,\n  Badge3D,\n};"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("kTestIconCount = 3;"), std::string::npos);
  EXPECT_NE(read("test_icon.cpp").find("\"zoom-out\",\n    \"crop-1-1\",\n    \"badge-3d\",\n"), std::string::npos);
}

TEST_F(IconNames, GivenNamesReplaceTheRule) {
  // By the rule the first two would be OpenAi and LmStudio; "v0" has no tab and still follows the
  // rule.
  ASSERT_EQ(generate("open-ai\tOpenAI\nlm-studio\tLMStudio\nv0\n"), 0);
  EXPECT_NE(read("test_icon.h").find("  OpenAI,\n  LMStudio,\n  V0,\n"), std::string::npos);
  EXPECT_NE(read("test_icon.cpp").find("\"open-ai\",\n    \"lm-studio\",\n    \"v0\",\n"), std::string::npos);
}

TEST_F(IconNames, FailsOnACollisionAndOnABadName) {
  // Both names give Crop11, as the rule drops the dashes.
  EXPECT_NE(generate("crop-1-1\ncrop-11\n"), 0);
  EXPECT_NE(generate("check\ncheck\n"), 0);
  EXPECT_NE(generate("check\nCheck\n"), 0);
  EXPECT_NE(generate("check\n1st\n"), 0);
  EXPECT_NE(generate(""), 0);
  EXPECT_NE(generate("open-ai\tOpenAI\nopen-a-i\tOpenAI\n"), 0);
  EXPECT_NE(generate("open-ai\topen_ai\n"), 0);
  // The runs share one folder, so a header written by any of them would be found here; the
  // generator reads all names before it writes.
  EXPECT_FALSE(fs::exists(dir_ / "test_icon.h"));
}

}  // namespace
