/*
 * Checks the configuration's round trip through real files in a temporary folder: a save followed
 * by a load, saves that must fail, and texts that must load as the empty record. The folder
 * listing from names_in shows whether a save left its temporary file behind.
 */
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::app {
namespace {

// The order of a directory listing is unspecified, so the result suits comparison with a single
// expected name; more would need sorting.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path().filename());
  return out;
}

void write_text(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(AppConfig, ASaveCreatesTheFolderAndLoadsBackTheSameRecord) {
  ::xdb::test::TempDir dir;
  // Two folder levels are missing, so the save has to create both.
  auto path = dir.path() / "nested" / "config" / "app_config.json";
  AppConfigState config;
  // 312.5 has an exact binary form, so the exact float comparison after the round trip is sound.
  config.ai_chat_sidebar_width = 312.5f;
  config.ai_chat_window_bounds = ConfigWindowBounds{ConfigWindowBounds::Kind::Maximized, {10, 20}, {1280, 800}};
  config.ollama_api_url = vara::SharedString("http://127.0.0.1:11434");
  ASSERT_TRUE(config.save(path));
  EXPECT_EQ(AppConfigState::load(path), config);
  // Saving again replaces the file and leaves nothing else beside it.
  config.ai_chat_sidebar_width.reset();
  ASSERT_TRUE(config.save(path));
  EXPECT_EQ(AppConfigState::load(path), config);
  EXPECT_EQ(names_in(path.parent_path()), std::vector<std::string>{"app_config.json"});
}

TEST(AppConfig, AFailedSaveIsAnErrorAndLeavesNoTemporaryFile) {
  ::xdb::test::TempDir dir;
  AppConfigState config;
  config.ai_chat_sidebar_width = 1.0f;
  // The folder cannot be made: a file stands in its place.
  write_text(dir.path() / "blocked", "x");
  EXPECT_FALSE(config.save(dir.path() / "blocked" / "app_config.json"));
  // The file cannot be replaced: a folder holding something stands in its place.
  auto folder = dir.path() / "config";
  // A file cannot be renamed over a folder, so this save gets through creating, writing and
  // flushing and fails at the last step.
  std::filesystem::create_directories(folder / "app_config.json" / "inside");
  auto saved = config.save(folder / "app_config.json");
  ASSERT_FALSE(saved);
  // Shows that the failure came from the rename and not from an earlier step.
  EXPECT_NE(saved.error().chain().find("Renaming"), std::string::npos) << saved.error().chain();
  // The temporary file existed until the rename failed, so the single remaining name proves it was
  // removed.
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"app_config.json"});
}

TEST(AppConfig, AnythingMalformedLoadsAsTheEmptyRecord) {
  ::xdb::test::TempDir dir;
  auto path = dir.path() / "app_config.json";
  EXPECT_EQ(AppConfigState::load(path), AppConfigState{});  // missing
  // In order: empty text, no JSON, a wrong type, an unknown enumeration text, a repeated key,
  // trailing text, an array, and a byte that is not valid UTF-8. The last is an ordinary literal
  // because a raw string would keep \xff as four characters.
  for (std::string_view text : {"", "not json", R"({"ai_chat_sidebar_width":"wide"})", R"({"app_theme_mode":"Neon"})",
                                R"({"ai_chat_sidebar_width":1,"ai_chat_sidebar_width":2})", R"({} trailing)", "[1,2]",
                                "{\"ollama_api_url\":\"\xff\"}"}) {
    write_text(path, text);
    EXPECT_EQ(AppConfigState::load(path), AppConfigState{}) << text;
  }
  // Unknown keys are skipped.
  write_text(path, R"({"future_key":[1,{"a":2}],"ai_chat_sidebar_width":240})");
  EXPECT_EQ(AppConfigState::load(path).ai_chat_sidebar_width, std::optional<float>(240));
}

}  // namespace
}  // namespace vantrel_ai_chat::app
