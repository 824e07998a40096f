/*
 * Checks how an item's entries become text, and that an item written through the App reaches the
 * platform and comes back equal.
 */
#include "dore/clipboard/clipboard_item.h"

#include <gtest/gtest.h>

#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"

namespace dore {
namespace {

TEST(ClipboardItem, TextJoinsStringsElseAnswersPaths) {
  // Neither the metadata nor the image between the strings leaves a trace in "ab".
  ClipboardItem strings{{ClipboardString{"a", "meta"}, Image{EncodedFormat::Png, {1, 2}, 9}, ClipboardString{"b", {}}}};
  EXPECT_EQ(strings.text(), "ab");
  ClipboardItem paths{{ExternalPaths{{"/tmp/x.png", "/tmp/y.txt"}}}};
  EXPECT_EQ(paths.text(), "/tmp/x.png\n/tmp/y.txt");
  ClipboardItem image{{Image{EncodedFormat::Png, {1}, 1}}};
  EXPECT_EQ(image.text(), std::nullopt);
  // An empty string is still text, unlike an item that holds none.
  EXPECT_EQ(ClipboardItem::new_string("").text(), "");
}

TEST(ClipboardItem, TheAppReadsWhatItWroteThroughThePlatform) {
  auto platform = std::make_shared<test::TestPlatform>();
  auto app = App::create(platform);
  // Nothing has been written yet, so no item is answered.
  EXPECT_EQ(app->read_from_clipboard(), std::nullopt);
  app->write_to_clipboard(ClipboardItem::new_string("copied"));
  EXPECT_EQ(platform->read_from_clipboard(), ClipboardItem::new_string("copied"));
  EXPECT_EQ(app->read_from_clipboard()->text(), "copied");
}

}  // namespace
}  // namespace dore
