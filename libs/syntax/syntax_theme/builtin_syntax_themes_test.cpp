/*
 * Checks the shipped theme data as well as the code that loads it. The built-in list is compared
 * entry by entry with a table, its capture styles are counted per key, and the two defaults are
 * compared colour by colour. Later tests cover lookup by setting name and the independence of
 * copies, and the last one feeds packs made in memory to the loader, some of them broken. Adding
 * or reordering a built-in theme means updating the table, the counts and the fixed indexes here.
 */
#include "syntax/syntax_theme/builtin_syntax_themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/test_support/memory_asset_table.h"
#include "color/hex/hex.h"

namespace syntax {
namespace {

dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(color::try_from_hex(text).value()); }

constexpr ThemeMode L = ThemeMode::Light;
constexpr ThemeMode D = ThemeMode::Dark;

struct Listed {
  std::string_view name;  // empty: any name (the two themes whose names are ours to choose)
  ThemeMode mode;
};
// Position matters: row i is compared with list entry i, and row 23 is the Github Dark that later
// checks index directly.
const std::vector<Listed> kList = {
    {"", D},
    {"1984 Cyberpunk", D},
    {"1984 Orwellian", D},
    {"1984", D},
    {"1984 Unbolded", D},
    {"1984 Fancy", D},
    {"1984 Light", L},
    {"", D},
    {"Catbox Latte", L},
    {"Catbox Dark", D},
    {"Catppuccin Latte", L},
    {"Catppuccin Frappé", D},
    {"Catppuccin Macchiato", D},
    {"Catppuccin Mocha", D},
    {"Dracula", D},
    {"Dracula Solid", D},
    {"Dracula Light (Alucard)", L},
    {"Arrakis Day", L},
    {"Arrakis Night", D},
    {"Github Light", L},
    {"Github Light Colorblind", L},
    {"Github Light High Contrast", L},
    {"Github Light Tritanopia", L},
    {"Github Dark", D},
    {"Github Dark Colorblind", D},
    {"Github Dark High Contrast", D},
    {"Github Dark Tritanopia", D},
    {"Github Dark Dimmed", D},
    {"Nord Dark", D},
    {"Nord Light", L},
    {"One Dark Pro", D},
    {"Solarized Dark", D},
    {"Solarized Light", L},
    {"Sonokai", D},
    {"Sonokai Maia", D},
    {"Sonokai Shusia", D},
    {"Sonokai Atlantis", D},
    {"Sonokai Espresso", D},
    {"Sonokai Andromeda", D},
    {"Tokyo Night", D},
    {"Tokyo Night Light", L},
    {"Tokyo Night Storm", D},
    {"Tokyo Night Moon", D},
    {"macOS Classic Light", L},
    {"macOS Classic Dark", D},
};

TEST(BuiltinSyntaxThemes, ListHoldsTheFortyFiveThemesInPackOrder) {
  const std::vector<SyntaxTheme>& list = builtin_syntax_themes();
  // Stops here on a different length, since the loop indexes kList by the list's size.
  ASSERT_EQ(list.size(), kList.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!kList[i].name.empty()) {
      EXPECT_EQ(list[i].name, kList[i].name) << "entry " << i + 1;
    }
    EXPECT_EQ(list[i].theme_mode, kList[i].mode) << "entry " << i + 1;
  }
  EXPECT_EQ(list[23].name, "Github Dark");
  EXPECT_EQ(&builtin_syntax_themes(), &list);

  // Packs in file-name order, each a one-file pack named as its file.
  const assets::AssetTable& packs = embedded_syntax_theme_packs();
  ASSERT_EQ(packs.entries().size(), 14u);
  std::vector<std::string> names;
  for (const assets::AssetEntry& entry : packs.entries()) {
    auto pack = parse_syntax_theme_pack(packs.text(entry));
    ASSERT_TRUE(pack.has_value()) << entry.path << ": " << pack.error().message();
    EXPECT_EQ(std::string(entry.path), pack->name + ".json");
    EXPECT_EQ(pack->url, std::nullopt) << pack->name;
    // These two packs are expected to name no author and the others to name one.
    bool uncredited = pack->name == "One Dark Pro" || pack->name == "Tokyo Night";
    EXPECT_EQ(pack->author.has_value(), !uncredited) << pack->name;
    names.push_back(pack->name);
  }
  EXPECT_EQ(names[1], "1984");
  // Names sort by byte, capitals before lower case, so macOS Classic comes after Tokyo Night and
  // is the last of the 14.
  EXPECT_EQ(names[13], "macOS Classic");
  // The first entry is the only theme of the first file.
  auto first = parse_syntax_theme_pack(packs.text(packs.entries()[0])).value();
  // kList leaves the first entry's name open, so it is checked against its own file instead.
  ASSERT_EQ(first.syntax_themes.size(), 1u);
  EXPECT_EQ(first.syntax_themes[0].name, list[0].name);
}

