#include "velmor-ui/xcomponents/velmor_ui_polychromy_select/velmor_ui_polychromy_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/test_support/overlay_window.h"

namespace velmor_ui::xcomponents {
namespace {

using theme::ThemeMode;

std::vector<std::string> names(const theme::Theme& theme, ThemeMode mode) {
  std::vector<std::string> out;
  for (const theme::VelmorUIPolychromy* p : polychromies_of(theme, mode)) out.emplace_back(p->name.view());
  return out;
}

const theme::Theme& built() {
  static const theme::Theme theme = theme::Theme::build({});
  return theme;
}

TEST(PolychromySelect, EachModeOffersItsOwnColourThemesInListOrder) {
  std::vector<std::string> light = names(built(), ThemeMode::Light);
  std::vector<std::string> dark = names(built(), ThemeMode::Dark);
  ASSERT_EQ(light.size(), 10u);
  ASSERT_EQ(dark.size(), 26u);
  EXPECT_EQ(light.front(), "Ayu Light");
  EXPECT_EQ(light.back(), "macOS Classic Light");
  EXPECT_EQ(dark.front(), "Adventure");
  EXPECT_EQ(dark.back(), "macOS Classic Dark");
}

TEST(PolychromySelect, TheCurrentChoiceIsFoundByName) {
  theme::Theme theme = built();
  PolychromyChoice dark = current_polychromy(theme, ThemeMode::Dark);
  ASSERT_TRUE(dark.position);
  EXPECT_EQ(names(theme, ThemeMode::Dark)[*dark.position], std::string(dark.name.view()));
  // A dark colour theme saved under the light key: its name on the trigger, no entry selected.
  const theme::VelmorUIPolychromy* solarized = nullptr;
  for (const theme::VelmorUIPolychromy* p : polychromies_of(theme, ThemeMode::Dark)) {
    if (p->name.view() == "Solarized Dark") solarized = p;
  }
  ASSERT_NE(solarized, nullptr);
  theme.set_color_theme(ThemeMode::Light, *solarized);
  PolychromyChoice light = current_polychromy(theme, ThemeMode::Light);
  EXPECT_EQ(light.name.view(), "Solarized Dark");
  EXPECT_FALSE(light.position);
}

struct Chooser {
  headless::test::OverlayWindow w{[](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }};
  std::vector<std::string> saved;

  void choose(ThemeMode mode, std::size_t position) {
    w.in_window([&](dore::Window&, dore::App& app) {
      choose_polychromy(
          mode, position, [this](const dore::SharedString& name, dore::App&) { saved.emplace_back(name.view()); }, app);
    });
    w.frame();  // a window draws at a platform frame only when it was marked for drawing
  }
  const theme::Theme& theme() { return theme::Theme::global(*w.app); }
  std::size_t position_of(ThemeMode mode, std::string_view name) {
    std::vector<std::string> all = names(theme(), mode);
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == name) return i;
    }
    ADD_FAILURE() << name << " is not offered";
    return 0;
  }
};

// Choosing changes only the chosen mode's slot, hands the name on and redraws the window, also
// when the choice is the one in use; a position past the list changes nothing but still redraws.
TEST(PolychromySelect, ChoosingReplacesOneSlotSavesItsNameAndRedraws) {
  Chooser c;
  int idle = c.w.platform_window->presents();
  c.w.frame();
  ASSERT_EQ(c.w.platform_window->presents(), idle) << "nothing draws unless asked";
  std::string light_before(c.theme().light_color_theme.name.view());
  int presents = c.w.platform_window->presents();
  c.choose(ThemeMode::Dark, c.position_of(ThemeMode::Dark, "Solarized Dark"));
  EXPECT_EQ(c.theme().dark_color_theme.name.view(), "Solarized Dark");
  EXPECT_EQ(c.theme().light_color_theme.name.view(), light_before);
  EXPECT_EQ(c.saved, std::vector<std::string>{"Solarized Dark"});
  EXPECT_GT(c.w.platform_window->presents(), presents);

  presents = c.w.platform_window->presents();
  c.choose(ThemeMode::Dark, c.position_of(ThemeMode::Dark, "Solarized Dark"));
  EXPECT_EQ(c.saved.size(), 2u) << "the one in use is saved again";
  EXPECT_GT(c.w.platform_window->presents(), presents);

  presents = c.w.platform_window->presents();
  c.choose(ThemeMode::Light, 10);
  EXPECT_EQ(c.saved.size(), 2u);
  EXPECT_EQ(c.theme().light_color_theme.name.view(), light_before);
  EXPECT_GT(c.w.platform_window->presents(), presents);
}

// As a user: a press on the trigger opens the list with the soft Primary highlight; "down"
// highlights the first entry and a click on it chooses "Adventure" and closes the list.
TEST(PolychromySelect, PickingTheFirstDarkEntryInTheWindow) {
  std::vector<std::string> saved;
  auto on_change = std::make_shared<const PolychromyChanged>(
      [&](const dore::SharedString& name, dore::App&) { saved.emplace_back(name.view()); });
  headless::test::OverlayWindow w(
      [&](dore::Window&, dore::App& app) { return velmor_ui_polychromy_select(ThemeMode::Dark, on_change, app); });
  w.click(10, 10);
  ASSERT_EQ(w.layer_count(), 1u);
  w.key("down");
  const theme::Theme& theme = theme::Theme::global(*w.app);
  dore::Hsla soft = theme.light_color_theme.variant_scale(theme::ColorVariant::Primary).alpha.step(4);
  std::optional<dore::DeviceBounds> highlighted;
  for (const dore::Quad& quad : w.scene().quads()) {
    if (quad.fill.color == soft) highlighted = quad.bounds;
  }
  ASSERT_TRUE(highlighted) << "the first entry is highlighted soft";
  w.click(highlighted->origin.x.value + 20, highlighted->origin.y.value + highlighted->size.height.value / 2);
  EXPECT_EQ(saved, std::vector<std::string>{"Adventure"});
  EXPECT_EQ(theme::Theme::global(*w.app).dark_color_theme.name.view(), "Adventure");
  EXPECT_EQ(w.layer_count(), 0u);
}

}  // namespace
}  // namespace velmor_ui::xcomponents
