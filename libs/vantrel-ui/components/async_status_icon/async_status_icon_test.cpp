/*
 * Draws the status icon in a test window and checks the finished scene: which sprites it holds,
 * their colour and where the block beside the icon lies. StatusWindow shares one status value with
 * the view that draws it, so a test can change the status and compare two frames of the same
 * window.
 */
#include "vantrel-ui/components/async_status_icon/async_status_icon.h"

#include <gtest/gtest.h>

#include "dore/image/asset_source.h"
#include "dore/test_support/probe_element.h"
#include "dore/window_root/window_root.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"

namespace vantrel_ui {
namespace {

using dore::Hsla;
using dore::px;

// The block is found in the scene by this colour, so nothing else in the window may be filled with
// it.
const Hsla kNeighbour{0.3f, 1, 0.5f, 1};

// A window of the test platform whose content is a row: the status icon of `status`, then a 20 by
// 20 block standing for the content beside it. The status can change between frames.
struct StatusWindow {
  StatusWindow(theme::ThemeVariant variant, AsyncStatus first)
      : platform(std::make_shared<dore::test::TestPlatform>()),
        app(dore::App::create(platform)),
        status(std::make_shared<AsyncStatus>(std::move(first))) {
    // The icon's svg comes from these embedded assets, so the source is set before the first frame
    // is drawn.
    app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(tabler_icons::tabler_icon_assets()));
    theme::ThemeSettings settings;
    settings.variant = variant;
    (void)app->insert_global(theme::Theme::build(settings));
    // The closure holds its own shared pointer to the status and reads it at each draw, so a value
    // written by set() shows in the next frame.
    content =
        app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[status = status](dore::Window&, dore::App&) {
          dore::Div row =
              dore::div().flex().child(AsyncStatusIcon(*status)).child(dore::div().size(20, 20).bg(kNeighbour));
          return dore::into_any_element(std::move(row));
        }});
    // Opening the window fills in both raw pointers: the opener sets platform_window and the root
    // builder sets window. redraw() uses both, so it can't be called earlier.
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(200), px(100)}, 1.0f),
        dore::window_root_builder([this](dore::Window& w, dore::App&) {
          window = &w;
          return dore::AnyView::from(*content);
        })));
    EXPECT_TRUE(opened.has_value());
    redraw();
  }
  ~StatusWindow() {
    // The view's handle is released while the app still exists, and the app goes before the
    // platform it was created on.
    content.reset();
    app.reset();
  }
  void set(AsyncStatus next) {
    *status = std::move(next);
    redraw();
  }
  void redraw() {
    // Refresh marks the window as needing a draw and the requested frame carries it out; the tests
    // read the scene straight afterwards.
    window->refresh();
    platform_window->request_frame();
  }
  const dore::Scene& scene() const { return window->rendered_frame().scene; }
  // The left edge of the neighbouring block.
  float neighbour_x() const {
    for (const dore::Quad& quad : scene().quads()) {
      if (quad.fill.color == kNeighbour) return quad.bounds.origin.x.value;
    }
    ADD_FAILURE() << "the neighbour is not drawn";
    // No real position matches -1, and the failure is already recorded, so two missing blocks
    // can't pass as equal positions.
    return -1;
  }
  const theme::Theme& theme() const { return theme::Theme::global(*app); }

  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::shared_ptr<AsyncStatus> status;
  std::optional<dore::Entity<dore::test::ProbeView>> content;
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
};

TEST(AsyncStatusIcon, EachStatusDrawsItsIconInItsColourInBothSetsOrKeepsItsPlaceHidden) {
  struct Case {
    AsyncStatus status;
    bool drawn;
    theme::ColorVariant color;
  };
  const Case cases[] = {
      {AsyncStatus::ready(), false, theme::ColorVariant::Danger},
      {AsyncStatus::awaiting(), false, theme::ColorVariant::Danger},
      {AsyncStatus::succeeded(), true, theme::ColorVariant::Success},
      {AsyncStatus::errored("the service refused"), true, theme::ColorVariant::Danger},
  };
  for (theme::ThemeVariant variant : {theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(ai::video_model::debug_text(c.status) +
                   (variant == theme::ThemeVariant::VelmorUI ? " Velmor UI" : " Brennet"));
      // A new window for each pair of set and status, 2 x 4 = 8 in all, so nothing carries over
      // between cases.
      StatusWindow w(variant, c.status);
      const auto& sprites = w.scene().monochrome_sprites();
      // This has to stop the test on a wrong count, since sprites[0] is read next.
      ASSERT_EQ(sprites.size(), c.drawn ? 1u : 0u);
      if (c.drawn) {
        EXPECT_EQ(sprites[0].color, w.theme().variant_scale(c.color).solid.step(10));
      }
      // An x of 0 would mean that the icon took up no width.
      EXPECT_GT(w.neighbour_x(), 0) << "the icon keeps its place";
    }
  }
}

TEST(AsyncStatusIcon, AReplyThatSucceedsShowsTheCheckWithoutMovingItsNeighbour) {
  StatusWindow w(theme::ThemeVariant::VelmorUI, AsyncStatus::awaiting());
  const float before = w.neighbour_x();
  EXPECT_TRUE(w.scene().monochrome_sprites().empty());
  // The window stays the same and only the status changes, so any shift of the block would come
  // from the icon.
  w.set(AsyncStatus::succeeded());
  ASSERT_EQ(w.scene().monochrome_sprites().size(), 1u);
  EXPECT_EQ(w.neighbour_x(), before);
}

}  // namespace
}  // namespace vantrel_ui
