/*
 * Checks the built-in colour themes at three levels: the finished list with its order and modes,
 * the raw JSON of the embedded packs, and the loader on small made-up folders. Tests on the real
 * packs share the list built once per process, while the loader tests write their own JSON through
 * theme_json and pack and call load_velmor_ui_polychromies directly. Adding, renaming or
 * reordering an embedded theme means updating kList and the positions and counts that follow from
 * it.
 */
#include "theme/velmor_ui/builtin_polychromies.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/test_support/memory_asset_table.h"
#include "color/hex/hex.h"
#include "theme/compute_color_scale/compute_color_scale.h"
#include "theme/velmor_ui/polychromy_pack.h"
#include "xjson/value/document.h"
#include "xlog/log/log.h"

namespace theme::velmor_ui {
namespace {

// Parses the hex text and converts it to the form in which the themes hold their colours, so
// expected values can be written as in the pack files.
dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(color::try_from_hex(text).value()); }

struct Listed {
  std::string_view name;
  ThemeMode mode;
};
// Short names that keep the table below in columns.
constexpr ThemeMode L = ThemeMode::Light;
constexpr ThemeMode D = ThemeMode::Dark;
// Theme names, not pack names: one pack can give several entries, as Tokyo gives Night, Storm and
// Moon. The macOS pair comes last because the list follows the stored order of the packs, which is
// not the order of the name array.
const std::vector<Listed> kList = {
    {"Adventure", D},
    {"Adventure Time", D},
    {"Alduin", D},
    {"Asciinema", D},
    {"Ayu Light", L},
    {"Ayu Dark", D},
    {"Catppuccin Latte", L},
    {"Catppuccin Frappe", D},
    {"Catppuccin Macchiato", D},
    {"Catppuccin Mocha", D},
    {"Everforest Light", L},
    {"Everforest Dark", D},
    {"Fahrenheit", D},
    {"Flexoki Light", L},
    {"Flexoki Dark", D},
    {"Gruvbox Light", L},
    {"Gruvbox Dark", D},
    {"Harper", D},
    {"Hybrid Light", L},
    {"Hybrid Dark", D},
    {"Jellybeans", D},
    {"Kibble", D},
    {"Matrix", D},
    {"Mellifluous Light", L},
    {"Mellifluous Dark", D},
    {"Molokai Light", L},
    {"Molokai Dark", D},
    {"Solarized Light", L},
    {"Solarized Dark", D},
    {"Spaceduck", D},
    {"Tokyo Night", D},
    {"Tokyo Storm", D},
    {"Tokyo Moon", D},
    {"Twilight", D},
    {"macOS Classic Light", L},
    {"macOS Classic Dark", D},
};

TEST(BuiltinPolychromies, ListHoldsTheThirtySixThemesInOrder) {
  const auto& list = builtin_velmor_ui_polychromies();
  // Stops here on a different length, as the loop below indexes both lists.
  ASSERT_EQ(list.size(), kList.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, kList[i].name) << "entry " << i + 1;
    EXPECT_EQ(list[i].theme_mode, kList[i].mode) << kList[i].name;
  }
  // Pointers into the list become positions counted from 1 by subtracting its start, so Ayu Light
  // at index 4 is reported as 5.
  std::vector<std::size_t> light;
  for (const VelmorUIPolychromy* theme : velmor_ui_polychromies_of_mode(list, ThemeMode::Light))
    light.push_back(static_cast<std::size_t>(theme - list.data()) + 1);
  EXPECT_EQ(light, (std::vector<std::size_t>{5, 7, 11, 14, 16, 19, 24, 26, 28, 35}));
  // Together with the 10 light positions above, this accounts for all 36 themes.
  EXPECT_EQ(velmor_ui_polychromies_of_mode(list, ThemeMode::Dark).size(), 26u);
  // The same address on a second call shows that the list is not built again.
  EXPECT_EQ(&builtin_velmor_ui_polychromies(), &list);
}