// The set capture styles of a theme by JSON key, and whether any theme colour is set.
std::map<std::string, SyntaxItemStyle> styles_of(const SyntaxTheme& theme) {
  std::map<std::string, SyntaxItemStyle> styles;
  // Keyed by member name without a trailing underscore: enum is a reserved word in C++, so its
  // member is enum_ and its key enum.
  auto add = [&](std::string key, const std::optional<SyntaxItemStyle>& style) {
    if (key.ends_with('_')) key.pop_back();
    if (style) styles[key] = *style;
  };
// SYNTAX_THEME_STYLES applies this to the members it lists, so a style added there is counted here
// without a change.
#define SYNTAX_TEST_STYLE(member) add(#member, theme.member);
  SYNTAX_THEME_STYLES(SYNTAX_TEST_STYLE)
#undef SYNTAX_TEST_STYLE
  return styles;
}
bool any_colour(const SyntaxTheme& theme) {
  bool any = false;
#define SYNTAX_TEST_COLOUR(member) any = any || theme.member.has_value();
  SYNTAX_THEME_COLORS(SYNTAX_TEST_COLOUR)
#undef SYNTAX_TEST_COLOUR
  return any;
}

TEST(BuiltinSyntaxThemes, DataCoversTheKeysTheHighlighterMeets) {
  // By decreasing use; the first six in every theme.
  const std::vector<std::string> order = {
      "comment",  "constant",  "keyword",  "number",     "string",      "tag",       "function",
      "property", "type",      "variable", "boolean",    "punctuation", "attribute", "constructor",
      "operator", "link_text", "link_uri", "title",      "embedded",    "emphasis",  "enum",
      "variant",  "label",     "primary",  "predictive", "hint",        "preproc"};
  std::map<std::string, int> uses;
  std::set<float> weights;
  for (const SyntaxTheme& theme : builtin_syntax_themes()) {
    EXPECT_FALSE(any_colour(theme)) << theme.name.view() << " sets a theme colour";
    for (const auto& [key, style] : styles_of(theme)) {
      ++uses[key];
      EXPECT_NE(style.font_style, SyntaxFontStyle::Underline) << theme.name.view() << " " << key;
      if (style.font_weight) weights.insert(style.font_weight->value);
    }
  }
  for (const auto& [key, count] : uses)
    EXPECT_NE(std::find(order.begin(), order.end(), key), order.end()) << key << " is set by a built-in theme";
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i < 6) {
      EXPECT_EQ(uses[order[i]], 45) << order[i];
    } else {
      // Compared with the key before it, so counts may tie but not rise; for function at i = 6 the
      // bound is the 45 of tag.
      EXPECT_LE(uses[order[i]], uses[order[i - 1]]) << order[i] << " after " << order[i - 1];
    }
    // Indexing the map gives 0 for a key no theme sets, which would pass the bound above but fails
    // here.
    EXPECT_GT(uses[order[i]], 0) << order[i];
  }
  EXPECT_EQ(weights, (std::set<float>{600, 700, 800}));
}

TEST(BuiltinSyntaxThemes, TheDefaultsAreTheMacOsClassicPair) {
  // One key with what both defaults must hold. An absent style or weight means the theme must
  // leave it unset, not that it is unchecked; the weight applies to the dark theme alone, so title
  // is 600 there and unset in the light one.
  struct Row {
    std::string key;
    std::optional<std::string> light, dark;  // colour, or no style
    std::optional<SyntaxFontStyle> style = std::nullopt;
    std::optional<float> dark_weight = std::nullopt;
  };
  using F = SyntaxFontStyle;
  const std::vector<Row> rows = {
      {"attribute", "#957931ff", "#e7cb8fff"},
      {"boolean", "#c5060bff", "#e1d797ff"},
      {"comment", "#007fffff", "#9e9e9eff"},
      {"constant", "#c5060bff", "#e1d797ff"},
      {"constructor", "#0433ffff", "#b5af9aff"},
      {"embedded", "#333333ff", "#cacccaff"},
      {"function", "#0000a2ff", "#fdd888ff"},
      {"keyword", "#0433ffff", "#c28b12ff"},
      {"link_text", "#0000a2ff", "#307bf6ff", F::Normal},
      {"link_uri", "#6a7293ff", "#7faef9ff", F::Italic},
      {"number", "#0433ffff", "#e1d797ff"},
      {"property", "#333333ff", "#cacccaff"},
      {"string", "#036a07ff", "#62ba46ff"},
      {"tag", "#0433ffff", "#b5af9aff"},
      {"title", "#0433ffff", "#fdd888ff", std::nullopt, 600},
      {"type", "#6f42c1ff", "#c75828ff"},
      {"variable", "#333333ff", std::nullopt},
  };
  const SyntaxTheme& light = default_light_syntax_theme();
  const SyntaxTheme& dark = default_dark_syntax_theme();
  EXPECT_EQ(light.name, "macOS Classic Light");
  EXPECT_EQ(dark.name, "macOS Classic Dark");
  auto light_styles = styles_of(light);
  auto dark_styles = styles_of(dark);
  // Rows check only the keys they name, so the sizes rule out extra ones: 17 rows for light, and
  // 16 for dark, where variable has no style.
  EXPECT_EQ(light_styles.size(), 17u);
  EXPECT_EQ(dark_styles.size(), 16u);
  for (const Row& row : rows) {
    for (bool is_dark : {false, true}) {
      const auto& styles = is_dark ? dark_styles : light_styles;
      const std::optional<std::string>& colour = is_dark ? row.dark : row.light;
      auto found = styles.find(row.key);
      if (!colour) {
        EXPECT_EQ(found, styles.end()) << row.key;
        continue;
      }
      // Must stop on a missing key, because the lines below dereference the iterator.
      ASSERT_NE(found, styles.end()) << row.key;
      EXPECT_EQ(found->second.color, hsla(*colour)) << row.key;
      EXPECT_EQ(found->second.font_style, row.style) << row.key;
      std::optional<dore::FontWeight> weight;
      if (is_dark && row.dark_weight) weight = dore::FontWeight{*row.dark_weight};
      EXPECT_EQ(found->second.font_weight, weight) << row.key;
    }
  }
}

