/*
 * Checks that the icon enumeration, the packed table and the checked-in SVG files agree. Two tests
 * turn enumerators into paths and look them up in the table; one of them also renders each file to
 * a mask. The last runs the glyph writer as a child process into a temporary directory and
 * compares its files with the checked-in ones byte for byte. The writer, the font directory and
 * the icon directory come from macros set by the build.
 */
#include "ai-icons/asset_manager/asset_manager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dore/image/asset_source.h"
#include "dore/svg/svg_renderer.h"

// POSIX leaves this declaration to the program. It must stay outside the namespaces to name the C
// library's variable.
extern char** environ;

namespace ai_icons {
namespace {

namespace fs = std::filesystem;

TEST(AiIcons, VariantsInTheirOrderWithTheirFiles) {
  // A row's position is the value its enumerator must have: OpenAI stands at index 3, so it must
  // equal 3. A new icon needs a row at its own position and both counts below raised.
  const std::vector<std::pair<AiIcon, const char*>> order = {
      {AiIcon::Ai, "ai"},
      {AiIcon::Anthropic, "anthropic"},
      {AiIcon::Claude, "claude"},
      {AiIcon::OpenAI, "open-ai"},
      {AiIcon::Ollama, "ollama"},
      {AiIcon::GoogleAI, "google-ai"},
      {AiIcon::HuggingFace, "hugging-face"},
      {AiIcon::Stability, "stability"},
      {AiIcon::Gemini, "gemini"},
      {AiIcon::XAI, "x-ai"},
      {AiIcon::LMStudio, "lm-studio"},
      {AiIcon::AmazonBedrock, "amazon-bedrock"},
      {AiIcon::KlingAI, "kling-ai"},
      {AiIcon::DeepSeek, "deep-seek"},
      {AiIcon::Replicate, "replicate"},
      {AiIcon::V0, "v0"},
      {AiIcon::OpenRouter, "open-router"},
      {AiIcon::GithubCopilot, "github-copilot"},
      {AiIcon::Arrow, "arrow"},
      {AiIcon::Text, "text"},
      {AiIcon::Image, "image"},
      {AiIcon::Audio, "audio"},
      {AiIcon::Video, "video"},
      {AiIcon::Reasoning, "reasoning"},
      {AiIcon::ReasoningNone, "reasoning-none"},
      {AiIcon::ReasoningEffortOne, "reasoning-effort-one"},
      {AiIcon::ReasoningEffortTwo, "reasoning-effort-two"},
      {AiIcon::ReasoningEffortThree, "reasoning-effort-three"},
  };
  ASSERT_EQ(kAiIconCount, 28u);
  // With 28 distinct paths found below, this count also proves that the table holds no file
  // without an icon.
  ASSERT_EQ(ai_icon_assets().entries().size(), 28u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(order[i].first), i);
    EXPECT_EQ(file_name(order[i].first), order[i].second);
    EXPECT_TRUE(ai_icon_assets().find(ai_icon_path(order[i].first))) << order[i].second;
  }
}

TEST(AiIcons, EveryIconDrawsInkInTheTextColourAlone) {
  dore::SvgRenderer renderer(std::make_shared<dore::EmbeddedAssets>(ai_icon_assets()));
  for (std::size_t i = 0; i < kAiIconCount; ++i) {
    std::string path = ai_icon_path(static_cast<AiIcon>(i));
    auto bytes = ai_icon_assets().find(path);
    ASSERT_TRUE(bytes);
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    EXPECT_NE(text.find("viewBox=\"0 0 24 24\""), std::string::npos) << path;
    EXPECT_NE(text.find("currentColor"), std::string::npos) << path;
    // Any '#' fails the icon, so a "url(#id)" reference is ruled out as well as a colour like
    // "#fff".
    EXPECT_EQ(text.find('#'), std::string::npos) << path << " carries a colour of its own";

    auto mask = renderer.render_mask({dore::SharedString(path), {24, 24}}, std::nullopt);
    ASSERT_TRUE(mask && *mask) << path;
    int inked = 0;
    // Counts the pixels more than about half covered: 129 counts, 128 does not. Nine of them pass
    // and eight fail, so a blank or barely visible drawing is caught.
    for (auto alpha : (*mask)->alpha) inked += alpha > 128;
    EXPECT_GT(inked, 8) << path;
  }
}

// The monograms are checked in; the glyph writer must still write exactly them.
TEST(AiIcons, CheckedInMonogramsAreWhatTheGlyphWriterWrites) {
  // The process id keeps simultaneous runs apart. Clearing the directory first matters because a
  // leftover file would be compared and counted too.
  fs::path out = fs::temp_directory_path() / ("ai_icon_glyphs_" + std::to_string(getpid()));
  fs::remove_all(out);
  std::vector<std::string> args{AI_ICON_GLYPHS, std::string(VANTREL_FONTS_DIR) + "/ibm-plex-sans/IBMPlexSans-Bold.ttf",
                                out.string()};
  // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
  // list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and takes the program as a path without searching
  // PATH.
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  // The files are read only after the writer has ended, so none is seen half written.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::size_t written = 0;
  for (const auto& file : fs::directory_iterator(out)) {
    ++written;
    // A checked-in file that cannot be opened reads as empty, and so differs from any written file
    // with content.
    EXPECT_EQ(read(file.path()), read(fs::path(VANTREL_AI_ICONS) / file.path().filename())) << file.path();
  }
  // The loop passes when nothing was written; this count does not.
  EXPECT_EQ(written, 18u);
  fs::remove_all(out);
}

}  // namespace
}  // namespace ai_icons