// Reads the JSON text itself beside the parsed pack, because the number of digits written is no
// longer visible in a parsed colour.
TEST(BuiltinPolychromies, EveryEmbeddedPackGivesEveryColourInEightDigits) {
  const assets::AssetTable& packs = embedded_velmor_ui_polychromy_packs();
  // One entry for each name on the built-in list, so no embedded pack is dropped for its name.
  ASSERT_EQ(packs.entries().size(), kBuiltinVelmorUIPolychromyPackNames.size());
  for (const assets::AssetEntry& entry : packs.entries()) {
    std::string_view text = packs.text(entry);
    auto pack = parse_velmor_ui_polychromy_pack(text);
    ASSERT_TRUE(pack.has_value()) << entry.path << ": " << pack.error().message();
    // The entry's path is the pack's own name plus ".json", so renaming a pack means renaming its
    // file.
    EXPECT_EQ(std::string(entry.path), pack->name + ".json");
    auto doc = xjson::parse(text).value();
    std::optional<xjson::Value> themes;
    for (xjson::Value member : doc.root().children())
      if (member.key() == "polychromies") themes = member;
    ASSERT_TRUE(themes.has_value()) << entry.path;
    for (xjson::Value theme : themes->children()) {
      std::size_t colours = 0;
      for (xjson::Value member : theme.children()) {
        // These two members are not colours; whatever else a theme holds is counted as one.
        if (member.key() == "name" || member.key() == "theme_mode") continue;
        ++colours;
        // Nine characters are the '#' and eight digits, so alpha is always written out.
        EXPECT_EQ(member.string().size(), 9u) << entry.path << " " << member.key();
      }
      // This is the number of keys in VELMOR_UI_POLYCHROMY_COLORS; a key added there needs a value
      // in each embedded theme and a new count here.
      EXPECT_EQ(colours, 104u) << entry.path;
    }
  }
}

TEST(BuiltinPolychromies, DefaultsAreTheMacOsClassicPair) {
  const VelmorUIPolychromy& light = default_light_velmor_ui_polychromy();
  const VelmorUIPolychromy& dark = default_dark_velmor_ui_polychromy();
  EXPECT_EQ(light.name, "macOS Classic Light");
  EXPECT_EQ(dark.name, "macOS Classic Dark");
  struct Telling {
    // A pointer to member lets one row name a colour once and read it from both themes. It belongs
    // to the base type, which holds the colours as given by the pack.
    dore::Hsla VelmorUIPolychromyBase::*key;
    std::string_view light, dark;
  };
  using B = VelmorUIPolychromyBase;
  const std::vector<Telling> values = {
      {&B::primary, "#0060deff", "#077cfdff"},    {&B::primary_foreground, "#ffffffff", "#f2f9ffff"},
      {&B::secondary, "#e0e0e0ff", "#353535ff"},  {&B::danger, "#d21f07ff", "#ff5257ff"},
      {&B::warning, "#b59a00ff", "#ffc600ff"},    {&B::success, "#319a00ff", "#30d158ff"},
      {&B::muted, "#eaeaeaff", "#202020ff"},      {&B::link, "#0060deff", "#419cffff"},
      {&B::background, "#f9f9f9ff", "#131313ff"}, {&B::foreground, "#000000ff", "#dededeff"},
      {&B::border, "#d2d2d2ff", "#303030ff"},     {&B::selection, "#0060de4d", "#3f638b4d"},
      {&B::sidebar, "#f3f3f3ff", "#171717ff"},    {&B::title_bar, "#fefefeff", "#1c1c1eff"},
  };
  for (const Telling& t : values) {
    EXPECT_EQ(light.*t.key, hsla(t.light)) << t.light;
    EXPECT_EQ(dark.*t.key, hsla(t.dark)) << t.dark;
  }
  // The defaults are copies: their name shares the list entry's text.
  EXPECT_EQ(light.name.data(), find_velmor_ui_polychromy(builtin_velmor_ui_polychromies(), light.name)->name.data());
}

// The scales of primary, secondary, link and muted must equal a fresh computation from the theme's
// own seed and mode. Gray has no seed among the colour keys, so it is compared with fixed values,
// which differ between light and dark.
TEST(BuiltinPolychromies, ScalesAreComputedFromTheSeedsAndGrayIsFixedPerMode) {
  const VelmorUIPolychromy& light = default_light_velmor_ui_polychromy();
  const VelmorUIPolychromy& dark = default_dark_velmor_ui_polychromy();
  for (const VelmorUIPolychromy* theme : {&light, &dark}) {
    EXPECT_EQ(theme->primary_scale.solid, compute_color_scale_from_leonardo(theme->primary, theme->theme_mode));
    EXPECT_EQ(theme->primary_scale.alpha, compute_alpha_scale_from_leonardo(theme->primary, theme->theme_mode));
    EXPECT_EQ(theme->secondary_scale.solid, compute_color_scale_from_leonardo(theme->secondary, theme->theme_mode));
    EXPECT_EQ(theme->link_scale.alpha, compute_alpha_scale_from_leonardo(theme->link, theme->theme_mode));
    EXPECT_EQ(theme->muted_scale.solid, compute_color_scale_from_leonardo(theme->muted, theme->theme_mode));
  }
  EXPECT_EQ(light.gray_scale.solid.step(1), hsla("#fcfcfcff"));
  EXPECT_EQ(light.gray_scale.solid.step(12), hsla("#202020ff"));
  EXPECT_EQ(light.gray_scale.alpha.step(12), hsla("#000000df"));
  EXPECT_EQ(dark.gray_scale.solid.step(1), hsla("#111111ff"));
  EXPECT_EQ(dark.gray_scale.solid.step(12), hsla("#eeeeeeff"));
  EXPECT_EQ(dark.gray_scale.alpha.step(1), hsla("#00000000"));
}

