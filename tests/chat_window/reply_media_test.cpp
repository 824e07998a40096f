// A reply's media in the window, in each styled set: an image of the files folder is a card 200 to
// 400 pixels wide showing the picture, which a double click (not a single one) hands to the
// system's opener; images that leave the folder (an absolute path elsewhere, a link out, "..")
// are never read, so none of their pixels reach the screen, and the reply's HTML text is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chat_window_fixture.h"
#include "dore/test_support/encoded_images.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"
#include "vantrel-ai-chat/xdb/message/message.h"

namespace vantrel_ai_chat::test {
namespace {

namespace fs = std::filesystem;

// A picture of one colour.
void write_png(const fs::path& path, std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g,
               std::uint8_t b) {
  // Four bytes a pixel, with alpha fixed at 255: an opaque picture keeps its exact colour on
  // screen, whatever background a theme draws behind it.
  dore::test::Bytes rgba;
  for (std::uint32_t i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  dore::test::Bytes png = dore::test::encode_png(width, height, rgba);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

class ReplyMediaWindowTest : public ChatWindowTest, public ::testing::WithParamInterface<theme::ThemeVariant> {
 protected:
  ReplyMediaWindowTest() {
    // Loaded first and saved back whole, so the settings other than the theme keep their values.
    // It has to be on disk before the test calls start().
    app::AppConfigState config = app::AppConfigState::load(config_file());
    config.theme_variant = GetParam();
    EXPECT_TRUE(config.save(config_file()));

    // The folder has to exist before the pictures are written, because an ofstream creates no
    // directories.
    fs::create_directories(files);
    // Wider than a card may be, so the card's bound shows.
    write_png(files / "stored.png", 600, 150, 255, 0, 255);
    write_png(profile.path() / "outside.png", 300, 150, 0, 255, 0);
    // The link's own path lies inside the files folder and only its target lies outside, so
    // comparing path prefixes would not be enough to refuse it.
    fs::create_symlink(profile.path() / "outside.png", files / "link.png");
    opener = profile.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened_log.string() + "'\n").string();
    fs::permissions(opener, fs::perms::owner_all);

    // Only the first image may become a card. The other three all lead to the green outside.png:
    // directly, through the link, and by three ".." steps from files back up to the profile
    // folder.
    const std::string reply = "Here it is:\n\n<img src=\"" + stored_url() +
                              "\" class=\"assistant-content\">\n\n"
                              "![elsewhere](file://" +
                              (profile.path() / "outside.png").string() +
                              ")\n\n"
                              "<img src=\"file://" +
                              (files / "link.png").string() +
                              "\" alt=\"linked\">\n\n"
                              "<img src=\"file://" +
                              (files / ".." / ".." / ".." / "outside.png").string() +
                              "\" alt=\"climbed\">\n\n"
                              "<div>IIII</div>\n";
    // The card's element id includes this offset, so it is searched for instead of written out:
    // "Here it is:" and two newlines put the first tag at 13.
    card_at = reply.find("<img");
    write_store([&](sqlite::Connection& connection) {
      const auto stored = store_ollama_thread(connection, "Pictures");
      conversation = stored.conversation;
      (void)xdb::message::create_message(connection, stored.thread, xdb::Role::User, xdb::Content::text("Draw it"))
          .value();
      (void)xdb::message::create_message(connection, stored.thread, xdb::Role::Assistant, xdb::Content::text(reply))
          .value();
    });
  }

  std::string stored_url() const { return "file://" + (files / "stored.png").string(); }
  // Until the opener has run there is no log; the stream then fails to open and the result is an
  // empty list, which the test reads as "nothing opened".
  std::vector<std::string> opened() const {
    std::ifstream in(opened_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The pixels inside `bounds` (or the whole window) of this colour.
  int count_colour(const dore_linux::RgbaImage& shown, bool (*is)(const std::uint8_t* rgba),
                   std::optional<dore::Bounds<dore::DeviceUnits>> bounds = std::nullopt) const {
    int x0 = 0, y0 = 0, x1 = shown.width, y1 = shown.height;
    if (bounds) {
      x0 = int(bounds->origin.x.value), y0 = int(bounds->origin.y.value);
      x1 = x0 + int(bounds->size.width.value), y1 = y0 + int(bounds->size.height.value);
    }
    int n = 0;
    // Clamped to the image, so a card partly outside the window never indexes past the pixels. The
    // rows are packed at 4 bytes a pixel: in a window 1280 wide, pixel (10, 2) starts at byte (2 *
    // 1280 + 10) * 4 = 10280.
    for (int y = std::max(y0, 0); y < std::min(y1, shown.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, shown.width); ++x)
        n += is(&shown.pixels[(std::size_t(y) * std::size_t(shown.width) + std::size_t(x)) * 4]);
    return n;
  }

  fs::path files = profile.path() / "data" / "Vantrel-AI-Chat" / "files";
  fs::path opened_log = profile.path() / "opened.log";
  std::int64_t conversation = 0;
  std::size_t card_at = 0;
};

// Loose limits let slightly altered shades of the test pictures count, while white, grey and black
// fail both tests.
bool magenta(const std::uint8_t* c) { return c[0] > 200 && c[1] < 60 && c[2] > 200; }
bool green(const std::uint8_t* c) { return c[1] > 200 && c[0] < 60 && c[2] < 60; }

TEST_P(ReplyMediaWindowTest, AnImageOfTheFilesFolderIsACardThatOpensOnADoubleClickAndNoOtherIsRead) {
  start();
  const dore::ElementId preview = dore::ElementId::named_integer(
      vara::SharedString::from_static("ConversationPreviewButton"), static_cast<std::uint64_t>(conversation));
  ASSERT_TRUE(wait_for_element(preview));
  ASSERT_TRUE(click(preview));
  // A card is named by its image's address and its place in the reply.
  const dore::ElementId card = dore::ElementId::named_integer(vara::SharedString(stored_url()), card_at);
  ASSERT_TRUE(wait_for_element(card)) << "the reply's image is a card";

  dore_linux::RgbaImage shown;
  // Pixels and bounds are taken afresh on every try, since the card can be laid out before its
  // picture is drawn. The limit grows with the card: one 400 wide needs more than 20000 magenta
  // pixels.
  ASSERT_TRUE(wait_for([&] {
    shown = pixels();
    auto bounds = element(card);
    return bounds && count_colour(shown, magenta, bounds) > bounds->size.width.value * 50;
  })) << "the card shows the picture";
  const dore::Bounds<dore::DeviceUnits> bounds = *element(card);
  EXPECT_GE(bounds.size.width.value, 200);
  EXPECT_LE(bounds.size.width.value, 400) << "a 600 pixel picture is shown at most 400 wide";
  // Time for any other image to have been read and drawn.
  wait_for([] { return false; }, std::chrono::milliseconds(800));
  // A new capture is needed, as the last one dates from the moment the card was filled. The whole
  // window is searched, because a wrongly drawn image could stand anywhere.
  shown = pixels();
  EXPECT_EQ(count_colour(shown, green), 0) << "no image outside the files folder is drawn";

  const std::string cx = std::to_string(int(bounds.center().x.value));
  const std::string cy = std::to_string(int(bounds.center().y.value));
  const std::string win = std::to_string(window);
  ASSERT_EQ(x_client({"xdotool", "mousemove", "--window", win, cx, cy, "sleep", "0.1", "click", "1"}).exit_code, 0);
  // The pause gives a wrongly started opener time to write its log, and keeps this click apart
  // from the pair that follows.
  wait_for([] { return false; }, std::chrono::milliseconds(800));
  EXPECT_TRUE(opened().empty()) << "a single click opens nothing";
  // The pointer still rests on the card from the step before, so no move is needed.
  ASSERT_EQ(x_client({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"}).exit_code, 0);
  EXPECT_TRUE(wait_for([&] { return !opened().empty(); })) << "a double click opens the picture";
  EXPECT_EQ(opened(), std::vector<std::string>{fs::canonical(files / "stored.png").string()});
}

INSTANTIATE_TEST_SUITE_P(BothSets, ReplyMediaWindowTest,
                         ::testing::Values(theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI),
                         [](const auto& info) {
                           // GoogleTest appends this name to the test's, so it must be unique and
                           // free of spaces.
                           return info.param == theme::ThemeVariant::VelmorUI ? std::string("VelmorUI")
                                                                              : std::string("Brennet");
                         });

}  // namespace
}  // namespace vantrel_ai_chat::test
