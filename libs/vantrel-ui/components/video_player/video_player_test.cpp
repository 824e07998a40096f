// The kit's video player in a window: the set drawn follows the Theme's variant at every frame,
// over one renderer, so the play state survives a switch.
#include "vantrel-ui/components/video_player/video_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ui::video_player {
namespace {

using headless::test::solid;
using headless::video_player::VideoPlayerRenderer;

// The fills of the 40 px round controls the frame drew.
std::vector<dore::Hsla> control_fills(headless::test::OverlayWindow& w) {
  std::vector<dore::Hsla> fills;
  // Controls are recognised by size alone: a quad of exactly 40 by 40 counts, so the 160 by 120
  // box of the player below is passed over.
  for (const dore::Quad& q : w.scene().quads()) {
    if (q.bounds.size.height.value == 40 && q.bounds.size.width.value == 40) fills.push_back(q.fill.color);
  }
  return fills;
}

TEST(KitVideoPlayer, TheVariantPicksTheSetOverOneRenderer) {
  std::vector<dore::Entity<VideoPlayerRenderer>> made;
  std::optional<dore::Subscription> watching;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    // The builder runs again at each redraw. The check keeps it to one observer, since a second
    // would record each new renderer twice, and subscribing before the player is returned lets the
    // first renderer be counted.
    if (!watching) {
      watching = app.observe_new<VideoPlayerRenderer>([&made](dore::Entity<VideoPlayerRenderer> r,
                                                              std::optional<dore::AnyWindowHandle>,
                                                              dore::App&) { made.push_back(std::move(r)); });
    }
    return dore::into_any_element(
        VideoPlayer(dore::ElementId::name(dore::SharedString::from_static("clip"))).base(dore::div().size(160, 120)));
  });
  w.redraw();
  ASSERT_EQ(made.size(), 1u);
  const std::vector<dore::Hsla> brennet{solid("Indigo", 9)};
  const std::vector<dore::Hsla> velmor{
      theme::Theme::global(*w.app).color_theme().variant_color(theme::ColorVariant::Muted)};
  // Were the two colours equal, the steps below would pass whichever set was drawn.
  ASSERT_NE(brennet, velmor);
  EXPECT_EQ(control_fills(w), brennet);

  struct Step {
    std::uint8_t variant;
    // Refers to the vectors above, which outlive the steps.
    const std::vector<dore::Hsla>& drawn;
  } steps[] = {{1, velmor}, {0, brennet}, {1, velmor}, {2, brennet}, {255, brennet}};
  // Each step differs from the one before, and variants 2 and 255 must both fall to the Brennet
  // player.
  for (const Step& s : steps) {
    test::set_variant(w, s.variant);
    EXPECT_EQ(control_fills(w), s.drawn) << int(s.variant);
  }
  // Still the one from the first draw: a switch that made its own renderer would have added to the
  // list.
  EXPECT_EQ(made.size(), 1u) << "both sets draw the renderer kept under the player's id";
}

}  // namespace
}  // namespace vantrel_ui::video_player
