/*
 * Pins down what a Theme gives its readers: the values build makes from the settings, how radii
 * and colours resolve, and when an App's observers hear of a change. Several tests build one
 * Theme, then call set_variant or set_mode and read the same accessors again, so they show that
 * results follow the current state and not the state at build time. Sizes are written out as
 * numbers, while palette colours are compared with the scale they are taken from. The last two
 * tests read the Theme as an App global, once installed and once absent.
 */
#include "theme/theme/theme.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "color/hex/hex.h"
#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"
#include "theme/velmor_ui/builtin_polychromies.h"

namespace theme {
namespace {

using velmor_ui::builtin_velmor_ui_polychromies;
using velmor_ui::default_dark_velmor_ui_polychromy;
using velmor_ui::default_light_velmor_ui_polychromy;

// The Theme is rebuilt from the same lists for every test; building the lists is done once.
Theme startup(ThemeSettings settings = {}) { return Theme::build(settings); }

// Unwraps each length to its plain float, so that a whole scale can be compared in one EXPECT_EQ.
std::vector<float> values(const auto& lengths) {
  std::vector<float> out;
  for (const auto& length : lengths) out.push_back(length.value);
  return out;
}

TEST(Theme, StartUpValues) {
  Theme theme = startup();
  EXPECT_EQ(theme.font_family, "IBM Plex Serif");
  // The family depends on the configured list: default settings give the Serif name above, a list
  // of Sans and then Serif gives Sans.
  ThemeSettings with_families;
  with_families.font_families = {dore::SharedString("IBM Plex Sans"), dore::SharedString("IBM Plex Serif")};
  EXPECT_EQ(startup(with_families).font_family, "IBM Plex Sans");
  EXPECT_EQ(theme.radius, Radius::of(RadiusKind::Medium));
  EXPECT_EQ(theme.scaling, 1);
  EXPECT_EQ(values(theme.radii), (std::vector<float>{3, 4, 6, 8, 12, 16}));
  EXPECT_EQ(values(theme.line_heights), (std::vector<float>{16, 20, 24, 26, 28, 30, 36, 40, 60}));
  EXPECT_EQ(values(theme.font_sizes), (std::vector<float>{12, 14, 16, 18, 20, 24, 28, 35, 60}));
  EXPECT_EQ(values(theme.spacing), (std::vector<float>{4, 8, 12, 16, 24, 32, 40, 48, 64}));
  // Each compact step is the normal step times 0.825, as in 4 * 0.825 = 3.3 and 64 * 0.825 = 52.8.
  // These products have no exact float form, hence the tolerance, while the whole-number scales
  // above are compared exactly.
  std::vector<float> compact = values(theme.compact_spacing);
  std::vector<float> expected = {3.3f, 6.6f, 9.9f, 13.2f, 19.8f, 26.4f, 33, 39.6f, 52.8f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(compact[i], expected[i], 1e-5) << i;
  std::vector<float> weights;
  for (dore::FontWeight w : theme.font_weights) weights.push_back(w.value);
  EXPECT_EQ(weights, (std::vector<float>{300, 400, 500, 600, 700}));
  // The default palette is the light one with Indigo and Cyan as accents and Slate as the gray.
  // Other defaults in the build would show up here first.
  EXPECT_EQ(theme.palette, build_brennet_palette(false, AccentColor::Indigo, AccentColor::Cyan, GrayColor::Slate));
  EXPECT_FALSE(theme.dark);
  EXPECT_EQ(theme.variant, ThemeVariant::Brennet);
  EXPECT_EQ(theme.light_color_theme.name, "macOS Classic Light");
  EXPECT_EQ(theme.dark_color_theme.name, "macOS Classic Dark");
  ASSERT_EQ(theme.color_themes.size(), builtin_velmor_ui_polychromies().size());
  // Comparing data() and not the text shows that an entry copied into the Theme points at the same
  // characters as the built-in list, so a Theme does not duplicate the names.
  for (std::size_t i = 0; i < theme.color_themes.size(); ++i)
    EXPECT_EQ(theme.color_themes[i].name.data(), builtin_velmor_ui_polychromies()[i].name.data()) << "shared name";
}

// With a scaling of 1.25 the first spacing is 4 * 1.25 = 5; applying the factor a second time
// would give 6.25. Radii, font sizes and line heights follow the same rule (6 becomes 7.5, 12
// becomes 15, 60 becomes 75), but font weights are not lengths and stay at 300 to 700.
TEST(Theme, SizesAreScaledOnceWhenBuilt) {
  ThemeSettings settings;
  settings.scaling = 1.25f;
  Theme theme = startup(settings);
  EXPECT_EQ(theme.spacing[0].value, 5);
  EXPECT_EQ(theme.radii[2].value, 7.5f);
  EXPECT_EQ(theme.font_sizes[0].value, 15);
  EXPECT_EQ(theme.line_heights[8].value, 75);
  // The compact factor and the scaling multiply: 4 * 0.825 * 1.25 is about 4.125, compared with
  // float tolerance because of the rounding.
  EXPECT_FLOAT_EQ(theme.compact_spacing[0].value, 4 * 0.825f * 1.25f);
  EXPECT_EQ(theme.font_weights[0].value, 300);
  EXPECT_EQ(theme.font_weights[4].value, 700);
}

// A configured name is looked up in the list of colour themes, and the slot keeps its default when
// nothing matches. The mode of the theme found is not compared with the slot, and "gruvbox dark"
// does not find "Gruvbox Dark".
TEST(Theme, ConfiguredColourThemesReplaceTheDefaultsWhenTheyExist) {
  ThemeSettings settings;
  settings.velmor_ui_light_polychromy_name = "Solarized Dark";
  settings.velmor_ui_dark_polychromy_name = "gruvbox dark";
  Theme theme = startup(settings);
  EXPECT_EQ(theme.light_color_theme.name, "Solarized Dark") << "a Dark theme may sit in the light slot";
  EXPECT_EQ(theme.light_color_theme.theme_mode, ThemeMode::Dark);
  EXPECT_EQ(theme.dark_color_theme.name, "macOS Classic Dark") << "names match exactly";

  // The same settings with explicit defaults and a short list. Entry 3 is Asciinema for the light
  // slot, entry 4 is Ayu Light for the dark slot, and entry 28, Solarized Dark, is the whole list.
  // The light name is found there and replaces Asciinema; the dark name is not, so Ayu Light
  // stays.
  Theme given = Theme::build(settings, builtin_velmor_ui_polychromies()[3], builtin_velmor_ui_polychromies()[4],
                             {builtin_velmor_ui_polychromies()[28]});
  EXPECT_EQ(given.light_color_theme.name, "Solarized Dark");
  EXPECT_EQ(given.dark_color_theme.name, "Ayu Light");
  // Defaults passed in are not added to the list.
  EXPECT_EQ(given.color_themes.size(), 1u);
}

// Each kind is a factor on a base length of 4 for resolve_length_a and 6 for resolve_length_b.
// Small is 0.75 in Brennet (3 and 4.5) and 0.5 in Velmor UI (2 and 3); Large is 1.5 and 2. The
// Theme row equals Medium because that is the radius a Theme starts with.
TEST(Theme, RadiusFactorsAndLengths) {
  struct Row {
    RadiusKind kind;
    float brennet_a, velmor_a, brennet_b, velmor_b;
  };
  // Full is the largest float and not a multiple of the base, so both lengths share it.
  constexpr float kFull = std::numeric_limits<float>::max();
  const std::vector<Row> rows = {
      {RadiusKind::None, 0, 0, 0, 0},
      {RadiusKind::Small, 3, 2, 4.5f, 3},
      {RadiusKind::Medium, 4, 4, 6, 6},
      {RadiusKind::Large, 6, 8, 9, 12},
      {RadiusKind::Full, kFull, kFull, kFull, kFull},
      {RadiusKind::Theme, 4, 4, 6, 6},
  };
  Theme theme = startup();
  for (const Row& row : rows) {
    // One Theme object serves all rows, so the factor has to be chosen from the variant at the
    // time of the call.
    theme.set_variant(ThemeVariant::Brennet);
    EXPECT_EQ(theme.resolve_length_a(Radius::of(row.kind)).value, row.brennet_a) << int(row.kind);
    EXPECT_EQ(theme.resolve_length_b(Radius::of(row.kind)).value, row.brennet_b) << int(row.kind);
    theme.set_variant(ThemeVariant::VelmorUI);
    EXPECT_EQ(theme.resolve_length_a(Radius::of(row.kind)).value, row.velmor_a) << int(row.kind);
    EXPECT_EQ(theme.resolve_length_b(Radius::of(row.kind)).value, row.velmor_b) << int(row.kind);
  }
  ThemeSettings doubled;
  doubled.scaling = 2;
  Theme scaled = startup(doubled);
  EXPECT_EQ(scaled.resolve_length_a(Radius::custom_px(7)).value, 7) << "custom lengths are not scaled";
  // Kinds other than Custom do scale: 4 * 2 * 0.75 = 6.
  EXPECT_EQ(scaled.resolve_length_a(Radius::of(RadiusKind::Small)).value, 6);
  // Doubling the largest float would overflow to infinity, so this holds only if Full bypasses the
  // scaling.
  EXPECT_EQ(scaled.resolve_length_b(Radius::of(RadiusKind::Full)).value, kFull);
  // The field is written directly, with no setter to call afterwards. The stored 5 comes back
  // unchanged, neither doubled by the scaling nor raised by the larger base.
  scaled.radius = Radius::custom_px(5);
  EXPECT_EQ(scaled.resolve_length_b(Radius::of(RadiusKind::Theme)).value, 5) << "Theme takes the stored length";
  // The factor can be asked for without a Theme object. Large and Medium give the table's ratios,
  // 8 / 4 = 2 and 4 / 4 = 1, even with Theme or Custom as the last argument.
  EXPECT_EQ(Theme::radius_factor(RadiusKind::Large, ThemeVariant::VelmorUI, RadiusKind::Theme), 2);
  EXPECT_EQ(Theme::radius_factor(RadiusKind::Medium, ThemeVariant::Brennet, RadiusKind::Custom), 1);
}

// Scales are compared by address, not by value: the accessors have to return references into the
// palette or the colour theme, and a copy would fail even with equal colours.
TEST(Theme, ThemeWideColoursFollowTheStyledSetAndMode) {
  Theme theme = startup();
  // Refers to the member itself, so its address stays the same when the palette's contents change.
  const BrennetPalette& palette = theme.palette;
  // Brennet.
  EXPECT_EQ(&theme.variant_scale(ColorVariant::Link).solid, &palette.accent_scale(AccentColor::Blue).steps);
  // Link, danger and success use the fixed accents Blue, Ruby and Green, not the Theme's own
  // accent, which is Indigo here. Muted uses the chosen gray.
  EXPECT_EQ(&theme.danger_scale().alpha, &palette.accent_scale(AccentColor::Ruby).alpha_steps);
  EXPECT_EQ(&theme.muted_scale().solid, &palette.gray_scale().steps);
  EXPECT_EQ(&theme.success_scale().solid, &palette.accent_scale(AccentColor::Green).steps);
  EXPECT_EQ(theme.background_color(), dore::Hsla::white());
  EXPECT_EQ(theme.border_color(), palette.gray_scale().steps.step(7));
  dore::StyleRefinement base;
  base.opacity = 0.5f;
  // The style passed in is refined: background and border colour are set, and the opacity of 0.5
  // has to survive.
  dore::StyleRefinement sidebar = theme.sidebar_style(base);
  EXPECT_EQ(sidebar.background, dore::Background(dore::Hsla::white()));
  // The sidebar border is gray step 6, one step below the general border's step 7.
  EXPECT_EQ(sidebar.border_color, palette.gray_scale().steps.step(6));
  EXPECT_EQ(sidebar.opacity, 0.5f) << "other fields stay";

  // In light mode the Brennet background is plain white; in dark mode it is step 1 of the gray
  // scale, read from the palette after the change.
  theme.set_mode(ThemeMode::Dark);
  EXPECT_EQ(theme.background_color(), theme.palette.gray_scale().steps.step(1));

  // Velmor UI: the colour theme of the current mode.
  theme.set_variant(ThemeVariant::VelmorUI);
  const VelmorUIPolychromy& dark = theme.dark_color_theme;
  // Dark mode was set before the variant, so the dark slot is the one in use. Switching back to
  // light at the end selects the other slot with no further call.
  EXPECT_EQ(&theme.color_theme(), &dark);
  EXPECT_EQ(&theme.variant_scale(ColorVariant::Secondary).solid, &dark.secondary_scale.solid);
  EXPECT_EQ(&theme.muted_scale().alpha, &dark.muted_scale.alpha);
  EXPECT_EQ(theme.background_color(), dark.background);
  EXPECT_EQ(theme.border_color(), dark.border);
  sidebar = theme.sidebar_style({});
  EXPECT_EQ(sidebar.background, dore::Background(dark.sidebar));
  EXPECT_EQ(sidebar.border_color, dark.sidebar_border);
  theme.set_mode(ThemeMode::Light);
  EXPECT_EQ(theme.background_color(), theme.light_color_theme.background);
}

// The surface colour and the small shadow are static, so they depend on their arguments alone,
// while the radius follows the styled set.
TEST(Theme, FixedSurfacesRadiiAndShadows) {
  EXPECT_EQ(Theme::surface_color(true), dore::rgba_to_hsla(color::rgba(0x00000040)));
  EXPECT_EQ(Theme::surface_color(false), dore::rgba_to_hsla(color::rgba(0xffffffd9)));

  Theme theme = startup();
  // Brennet gives 16 pixels and leaves the superellipse unset; Velmor UI gives 32 and sets it to
  // 0.5.
  dore::StyleRefinement brennet = theme.apply_radius({});
  EXPECT_EQ(brennet.corner_radii.top_left, dore::FixedLength::pixels(16));
  EXPECT_EQ(brennet.corner_radii.bottom_right, dore::FixedLength::pixels(16));
  EXPECT_EQ(brennet.corner_superellipse, std::nullopt);
  theme.set_variant(ThemeVariant::VelmorUI);
  dore::StyleRefinement velmor = theme.apply_radius({});
  EXPECT_EQ(velmor.corner_radii.bottom_left, dore::FixedLength::pixels(32));
  EXPECT_EQ(velmor.corner_superellipse, 0.5f);

  dore::StyleRefinement shadowed;
  // Starting from three shadows shows that small_shadow replaces the list: one is left, where
  // appending would make four.
  shadowed.box_shadow = std::vector<dore::BoxShadow>(3);
  shadowed = Theme::small_shadow(shadowed);
  // This has to stop the test on failure, since front() on an empty vector is undefined.
  ASSERT_EQ(shadowed.box_shadow->size(), 1u);
  const dore::BoxShadow& s = shadowed.box_shadow->front();
  EXPECT_EQ(s.color, (dore::Hsla{0, 0, 0, 0.05f}));
  EXPECT_EQ(s.offset.y.value, 1);
  EXPECT_EQ(s.blur_radius.value, 3);
  EXPECT_EQ(s.spread_radius.value, 0);
  EXPECT_FALSE(s.inset);
}

// A slot number means the same use in both sets, so the two lists must keep the same order. Slot
// 5, for instance, is exclamation-triangle in one and circle-alert in the other.
TEST(Theme, IconSlotsHoldTheIconsOfTheStyledSet) {
  const std::vector<std::string> radix = {"radix-icons/chevron-down.svg",
                                          "radix-icons/check.svg",
                                          "radix-icons/sun.svg",
                                          "radix-icons/moon.svg",
                                          "radix-icons/info-circled.svg",
                                          "radix-icons/exclamation-triangle.svg",
                                          "radix-icons/question-mark-circled.svg",
                                          "radix-icons/check-circled.svg"};
  const std::vector<std::string> lucide = {
      "lucide-icons/chevron-down.svg",   "lucide-icons/check.svg",       "lucide-icons/sun.svg",
      "lucide-icons/moon.svg",           "lucide-icons/info.svg",        "lucide-icons/circle-alert.svg",
      "lucide-icons/triangle-alert.svg", "lucide-icons/circle-check.svg"};
  // An empty slot becomes an empty string, so a missing icon shows as a mismatch at its own
  // position instead of shifting the later ones.
  auto paths = [](const Theme& theme) {
    std::vector<std::string> out;
    for (const auto& icon : theme.icons) out.push_back(icon ? icon->str() : "");
    return out;
  };
  ThemeSettings velmor_settings;
  // Starting from the set that is not the default covers both ways of filling the slots, building
  // and set_variant.
  velmor_settings.variant = ThemeVariant::VelmorUI;
  Theme theme = startup(velmor_settings);
  EXPECT_EQ(paths(theme), lucide);
  // A styled-set change at run time leaves none of the previous set's icons behind.
  theme.set_variant(ThemeVariant::Brennet);
  EXPECT_EQ(paths(theme), radix);
  EXPECT_TRUE(theme.icon(1).has_value());
  // Slot 8 is one past the last of the eight; asking for it gives an empty optional.
  EXPECT_FALSE(theme.icon(8).has_value());
}

TEST(Theme, TooltipsAreStyledByTheSharedFunction) {
  Theme theme = startup();
  // With no shared function installed, the element comes back without an opacity.
  dore::Div plain = theme.style_tooltip(dore::Div{});
  EXPECT_EQ(plain.interactivity.styles.base_style.opacity, std::nullopt);
  theme.tooltip_style =
      std::make_shared<const std::function<dore::Div(dore::Div, const Theme&)>>([](dore::Div div, const Theme& theme) {
        div.interactivity.styles.base_style.opacity = theme.dark ? 0.5f : 0.9f;
        return div;
      });
  EXPECT_EQ(theme.style_tooltip(dore::Div{}).interactivity.styles.base_style.opacity, 0.9f);
  // The installed function receives the Theme at each call, so a mode change alters the result
  // without installing it again.
  theme.set_mode(ThemeMode::Dark);
  EXPECT_EQ(theme.style_tooltip(dore::Div{}).interactivity.styles.base_style.opacity, 0.5f);
}

// Fixes the order and labels of the styled-set select, and the numbering of ColorVariant, where
// Link is 3 after Primary, Secondary and Muted. The formatted text goes through name().
TEST(ThemeVariant, IteratesBrennetThenVelmorUi) {
  ASSERT_EQ(kThemeVariants.size(), 2u);
  EXPECT_EQ(label(kThemeVariants[0]), "Brennet");
  EXPECT_EQ(label(kThemeVariants[1]), "Velmor UI");
  EXPECT_EQ(static_cast<int>(ColorVariant::Link), 3);
  EXPECT_EQ(fmt::format("{} {}", ThemeMode::Dark, ColorVariant::Danger), "Dark Danger");
}

// Gives each test its own App on a test platform, so a Theme installed by one test is not present
// in the next.
class ThemeGlobal : public ::testing::Test {
 protected:
  dore::App app{std::make_shared<dore::test::TestPlatform>()};
};

// Each change through global_mut followed by a flush must raise the count by exactly one, however
// many fields the setter touches. The steps build on each other: the final background is Solarized
// Dark's only because dark mode and Velmor UI were set before it.
TEST_F(ThemeGlobal, ChangesAreSeenByTheThemesObservers) {
  app.insert_global(startup());
  int changes = 0;
  auto subscription = app.observe_global<Theme>([&](dore::App&) { ++changes; });
  // Settles what is pending from start-up, so the first counted change is set_mode.
  app.flush_effects();

  app.global_mut<Theme>().set_mode(ThemeMode::Dark);
  app.flush_effects();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Theme::global(app).dark);
  EXPECT_TRUE(Theme::global(app).palette.dark);
  // The mode change gives a dark palette but keeps the chosen accent.
  EXPECT_EQ(Theme::global(app).palette.primary, AccentColor::Indigo);

  app.global_mut<Theme>().set_variant(ThemeVariant::VelmorUI);
  app.flush_effects();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Theme::global(app).icons[5]->view(), "lucide-icons/circle-alert.svg");