// A complete colour theme as JSON with one colour for all 104 keys.
std::string theme_json(std::string_view name, std::string_view mode, std::string_view colour) {
  // Name and mode come first, so each colour can be added with a leading comma and no special case
  // for the first key.
  std::string out = "{\"name\": \"" + std::string(name) + "\", \"theme_mode\": \"" + std::string(mode) + "\"";
// Turns the member's name into its JSON key. The member `switch_` ends in an underscore because
// `switch` is a C++ keyword; the key in the file has none, so it is removed.
#define VELMOR_UI_TEST_KEY(member)                               \
  {                                                              \
    std::string key = #member;                                   \
    if (key.ends_with('_')) key.pop_back();                      \
    out += ", \"" + key + "\": \"" + std::string(colour) + "\""; \
  }
  VELMOR_UI_POLYCHROMY_COLORS(VELMOR_UI_TEST_KEY)
#undef VELMOR_UI_TEST_KEY
  return out + "}";
}
// Wraps finished theme objects in a pack record. The name is inserted without escaping, so it must
// not contain quotes or backslashes.
std::string pack(std::string_view name, const std::vector<std::string>& themes) {
  std::string out = "{\"name\": \"" + std::string(name) + "\", \"polychromies\": [";
  for (std::size_t i = 0; i < themes.size(); ++i) out += (i ? ", " : "") + themes[i];
  return out + "]}";
}

// Keeps a copy of each log line, so the lines can be examined after logging has ended.
struct Lines : xlog::Sink {
  void write_line(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Each entry stands for one case: two themes in a listed pack, an unlisted name, a colour that
// does not parse, bytes that are not UTF-8, a repeated theme name, and a pack name in the wrong
// case. Only A and E contribute, which gives three themes.
TEST(LoadPolychromies, KeepsListedPacksInFolderOrderAndSkipsTheRest) {
  assets::test::MemoryAssetTable folder({
      {"A.json", pack("Harper", {theme_json("First", "DARK", "#111111ff"), theme_json("Twin", "LIGHT", "#222222ff")})},
      {"B.json", pack("Not Listed", {theme_json("Unlisted", "DARK", "#333333ff")})},
      {"C.json", pack("Alduin", {theme_json("Broken", "DARK", "#33")})},
      {"D.json", "\xff\xfe not text"},
      {"E.json", pack("Matrix", {theme_json("Twin", "DARK", "#444444ff")})},
      {"F.json", pack("matrix", {theme_json("Wrong case", "DARK", "#555555ff")})},
  });
  auto log = std::make_shared<Lines>();
  xlog::install_for_test(log);
  std::vector<VelmorUIPolychromy> list = load_velmor_ui_polychromies(folder.table());
  // Removed before the first ASSERT, since a failing ASSERT leaves the function and the sink would
  // stay installed for later tests.
  xlog::uninstall_for_test();
  // Only the pack that failed to read is logged; the unlisted one and the non-text file are not.
  ASSERT_EQ(log->lines.size(), 1u);
  // The single line also shows that the paths logged at debug level for the six entries do not end
  // up in this sink.
  EXPECT_NE(log->lines[0].find("theme_polychromy_pack=Err(invalid RGBA hex color: '#33'."), std::string::npos)
      << log->lines[0];
  EXPECT_NE(log->lines[0].find(" at line 1 column "), std::string::npos) << log->lines[0];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "First");
  EXPECT_EQ(list[1].name, "Twin");
  EXPECT_EQ(list[2].name, "Twin");
  EXPECT_EQ(list[1].theme_mode, ThemeMode::Light);
  // Lookups take the first of equal names; modes filter in list order.
  EXPECT_EQ(find_velmor_ui_polychromy(list, "Twin"), &list[1]);
  EXPECT_EQ(find_velmor_ui_polychromy(list, "twin"), nullptr);
  EXPECT_EQ(velmor_ui_polychromies_of_mode(list, ThemeMode::Dark),
            (std::vector<const VelmorUIPolychromy*>{&list[0], &list[2]}));
  // All colours of that theme are #444444, so this is also its primary seed, computed for the
  // theme's own dark mode.
  EXPECT_EQ(list[2].primary_scale.solid, compute_color_scale_from_leonardo(hsla("#444444ff"), ThemeMode::Dark));
}

// Loading does not demand the two default themes, so an empty folder is a valid input and does not
// stop the program.
TEST(LoadPolychromies, AnEmptyFolderGivesAnEmptyList) {
  assets::test::MemoryAssetTable folder({});
  EXPECT_TRUE(load_velmor_ui_polychromies(folder.table()).empty());
}

}  // namespace
}  // namespace theme::velmor_ui
