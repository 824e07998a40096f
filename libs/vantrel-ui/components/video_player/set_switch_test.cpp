// The two sets' video players over one unstyled player: a switch of the styled set changes the
// buttons and keeps the player.
#include <gtest/gtest.h>

#include "brennet/components/video_player/video_player.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"
#include "velmor-ui/components/video_player/video_player.h"

namespace vantrel_ui {
namespace {

using headless::test::solid;
using headless::video_player::VideoPlayerRenderer;

// A player without a video in a window whose styled set the test switches: each set draws its
// play button, and the one renderer, with the player's state, serves both.
TEST(StyledVideoPlayer, SwitchingTheSetKeepsThePlayersRenderer) {
  std::vector<dore::Entity<VideoPlayerRenderer>> made;
  std::optional<dore::Subscription> watching;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    if (!watching) {
      watching = app.observe_new<VideoPlayerRenderer>([&made](dore::Entity<VideoPlayerRenderer> r,
                                                              std::optional<dore::AnyWindowHandle>,
                                                              dore::App&) { made.push_back(std::move(r)); });
    }
    dore::ElementId id = dore::ElementId::name(dore::SharedString::from_static("clip"));
    dore::Div base = dore::div().size(160, 120);
    if (theme::Theme::global(app).variant == theme::ThemeVariant::VelmorUI) {
      return dore::into_any_element(velmor_ui::video_player::VideoPlayer(id).base(std::move(base)));
    }
    return dore::into_any_element(brennet::video_player::VideoPlayer(id).base(std::move(base)));
  });
  w.redraw();
  auto play_fills = [&] {
    std::vector<dore::Hsla> fills;
    for (const dore::Quad& q : w.scene().quads()) {
      if (q.bounds.size.height.value == 40 && q.bounds.size.width.value == 40) fills.push_back(q.fill.color);
    }
    return fills;
  };
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(play_fills(), std::vector<dore::Hsla>{solid("Indigo", 9)});

  w.app->global_mut<theme::Theme>().set_variant(theme::ThemeVariant::VelmorUI);
  w.redraw();
  EXPECT_EQ(made.size(), 1u);
  const theme::Theme& velmor = theme::Theme::global(*w.app);
  std::vector<dore::Hsla> fills = play_fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NE(fills[0], solid("Indigo", 9));
  EXPECT_EQ(fills[0], velmor.color_theme().variant_color(theme::ColorVariant::Muted));

  w.app->global_mut<theme::Theme>().set_variant(theme::ThemeVariant::Brennet);
  w.redraw();
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(play_fills(), std::vector<dore::Hsla>{solid("Indigo", 9)});
}

}  // namespace
}  // namespace vantrel_ui
