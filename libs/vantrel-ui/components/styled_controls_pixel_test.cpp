// The video player's play control, a vertical slider and an opened menu as each styled set draws
// them, in light and dark, through the platform's real GPU renderer into a window on the test X
// server: the play button shows its icon, a vertical slider's thumb stands at its value (the
// maximum at the top), and a menu opened by a click over a drawn page casts a shadow that fades
// out below and beside its panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "brennet/components/slider/slider.h"
#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore/div/div.h"
#include "dore/image/asset_source.h"
#include "dore/test_support/probe_element.h"
#include "headless/init/init.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/menu/menu_content.h"
#include "vantrel-ui/components/video_player/video_player.h"
#include "velmor-ui/components/slider/slider.h"

namespace vantrel_ui {
namespace {

using dore_linux::RgbaImage;
using dore_linux::test::Color8;
using dore_linux::test::pixel_at;

constexpr int kWidth = 240;
constexpr int kHeight = 240;

struct Look {
  theme::ThemeVariant variant;
  bool dark;
};

std::string look_name(const Look& look) {
  return std::string(look.variant == theme::ThemeVariant::VelmorUI ? "VelmorUI" : "Brennet") +
         (look.dark ? "Dark" : "Light");
}

// The icon sets both styled sets draw from.
class IconAssets final : public dore::AssetSource {
 public:
  vara::Result<std::optional<dore::AssetBytes>> load(std::string_view path) const override {
    for (const assets::AssetTable* table : {&lucide_icons::lucide_icon_assets(), &radix_icons::radix_icon_assets()}) {
      if (auto bytes = table->find(path)) return dore::AssetBytes::borrowed(*bytes);
    }
    return std::nullopt;
  }
};

int difference(Color8 a, Color8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class StyledControlPixels : public ::testing::TestWithParam<Look> {
 protected:
  // Shows what `build` renders in the parameter's look until `done` holds for what the server
  // shows, or 30 s passed; writes the picture beside the white page when it did not. `act`, when
  // given, runs once the page is drawn (a click on it, say) before `done` is asked.
  bool shown_until(const std::function<dore::AnyElement()>& build, const std::function<bool(const RgbaImage&)>& done,
                   const std::string& name, const std::function<void(dore_linux::test::PlatformFixture&)>& act = {}) {
    dore_linux::test::PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
    const Look look = GetParam();
    dore_linux::test::FrameworkWindow framework(
        fixture, dore_linux::test::window_at(10, 10, kWidth, kHeight), [&](dore::Window&) { return build(); },
        [look](dore::App& app) {
          headless::init(app);
          theme::ThemeSettings settings;
          settings.variant = look.variant;
          theme::Theme theme = theme::Theme::build(settings);
          if (look.dark) theme.set_mode(theme::ThemeMode::Dark);
          (void)app.insert_global(std::move(theme));
          app.set_asset_source(std::make_shared<IconAssets>());
        },
        /*under_window_root=*/true);
    if (framework.id == XCB_NONE) return false;
    const dore_linux::XConnection& x = *fixture.platform->core()->x;
    RgbaImage shown;
    bool acted = false;
    bool drawn = fixture.wait_for(
        [&] {
          shown = dore_linux::test::window_pixels(x, framework.id, kWidth, kHeight);
          if (shown.width != kWidth) return false;
          // A window not drawn yet shows black: wait for the page (which what `act` opens may shade).
          if (acted) return done(shown);
          if (pixel_at(shown, 0, 0) != Color8{255, 255, 255, 255}) return false;
          if (act) act(fixture);
          acted = true;
          return !act && done(shown);
        },
        std::chrono::seconds(30));
    if (!drawn) {
      dore_linux::test::write_side_by_side(
          shown, dore_linux::test::ExpectedImage(kWidth, kHeight, {255, 255, 255, 255}, 255), name + look_name(look));
    }
    return drawn;
  }
};

dore::Div page() { return dore::div().size(float(kWidth), float(kHeight)).bg(dore::Hsla::white()); }

// The round 40 px play button stands in the middle of a player without a video; its icon is drawn
// in a colour of its own inside it.
TEST_P(StyledControlPixels, ThePlayButtonShowsItsIcon) {
  int icon = 0;
  bool drawn = shown_until(
      [] {
        return dore::into_any_element(
            page().child(video_player::VideoPlayer(dore::ElementId::name(dore::SharedString::from_static("clip")))
                             .base(dore::div().size(float(kWidth), float(kHeight)))));
      },
      [&](const RgbaImage& shown) {
        // The button's fill, inside its circle and left of the 20 px icon in its middle.
        const int cx = kWidth / 2, cy = kHeight / 2;
        const Color8 fill = pixel_at(shown, cx - 15, cy);
        if (difference(fill, pixel_at(shown, 2, 2)) < 30) return false;  // no button yet
        icon = 0;
        for (int y = cy - 10; y < cy + 10; ++y)
          for (int x = cx - 10; x < cx + 10; ++x) icon += difference(pixel_at(shown, x, y), fill) > 90;
        return icon > 40;
      },
      "play_button_");
  EXPECT_TRUE(drawn) << "icon pixels in the button: " << icon;
}

// Two vertical sliders 200 px high, at 0.8 and at 0.2: each thumb, white on the black page, is
// centred 20 percent (0.8) and 80 percent (0.2) down the track.
TEST_P(StyledControlPixels, AVerticalSlidersThumbStandsAtItsValue) {
  const bool velmor = GetParam().variant == theme::ThemeVariant::VelmorUI;
  auto slider = [velmor](std::uint64_t id, float value) {
    headless::slider::Slider record(dore::ElementId::integer(id));
    record.horizontal = false;
    record.default_value = value;
    dore::Div column = dore::div().flex().size(40, 200);
    if (velmor) return std::move(column).child(velmor_ui::slider::Slider(std::move(record)));
    return std::move(column).child(brennet::slider::Slider(std::move(record)));
  };
  // The mean row of the white pixels in the columns [left, left + 40).
  auto thumb_row = [](const RgbaImage& shown, int left) {
    double rows = 0, count = 0;
    for (int y = 20; y < 220; ++y)
      for (int x = left; x < left + 40; ++x) {
        Color8 c = pixel_at(shown, x, y);
        if (std::min({c.r, c.g, c.b}) > 235) rows += y, count += 1;
      }
    return count > 20 ? rows / count : -1.0;
  };
  double high = -1, low = -1;
  bool drawn = shown_until(
      [&] {
        dore::Div black = dore::div().absolute_at(0, 20).size(float(kWidth), 200).flex().bg(dore::Hsla::black());
        return dore::into_any_element(page().child(std::move(black).child(slider(1, 0.8f)).child(slider(2, 0.2f))));
      },
      [&](const RgbaImage& shown) {
        high = thumb_row(shown, 0);
        low = thumb_row(shown, 40);
        return high > 0 && low > 0;
      },
      "vertical_slider_");
  ASSERT_TRUE(drawn);
  EXPECT_NEAR(high, 20 + 200 * 0.2, 8) << "the thumb at 0.8";
  EXPECT_NEAR(low, 20 + 200 * 0.8, 8) << "the thumb at 0.2";
}

// A menu opened by a click on its trigger, over a page already on the screen (so the frame that
// shows it redraws only what changed): below its panel and beside it, the shadow darkens the page
// and fades out smoothly, with no step where a redraw cut to the panel's box would end it.
TEST_P(StyledControlPixels, AnOpenedMenusShadowFadesOutBelowAndBesideIt) {
  auto log = std::make_shared<dore::test::ProbeLog>();
  auto state = menu::menu_content_state();
  for (const char* label : {"Star", "Rename", "Delete"}) {
    menu::push_item(*state, menu::MenuItem::labelled(dore::SharedString(label), [](dore::Window&, dore::App&) {}));
  }
  // A row of no height after the last one tells where the rows end.
  dore::Style end_style;
  end_style.size.height = dore::Length::pixels(0);
  state->items.push_back(headless::menu::CustomRow<menu::MenuContentState>{
      std::make_shared<const std::function<dore::AnyElement(const menu::MenuContentState&, dore::Window&, dore::App&)>>(
          [log, end_style](const menu::MenuContentState&, dore::Window&, dore::App&) {
            return dore::into_any_element(dore::test::Probe("end", log, end_style));
          })});
  auto luminance = [](Color8 c) { return (int(c.r) + int(c.g) + int(c.b)) / 3; };
  // The largest change between neighbours along `count` pixels from (x, y) by (dx, dy), and how
  // much darker than the page the first one is.
  struct Profile {
    int darkest = 0;
    int largest_step = 0;
  };
  auto profile = [&](const RgbaImage& shown, int x, int y, int dx, int dy, int count) {
    Profile p;
    p.darkest = 255 - luminance(pixel_at(shown, x, y));
    for (int i = 1; i < count; ++i) {
      int step = luminance(pixel_at(shown, x + dx * i, y + dy * i)) -
                 luminance(pixel_at(shown, x + dx * (i - 1), y + dy * (i - 1)));
      p.largest_step = std::max(p.largest_step, std::abs(step));
    }
    return p;
  };
  Profile below, beside;
  bool drawn = shown_until(
      [&] {
        return dore::into_any_element(page().child(dore::div().absolute_at(16, 8).child(
            menu::menu_popover_root()
                .trigger(button::Button::create().label(dore::SharedString("More")))
                .content([state](dore::Window&,
                                 dore::App& app) { return std::optional(menu::create_menu_content(state, app)); },
                         &menu::menu_view))));
      },
      [&](const RgbaImage& shown) {
        auto end = log->bounds.find("end");
        if (end == log->bounds.end()) return false;
        // The list's padding of 8 lies between the rows and the panel's edges.
        const int left = int(end->second.origin.x.value) - 8;
        const int right = int(end->second.right().value) + 8;
        const int bottom = int(end->second.bottom().value) + 8;
        if (bottom + 64 > kHeight || right + 40 > kWidth) return false;
        below = profile(shown, (left + right) / 2, bottom + 3, 0, 1, 60);
        beside = profile(shown, right + 3, bottom - 24, 1, 0, 36);
        return below.darkest > 6;
      },
      "menu_shadow_",
      [](dore_linux::test::PlatformFixture& fixture) {
        const dore::Bounds<dore::Pixels> at = fixture.platform->core()->open_windows().at(0)->bounds();
        const std::string px = std::to_string(int(at.origin.x.value) + 30);
        const std::string py = std::to_string(int(at.origin.y.value) + 20);
        ASSERT_EQ(fixture.x_client({"xdotool", "mousemove", px, py, "sleep", "0.2", "click", "1"}).exit_code, 0);
      });
  ASSERT_TRUE(drawn) << "no shadow under the panel";
  EXPECT_LE(below.largest_step, 6) << "the shadow ends in a step below the panel";
  EXPECT_LE(beside.largest_step, 6) << "the shadow ends in a step beside the panel";
  EXPECT_GT(beside.darkest, 2) << "the shadow reaches beside the panel";
}

INSTANTIATE_TEST_SUITE_P(BothSetsBothModes, StyledControlPixels,
                         ::testing::Values(Look{theme::ThemeVariant::Brennet, false},
                                           Look{theme::ThemeVariant::Brennet, true},
                                           Look{theme::ThemeVariant::VelmorUI, false},
                                           Look{theme::ThemeVariant::VelmorUI, true}),
                         [](const auto& info) { return look_name(info.param); });

}  // namespace
}  // namespace vantrel_ui
