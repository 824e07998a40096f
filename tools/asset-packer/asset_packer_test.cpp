// Runs the packer and the assembler on manifests in a scratch folder: the failures the build
// relies on (duplicate paths, missing files, a file that changed after packing) must stop it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Each test writes input files and a manifest into a scratch folder of its own, runs the packer on
// them as a child process, and may then run the assembler on the set.S the packer left there.
// Packing therefore has to come before assembling, and the tests judge both programs by exit
// status alone.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Exit status of the program run with `args`, with its output discarded.
int run(std::vector<std::string> args) {
  // The pointers lead into the strings of `args`, which must not change until the spawn; the list
  // ends with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal also gives -1, which no exit status (0 to 255) can equal.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class AssetPacker : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("asset_packer_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    auto path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // child reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  int pack(const std::string& manifest_text) {
    return run(
        {ASSET_PACKER, write("manifest.txt", manifest_text), "set", path("set.S"), path("set.cpp"), path("set.h")});
  }
  int assemble() {
    std::vector<std::string> args{ASM_COMPILER, "-c", path("set.S"), "-o", path("set.o")};
    if (std::string(ASM_MODE).size() != 0) args.push_back(ASM_MODE);
    return run(args);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(AssetPacker, PackedSetAssembles) {
  auto a = write("a.txt", "alpha");
  auto b = write("b \"q\".txt", "beta");
  ASSERT_EQ(pack("x/a\t" + a + "\nx/b\t" + b + "\n"), 0);
  EXPECT_EQ(assemble(), 0);
}

TEST_F(AssetPacker, RejectsTwoFilesForOnePath) {
  auto a = write("a.txt", "alpha");
  auto b = write("b.txt", "beta");
  EXPECT_NE(pack("same\t" + a + "\nsame\t" + b + "\n"), 0);
}

TEST_F(AssetPacker, RejectsMissingFilesAndMalformedLines) {
  EXPECT_NE(pack("x\t" + path("missing.txt") + "\n"), 0);
  EXPECT_NE(pack("no tab here\n"), 0);
}

TEST_F(AssetPacker, BlobFailsToAssembleWhenAFileChangedSizeAfterPacking) {
  auto a = write("a.txt", "alpha");
  ASSERT_EQ(pack("a\t" + a + "\n"), 0);
  // The file grows from 5 to 14 bytes while set.S stays as packed.
  write("a.txt", "alpha and more");
  EXPECT_NE(assemble(), 0);
}

}  // namespace
