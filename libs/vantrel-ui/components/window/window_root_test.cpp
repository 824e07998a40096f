/*
 * Opens a window with the kit's root on the test platform and checks what the root paints. The
 * fixture owns the platform, the app and an empty view, and catches the window pointers as the
 * window opens; set_mode changes the theme and asks for a frame, after which background() reads
 * the painted scene. Font and text colour are checked on the style function's result, since the
 * empty view draws no text.
 */
#include "vantrel-ui/components/window/window_root.h"

#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"
#include "theme/theme/theme.h"

namespace vantrel_ui {
namespace {

using dore::Hsla;

// A window of the test platform opened with the kit's root over an empty view, in an App whose
// Theme draws with `variant`.
struct KitRootWindow {
  // The platform is declared before the app, so it is ready when the app is created from it.
  explicit KitRootWindow(theme::ThemeVariant variant)
      : platform(std::make_shared<dore::test::TestPlatform>()), app(dore::App::create(platform)) {
    theme::ThemeSettings settings;
    settings.variant = variant;
    (void)app->insert_global(theme::Theme::build(settings));
    // Made before the window is opened, because the builder below dereferences it.
    content = app->new_entity<dore::test::ProbeView>(
        dore::test::ProbeView{[](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{},
        dore::test::TestPlatformWindow::opener(&platform_window, {dore::Pixels{200}, dore::Pixels{100}}),
        window_root_builder([this](dore::Window& w, dore::App&) {
          // The builder stores the window through `this`, so the fixture must stay where it was
          // constructed.
          window = &w;
          return dore::AnyView::from(*content);
        })));
    // An EXPECT, as the ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(opened.has_value());
  }
  ~KitRootWindow() {
    // The view's handle is released before the app that made it.
    content.reset();
    app.reset();
  }
  const theme::Theme& theme() const { return theme::Theme::global(*app); }
  void set_mode(theme::ThemeMode mode) {
    app->global_mut<theme::Theme>().set_mode(mode);
    // Both calls come after the mode is set, so the frame that background() reads is drawn under
    // the new mode.
    window->refresh();
    platform_window->request_frame();
  }
  // The fill of the first quad painted: the root's background.
  Hsla background() const {
    const auto& quads = window->rendered_frame().scene.quads();
    if (quads.empty()) return Hsla{};
    const dore::Quad* first = &quads.front();
    // The lowest order counts, not the place in the list. With orders 3, 1, 1 the second quad is
    // chosen, as a tie keeps the earlier one.
    for (const dore::Quad& quad : quads)
      if (quad.order < first->order) first = &quad;
    return first->fill.color;
  }

  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> content;
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
};

TEST(KitWindowRoot, TheRootTakesFontTextAndBackgroundOfTheStyledSetAndMode) {
  struct Case {
    theme::ThemeVariant variant;
    theme::ThemeMode mode;
  };
  for (Case c : {Case{theme::ThemeVariant::VelmorUI, theme::ThemeMode::Light},
                 Case{theme::ThemeVariant::VelmorUI, theme::ThemeMode::Dark},
                 Case{theme::ThemeVariant::Brennet, theme::ThemeMode::Light},
                 Case{theme::ThemeVariant::Brennet, theme::ThemeMode::Dark}}) {
    // Variant in the tens, mode in the units: variant 1 with mode value 1 would read 11.
    SCOPED_TRACE(static_cast<int>(c.variant) * 10 + static_cast<int>(c.mode));
    KitRootWindow w(c.variant);
    w.set_mode(c.mode);
    const theme::Theme& theme = w.theme();
    const bool velmor = c.variant == theme::ThemeVariant::VelmorUI;
    const bool dark = c.mode == theme::ThemeMode::Dark;
    const Hsla text = velmor ? (dark ? theme.dark_color_theme : theme.light_color_theme).foreground
                             : theme.palette.gray_scale().steps.step(12);
    const Hsla background =
        velmor ? (dark ? theme.dark_color_theme : theme.light_color_theme).background : theme.palette.base_background();

    dore::StyleRefinement style = window_root_style({}, *w.app);
    EXPECT_EQ(style.text.font_family, theme.font_family);
    EXPECT_EQ(style.text.color, text);
    EXPECT_EQ(w.background(), background) << "the painted root";
  }
}

TEST(KitWindowRoot, SwitchingTheModeRecoloursTheWindowAtTheNextFrame) {
  KitRootWindow w(theme::ThemeVariant::VelmorUI);
  w.set_mode(theme::ThemeMode::Light);
  const Hsla light = w.background();
  w.set_mode(theme::ThemeMode::Dark);
  EXPECT_EQ(w.background(), w.theme().dark_color_theme.background);
  // Needed beside the check above: it shows that the two modes really differ in colour.
  EXPECT_NE(w.background(), light);
  w.set_mode(theme::ThemeMode::Light);
  EXPECT_EQ(w.background(), light);
}

}  // namespace
}  // namespace vantrel_ui
