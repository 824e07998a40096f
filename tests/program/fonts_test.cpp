// The embedded fonts on the real text system: they register and resolve, and a font file the
// text system refuses stops start-up.
#include <gtest/gtest.h>

#include "dore-linux/platform/linux_platform.h"
#include "dore-linux/test_support/xvfb.h"
#include "dore/app/app.h"
#include "dore/text/font.h"
#include "vantrel-ai-chat/main/embedded_fonts/embedded_fonts.h"
#include "vantrel-ai-chat/main/font_assets/font_assets.h"

namespace {

// An asset source of fixed files.
class FixedAssets final : public dore::AssetSource {
 public:
  explicit FixedAssets(std::string bytes) : bytes_(std::move(bytes)) {}
  // A path other than the one fixed name gives an empty optional, which reports the asset as
  // absent and not as a failed load.
  vara::Result<std::optional<dore::AssetBytes>> load(std::string_view path) const override {
    if (path != "fonts/broken.ttf") return std::nullopt;
    // The bytes point into `bytes_` with no copy made here, so this object has to outlive their
    // use.
    return dore::AssetBytes::borrowed(
        {reinterpret_cast<const std::uint8_t*>(bytes_.data()), static_cast<std::size_t>(bytes_.size())});
  }

 private:
  std::string bytes_;
};

std::shared_ptr<dore_linux::LinuxPlatform> platform() {
  dore_linux::LinuxPlatformOptions options;
  options.display = dore_linux::test::XvfbServer::instance().display();
  // Neither test opens a window, so both graphics hooks stay null.
  options.create_gpu_device = nullptr;
  options.create_window_renderer = nullptr;
  auto created = dore_linux::LinuxPlatform::create(std::move(options));
  EXPECT_TRUE(created) << created.error().chain();
  return *created;
}

TEST(EmbeddedFonts, RegisterWithTheTextSystemSkippingAbsentAssets) {
  auto app = dore::App::create(platform());
  vantrel_ai_chat::FontAssets assets;
  auto paths = assets.list("fonts");
  // Counted before the two extra paths go in, which make it 28; embedding or dropping a font
  // changes this number.
  EXPECT_EQ(paths.size(), 26u);
  paths.push_back(vara::SharedString::from_static("fonts/missing/Missing-Regular.ttf"));
  paths.push_back(vara::SharedString::from_static("fonts/readme.txt"));
  app->enter([&](dore::App& app) { vantrel_ai_chat::register_embedded_fonts(app, paths, assets); });
  auto names = app->platform().text_system()->all_font_names();
  // Looks for family names as the text system reports them, not for asset paths.
  for (std::string_view family : {"IBM Plex Sans", "IBM Plex Serif", "IBM Plex Mono"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), family), names.end()) << family;
  }
}

TEST(EmbeddedFonts, AFontTheTextSystemRefusesIsFatal) {
  // The threadsafe style runs the test binary anew for the child, instead of going on in a bare
  // fork that lacks the parent's other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Must equal the path `FixedAssets` answers to; any other would count as absent and never reach
  // the text system.
  const std::vector<vara::SharedString> broken = {vara::SharedString::from_static("fonts/broken.ttf")};
  FixedAssets assets("this is not a font file");
  // The app is made inside the statement, so it lives only in the child; the message is matched
  // against the child's standard error.
  EXPECT_DEATH(
      {
        auto app = dore::App::create(platform());
        app->enter([&](dore::App& app) { vantrel_ai_chat::register_embedded_fonts(app, broken, assets); });
      },
      "Fonts should be initialized");
}

}  // namespace
