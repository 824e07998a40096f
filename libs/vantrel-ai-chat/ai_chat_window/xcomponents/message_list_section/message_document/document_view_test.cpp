// A message's rich text drawn in a window of the test platform by either styled set: its lists
// with their bullets and numbers, its PDF files as cards that open the file, a model's videos each
// in a player of its own, and media outside the files folder as their names only.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/document_view.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "ai/xmessage_content/file_path_to_url.h"
#include "dore/test_support/div_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xtest_support/drawn_text.h"
#include "video/engine/playback_core.h"
#include "video/test_support/clip_writer.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

namespace fs = std::filesystem;
using dore::px;
using headless::rich_text::RichTextRenderer;
using theme::ThemeVariant;

// Uses the program's own conversion, so the src attributes in these tests have the form the
// program gives to file paths.
std::string url_of(const fs::path& path) {
  return std::string(ai::xmessage_content::file_path_to_url(vara::SharedString(path.string())).view());
}

// Each test runs once for each theme variant. The window's callback is build, which draws whatever
// document_ holds, so a test changes the picture by setting document_ and redrawing.
class DocumentViewTest : public ::testing::TestWithParam<ThemeVariant> {
 protected:
  DocumentViewTest() : window_([this](dore::Window& w, dore::App& a) { return build(w, a); }, {px(800), px(1000)}) {
    fs::create_directories(files_);
    theme::ThemeSettings settings;
    settings.variant = GetParam();
    // The theme has to be in place before show gives the window a document to draw.
    app().insert_global(theme::Theme::build(settings));
  }
  ~DocumentViewTest() override {
    // With the document gone, the redraw builds an empty column, which lets go of the video
    // players before the wait below.
    document_.reset();
    window_.redraw();
    // Videos close on threads of their own.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until no playback core is left, so that one test's videos do not run on into the next.
    // The time limit keeps a core that never closes from hanging the run.
    while (video::running_playback_cores() != 0 && std::chrono::steady_clock::now() < give_up) {
      window_.dispatcher().run_until_parked();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  dore::App& app() { return window_.app(); }
  dore::test::TestPlatformWindow& platform_window() { return *window_.fixture.platform_window; }

  // The message's Markdown, converted as its document converts it, then drawn.
  void show(std::string markdown) {
    // A new renderer for each call, so nothing converted for an earlier Markdown is left in it.
    dore::Entity<RichTextRenderer> renderer = RichTextRenderer::create(app());
    app().update(renderer, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
      r.set_markdown(vara::SharedString(markdown));
      cx.notify();
    });
    document_ = MessageDocument{vara::SharedString(markdown), renderer};
    window_.redraw();
    window_.redraw();
  }
  std::vector<std::string> lines() { return test::drawn_lines(platform_window()); }
  bool drawn(std::string_view text) { return test::drawn_text_at(platform_window(), text).has_value(); }
  void click(std::string_view text) {
    std::optional<test::DrawnGlyph> at = test::drawn_text_at(platform_window(), text);
    // A failing ASSERT in a helper leaves only the helper: the test is marked as failed but goes
    // on after the call.
    ASSERT_TRUE(at) << text;
    // One pixel in from the glyph's corner puts the pointer inside the text and not on its edge.
    // The pointer is moved there before the click, as a real one would be.
    window_.move(at->x + 1, at->y + 1);
    window_.click(at->x + 1, at->y + 1);
    window_.redraw();
  }
  // The black player cards of a model's videos.
  std::size_t video_cards() {
    std::size_t count = 0;
    for (const dore::Quad& quad : platform_window().last_scene()->quads()) {
      // The height tells a player from small black shapes; with an exact match on black, other
      // cards are not counted.
      if (quad.fill.color == dore::Hsla::black() && quad.bounds.size.height.value >= 300) ++count;
    }
    return count;
  }

  dore::AnyElement build(dore::Window&, dore::App&) {
    dore::Div column = dore::div();
    column.style().size.width = dore::Length::pixels(600);
    // Without a document the column stays empty, which the destructor relies on.
    if (document_) column = std::move(column).child(document_view(*document_, files_));
    return dore::into_any_element(std::move(column));
  }

  xfile::test::TempDir dir_;
  fs::path files_ = dir_.path() / "files";
  std::optional<MessageDocument> document_;
  // Declared last, so it is built after the members that build reads and destroyed before them.
  dore::test::DivWindow window_;
};

TEST_P(DocumentViewTest, ListItemsShowTheirBulletOrNumber) {
  // The nested item must get a different bullet from the outer ones, and the numbered list must
  // begin at the 3 it was written with, not at 1.
  show("Steps:\n\n- one\n- two\n  - inner\n\n3. three\n4. four\n");
  std::vector<std::string> drawn = lines();
  for (std::string_view line : {"▪one", "▪two", "•inner", "3.three", "4.four"}) {
    // Whole lines are compared, so a marker must stand on the same line as its text, with nothing
    // between them.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end())
        << line << " in " << ::testing::PrintToString(drawn);
  }
}

TEST_P(DocumentViewTest, APdfIsACardThatOpensItsFileAndOneOutsideTheFilesFolderOnlyItsName) {
  const fs::path report = files_ / "a.pdf";
  std::ofstream(report) << "%PDF-1.4";
  // This file really exists, so if it does not open, the reason is its place outside the files
  // folder and not that it is missing.
  const fs::path secret = dir_.path() / "b.pdf";
  std::ofstream(secret) << "%PDF-1.4";
  show(
      fmt::format("<embed name=\"a.pdf\" src=\"{}\" class=\"user-content\" />\n\n"
                  "<embed name=\"b.pdf\" src=\"{}\" class=\"assistant-content\" />\n",
                  url_of(report), url_of(secret)));
  ASSERT_TRUE(drawn("a.pdf"));
  ASSERT_TRUE(drawn("b.pdf"));
  // The refused card is clicked first, while the list of opened paths is still empty. The exact
  // list at the end then shows that the other click opened one file, once.
  click("b.pdf");
  EXPECT_TRUE(window_.fixture.platform->opened_paths().empty());
  click("a.pdf");
  EXPECT_EQ(window_.fixture.platform->opened_paths(), std::vector<fs::path>{report});
}

TEST_P(DocumentViewTest, EachOfAModelsVideosPlaysInAPlayerOfItsOwn) {
  const fs::path clip = files_ / "clip.mp4";
  video::test::ClipOptions options;
  options.container = "mp4";
  ASSERT_TRUE(video::test::write_clip(clip, options).has_value());
  const fs::path outside = dir_.path() / "elsewhere.mp4";
  // A copy of the same clip, so the two differ in their folder and not in whether they can be
  // played.
  fs::copy_file(clip, outside);
  // The same clip twice, the user's own attachment, and a clip that is not the program's.
  show(
      fmt::format("<video title=\"clip.mp4\" src=\"{0}\" class=\"assistant-content\" />\n\n"
                  "<video title=\"clip.mp4\" src=\"{0}\" class=\"assistant-content\" />\n\n"
                  "<video title=\"mine.mp4\" src=\"{0}\" class=\"user-content\" />\n\n"
                  "<video title=\"elsewhere.mp4\" src=\"{1}\" class=\"assistant-content\" />\n",
                  url_of(clip), url_of(outside)));
  // Of the four tags only the first two give a player. They share one src, so players are not
  // merged by address.
  EXPECT_EQ(video_cards(), 2u);
  EXPECT_TRUE(drawn("elsewhere.mp4"));
  // The user's video shows not even its title, unlike the refused one above.
  EXPECT_FALSE(drawn("mine.mp4"));
  // Each player opens the clip and shows its first picture on a surface of its own.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Clips are opened in the background, so the loop keeps redrawing and running the dispatcher
  // until both surfaces appear. After 20 seconds it gives up, and the check below reports how many
  // there were.
  while (platform_window().surface_textures().size() < 2 && std::chrono::steady_clock::now() < give_up) {
    window_.redraw();
    window_.dispatcher().run_until_parked();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(platform_window().surface_textures().size(), 2u);
}

// The last argument names the runs after their variant, so a failure shows which styled set it
// belongs to.
INSTANTIATE_TEST_SUITE_P(BothSets, DocumentViewTest, ::testing::Values(ThemeVariant::Brennet, ThemeVariant::VelmorUI),
                         [](const auto& info) { return info.param == ThemeVariant::Brennet ? "Brennet" : "VelmorUI"; });

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
