/*
 * Checks the UUIDs against fixed strings, the scaling of bounds, the placing of a new window and
 * the lookup of a display by point. Most cases work on hand-made values; the last one reads
 * displays through the platform fixture and its test server.
 */
#include "dore-linux/display/x11_display.h"

#include <gtest/gtest.h>

#include "dore-linux/test_support/platform_fixture.h"

namespace dore_linux {
namespace {

using dore::Bounds;
using dore::PhysicalPixels;
using dore::Pixels;
using test::device;
using test::logical;

std::string uuid_text(const std::array<std::uint8_t, 16>& uuid) {
  std::string text;
  for (std::size_t i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 digit groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", uuid[i]);
  }
  return text;
}

TEST(DisplayUuid, IsTheNameBasedUuidOfTheMonitorsName) {
  // Computed apart from this code: SHA-1 over the DNS namespace and the name as 32 UTF-16 units.
  EXPECT_EQ(uuid_text(display_uuid("HDMI-1")), "10ef17aa-d175-5652-bb09-d04522dcc9eb");
  EXPECT_EQ(uuid_text(display_uuid("screen")), "8b6cd64f-75c0-529d-9aa6-436d4a9cffdb");
  EXPECT_NE(display_uuid("HDMI-1"), display_uuid("HDMI-2"));
}

TEST(DisplayBounds, AreDevicePixelsDividedByTheScaleFactor) {
  X11Display display(0, "DP-1", device(0, 0, 2560, 1440), device(0, 0, 2560, 1400), 1.5f);
  // 2560 / 1.5 has no exact float value, so the expectation repeats the same division; 1440 / 1.5
  // is exactly 960.
  EXPECT_EQ(display.bounds(), logical(0, 0, 2560 / 1.5f, 960));
  EXPECT_EQ(display.visible_bounds(), logical(0, 0, 2560 / 1.5f, 1400 / 1.5f));
  EXPECT_EQ(display.physical_bounds(), device(0, 0, 2560, 1440));
}

TEST(DisplayBounds, ANewWindowGoesAtMost1024By768AndCentred) {
  // The width is capped and centred, (1280 - 1024) / 2 = 128, while the height of 720 already fits
  // and starts at 0.
  EXPECT_EQ(dore::PlatformDisplay::default_window_bounds(logical(0, 0, 1280, 720)), logical(128, 0, 1024, 720));
  // Centring is relative to the display's origin: -1920 + (1920 - 1024) / 2 = -1472, and (1080 -
  // 768) / 2 = 156.
  EXPECT_EQ(dore::PlatformDisplay::default_window_bounds(logical(-1920, 0, 1920, 1080)),
            logical(-1472, 156, 1024, 768));
}

TEST(DisplayAt, FindsTheMonitorHoldingAPointLeftOfThePrimaryToo) {
  // The negative origin puts this monitor left of x = 0, though it comes second in the list.
  auto left = std::make_shared<X11Display>(1, "DP-2", device(-1920, 0, 1920, 1080), device(-1920, 0, 1920, 1080), 1.0f);
  auto primary = std::make_shared<X11Display>(0, "DP-1", device(0, 0, 2560, 1440), device(0, 0, 2560, 1440), 1.0f);
  std::vector<std::shared_ptr<X11Display>> displays{primary, left};
  EXPECT_EQ(display_at(displays, {Pixels{-10}, Pixels{500}}), left);
  EXPECT_EQ(display_at(displays, {Pixels{10}, Pixels{500}}), primary);
  EXPECT_EQ(display_at(displays, {Pixels{10}, Pixels{5000}}), nullptr);
}

TEST(Displays, TheTestServersScreenIsTheOneDisplay) {
  test::PlatformFixture fixture;
  auto displays = fixture.platform->displays();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(displays[0]->id(), dore::DisplayId{0});
  EXPECT_EQ(displays[0]->bounds(), logical(0, 0, 1280, 1024));
  auto primary = fixture.platform->primary_display();
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->uuid(), displays[0]->uuid()) << "the same monitor gives the same UUID";
  // On the 1280 × 1024 screen both margins are 128: (1280 - 1024) / 2 and (1024 - 768) / 2.
  EXPECT_EQ(primary->default_bounds(), logical(128, 128, 1024, 768));
}

}  // namespace
}  // namespace dore_linux