  // Points into the list held by the Theme global and is read again after the change, so
  // set_color_theme must leave that list in place.
  const VelmorUIPolychromy& solarized =
      *velmor_ui::find_velmor_ui_polychromy(Theme::global(app).color_themes, "Solarized Dark");
  // A separate copy, so the argument does not refer into the Theme that is being modified.
  VelmorUIPolychromy chosen = solarized;
  app.global_mut<Theme>().set_color_theme(ThemeMode::Dark, chosen);
  app.flush_effects();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Theme::global(app).dark_color_theme.name, "Solarized Dark");
  EXPECT_EQ(Theme::global(app).light_color_theme.name, "macOS Classic Light");
  EXPECT_EQ(Theme::global(app).background_color(), solarized.background);
  // Reading queues nothing.
  (void)Theme::global(app);
  app.flush_effects();
  EXPECT_EQ(changes, 3);
}

// EXPECT_DEATH runs the statement in a child process, so the stop does not end the test run. The
// expected message contains the qualified type name, so renaming the type or its namespace changes
// this text.
TEST(ThemeGlobalDeath, ReadingBeforeStartUpInstalledItStops) {
  dore::App app{std::make_shared<dore::test::TestPlatform>()};
  EXPECT_DEATH((void)Theme::global(app), "no state of type theme::Theme exists");
}

}  // namespace
}  // namespace theme
