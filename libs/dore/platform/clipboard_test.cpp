/*
 * Checks how an item's entries become text, how an image gets its id, and that clipboard writes
 * and reads pass from the App through to the test platform.
 */
#include "dore/platform/clipboard.h"

#include <gtest/gtest.h>

#include "dore/app/app.h"
#include "dore/image/resource.h"
#include "dore/test_support/test_platform.h"

namespace dore {
namespace {

TEST(ClipboardItem, TextJoinsItsStringsAndFallsBackToThePaths) {
  // The path entry sits between the strings to show that it adds neither text nor a separator.
  ClipboardItem strings{
      {ClipboardString{"one ", std::nullopt}, ExternalPaths{{"/tmp/a"}}, ClipboardString{"two", "m"}}};
  EXPECT_EQ(strings.text(), "one two") << "strings win over paths";
  ClipboardItem paths{{ExternalPaths{{"/tmp/a", "/tmp/b"}}}};
  EXPECT_EQ(paths.text(), "/tmp/a\n/tmp/b");
  ClipboardItem image{{Image::from_bytes(EncodedFormat::Png, {1, 2, 3})}};
  EXPECT_EQ(image.text(), std::nullopt);
}

TEST(ClipboardItem, AnImagesIdIsTheHashOfItsBytes) {
  std::vector<std::uint8_t> bytes{9, 8, 7};
  // `bytes` is passed as a copy, so it is still intact for the second hash.
  EXPECT_EQ(Image::from_bytes(EncodedFormat::Jpeg, bytes).id, hash_bytes(bytes));
}

TEST(ClipboardItem, TheAppReadsWhatItWroteThroughThePlatform) {
  auto platform = std::make_shared<test::TestPlatform>();
  auto app = App::create(platform);
  EXPECT_EQ(app->read_from_clipboard(), std::nullopt);
  app->write_to_clipboard(ClipboardItem::new_string("copied"));
  // Reading from the platform directly shows that the App handed the item on.
  EXPECT_EQ(platform->read_from_clipboard(), ClipboardItem::new_string("copied"));
  EXPECT_EQ(app->read_from_clipboard()->text(), "copied");
}

}  // namespace
}  // namespace dore