TEST(BuiltinSyntaxThemes, SettingsNamesMatchExactlyOrFallBackToTheModesDefault) {
  EXPECT_EQ(syntax_theme_or_default("Github Dark", ThemeMode::Light).name, "Github Dark");
  // Equal data pointers show that the copied theme shares its name's buffer with entry 23,
  // although Light was asked for and the theme is dark.
  EXPECT_EQ(syntax_theme_or_default("Github Dark", ThemeMode::Light).name.data(),
            builtin_syntax_themes()[23].name.data());
  // A different case or a trailing blank is no match, so the mode picks the default.
  EXPECT_EQ(syntax_theme_or_default("github dark", ThemeMode::Light).name, "macOS Classic Light");
  EXPECT_EQ(syntax_theme_or_default("Github Dark ", ThemeMode::Dark).name, "macOS Classic Dark");
  EXPECT_EQ(syntax_theme_or_default(std::nullopt, ThemeMode::Light).name, "macOS Classic Light");
  EXPECT_EQ(syntax_theme_or_default(std::nullopt, ThemeMode::Dark).name, "macOS Classic Dark");
  EXPECT_EQ(find_syntax_theme(builtin_syntax_themes(), "Nord Light")->theme_mode, ThemeMode::Light);
  EXPECT_EQ(find_syntax_theme(builtin_syntax_themes(), ""), nullptr);
}

TEST(BuiltinSyntaxThemes, ChangingACopyLeavesTheListAndDefaultsAlone) {
  SyntaxTheme current = builtin_syntax_themes()[0];
  current.comment = SyntaxItemStyle{hsla("#123456ff"), SyntaxFontStyle::Oblique, std::nullopt};
  current.name = dore::SharedString("Changed");
  EXPECT_NE(builtin_syntax_themes()[0].name, "Changed");
  EXPECT_NE(builtin_syntax_themes()[0].comment, current.comment);
  SyntaxTheme light = default_light_syntax_theme();
  light.keyword.reset();
  EXPECT_TRUE(default_light_syntax_theme().keyword.has_value());
}

// Writes a pack of dark themes as JSON: name A with A1 and A2 gives two entries joined by a comma.
// Names are pasted in unescaped, so they must hold no quotes or backslashes.
std::string pack(std::string_view name, std::vector<std::string_view> themes) {
  std::string out = "{\"name\": \"" + std::string(name) + "\", \"syntax_themes\": [";
  for (std::size_t i = 0; i < themes.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"name\": \"" + std::string(themes[i]) + "\", \"theme_mode\": \"DARK\"}";
  return out + "]}";
}

// Only a, d and g give themes. b has text after the JSON, c has the byte C3 without a valid
// continuation after it, and the lower-case italic in e costs its whole pack. f lists no themes,
// and g repeats A1, which is kept as a second entry.
TEST(LoadSyntaxThemes, ABadPackCostsOnlyItsOwnThemes) {
  assets::test::MemoryAssetTable folder({
      {"a.json", pack("A", {"A1", "A2"})},
      {"b.json", pack("B", {"B1"}) + " trailing"},
      {"c.json", "\xc3\x28 not UTF-8"},
      {"d.json", pack("D", {"D1"})},
      {"e.json",
       R"({"name": "E", "syntax_themes": [{"name": "E1", "theme_mode": "DARK", "comment": {"font_style": "italic"}}]})"},
      {"f.json", pack("F", {})},
      {"g.json", pack("G", {"A1"})},
  });
  std::vector<SyntaxTheme> themes = load_syntax_themes(folder.table());
  std::vector<std::string> names;
  for (const SyntaxTheme& theme : themes) names.push_back(theme.name.str());
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "D1", "A1"}));
  // Compared by address, which tells the first A1 from the one of g.json.
  EXPECT_EQ(find_syntax_theme(themes, "A1"), &themes[0]);
}

}  // namespace
}  // namespace syntax
