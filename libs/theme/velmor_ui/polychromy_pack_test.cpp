/*
 * Checks the pack reader against JSON text built in memory. theme_json makes one complete colour
 * theme with chosen values swapped, removed or added, and pack_json wraps such themes in a pack.
 * read_theme and error_of then parse that text and hand back the first theme or the error message.
 * The key list comes from the same macro that declares the struct's colours, so a colour added
 * there reaches these themes without an edit here.
 */
#include "theme/velmor_ui/polychromy_pack.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "color/hex/hex.h"

namespace theme::velmor_ui {
namespace {

// The 104 colour keys in declared order.
std::vector<std::string> colour_keys() {
  std::vector<std::string> keys;
// A member whose JSON key is a C++ keyword carries a trailing underscore, which is dropped to get
// the key: `switch_` becomes "switch".
#define VELMOR_UI_TEST_KEY(member) \
  keys.emplace_back(#member);      \
  if (keys.back().ends_with('_')) keys.back().pop_back();
  VELMOR_UI_POLYCHROMY_COLORS(VELMOR_UI_TEST_KEY)
#undef VELMOR_UI_TEST_KEY
  return keys;
}

// A colour theme object with every key; `changes` replaces values (JSON text) or, when empty,
// removes the key.
std::string theme_json(const std::map<std::string, std::string>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> members = {{"name", R"("Test")"}, {"theme_mode", R"("DARK")"}};
  for (const std::string& key : colour_keys()) members.emplace_back(key, R"("#102030ff")");
  std::string out = "{";
  // Members keep their declared order whatever order `changes` has, and a replaced value stays at
  // its key's own place.
  for (auto& [key, value] : members) {
    auto change = changes.find(key);
    if (change != changes.end()) value = change->second;
    if (value.empty()) continue;
    // The text holds just the opening brace until a member is written, so a removed first member
    // leaves no leading comma.
    if (out.size() > 1) out += ", ";
    out += "\"" + key + "\": " + value;
  }
  // Changes that match no known key are appended as extra members. Their value must not be empty,
  // since removal applies to known keys and an empty value here would give broken JSON.
  for (const auto& [key, value] : changes) {
    bool known = key == "name" || key == "theme_mode";
    for (const std::string& k : colour_keys()) known = known || k == key;
    if (!known) out += ", \"" + key + "\": " + value;
  }
  return out + "}";
}

// `themes` is the inside of the array: one theme, several joined with commas, or any JSON value a
// test wants in a theme's place.
std::string pack_json(const std::string& themes) {
  return R"({"name": "Pack", "author": "A. Person", "url": null, "polychromies": [)" + themes + "]}";
}

// Expects the text of at least one theme, because at(0) throws on an empty list. A parse error is
// passed on with its message as a format argument, so braces in it are kept as text.
vara::Result<VelmorUIPolychromyBase> read_theme(const std::string& theme) {
  auto pack = parse_velmor_ui_polychromy_pack(pack_json(theme));
  if (!pack) return vara::fail("{}", pack.error().message());
  return pack->polychromies.at(0);
}

// Text that reads without error gives "(read)", which matches no expected message and so fails the
// case that wanted an error.
std::string error_of(const std::string& text) {
  auto pack = parse_velmor_ui_polychromy_pack(text);
  return pack ? "(read)" : pack.error().message();
}

// Expected colours go through hex parsing and the RGBA to HSLA conversion too, which lets the
// tests compare for exact equality.
dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(color::try_from_hex(text).value()); }

TEST(PolychromyPack, ReadsAPackWithOrWithoutCredits) {
  auto pack = parse_velmor_ui_polychromy_pack(pack_json(theme_json() + "," + theme_json({{"name", R"("Second")"}})));
  ASSERT_TRUE(pack.has_value()) << pack.error().message();
  EXPECT_EQ(pack->name, "Pack");
  EXPECT_EQ(pack->author, "A. Person");
  // An explicit null reads as an empty optional, the same result as the absent keys of the bare
  // pack below.
  EXPECT_EQ(pack->url, std::nullopt);
  ASSERT_EQ(pack->polychromies.size(), 2u);
  EXPECT_EQ(pack->polychromies[0].name, "Test");
  EXPECT_EQ(pack->polychromies[1].name, "Second");
  EXPECT_EQ(pack->polychromies[0].theme_mode, ThemeMode::Dark);
  EXPECT_EQ(pack->polychromies[0].cyan_light, hsla("#102030ff"));

  auto bare = parse_velmor_ui_polychromy_pack(R"({"name": "Bare", "polychromies": []})");
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->author, std::nullopt);
  EXPECT_TRUE(bare->polychromies.empty());
}

// Covers three, four, six and eight digits, both letter cases and surrounding spaces. Short forms
// double each digit, so #0008 is #00000088, and a missing alpha is ff, so #abc is #aabbccff.
TEST(PolychromyPack, ColoursInEveryForm) {
  auto theme = read_theme(theme_json({{"primary", R"("#abc")"},
                                      {"secondary", R"("#AABBCC")"},
                                      {"danger", R"("#11223380")"},
                                      {"warning", R"("  #0008 ")"},
                                      {"switch", R"("#fedcbaff")"}}));
  ASSERT_TRUE(theme.has_value()) << theme.error().message();
  EXPECT_EQ(theme->primary, hsla("#aabbccff"));
  EXPECT_EQ(theme->secondary, theme->primary);
  // The last pair, 80, is hexadecimal for 128, hence an alpha of 128/255.
  EXPECT_EQ(theme->danger.a, 128 / 255.0f);
  EXPECT_EQ(theme->warning, hsla("#00000088"));
  EXPECT_EQ(theme->switch_, hsla("#fedcbaff"));
}

TEST(PolychromyPack, ModesReadAsUpperCaseNamesOrTheirUnitObjects) {
  EXPECT_EQ(read_theme(theme_json({{"theme_mode", R"("LIGHT")"}}))->theme_mode, ThemeMode::Light);
  EXPECT_EQ(read_theme(theme_json({{"theme_mode", R"({"DARK": null})"}}))->theme_mode, ThemeMode::Dark);
  // Mode names are case-sensitive. The column is left out of the expected text because it depends
  // on the length of the generated theme.
  EXPECT_TRUE(read_theme(theme_json({{"theme_mode", R"("light")"}}))
                  .error()
                  .message()
                  .starts_with("unknown variant `light`, expected `LIGHT` or `DARK` at line 1 column "));
}

// The skipped value may be nested or scalar, and the theme's own keys must still be read around
// it.
TEST(PolychromyPack, UnknownKeysAreSkippedWhateverTheirValue) {
  auto theme = read_theme(theme_json({{"comment", R"({"deep": [1, 2, {"x": null}]})"}, {"extra", "12"}}));
  EXPECT_TRUE(theme.has_value()) << theme.error().message();
}

TEST(PolychromyPack, ErrorTexts) {
  struct Case {
    std::string text;
    std::string starts_with;
  };
  std::string twice = theme_json();
  // Inserts before the closing brace. The theme already holds `border`, so this is its second
  // occurrence.
  twice.insert(twice.size() - 1, R"(, "border": "#000000ff")");
  // Starts with the two leading fields and gains 104 colours, 106 elements in all. It stays
  // unclosed so that the cases can end it at different lengths.
  std::string long_array = "[\"Test\", \"DARK\"";
  for (int i = 0; i < 104; ++i) long_array += ", \"#000000ff\"";
  // Closed at exactly 106 elements, this is the complete array form, which the last check expects
  // to read.
  std::string short_array = long_array + "]";
  std::string short_text = short_array;
  // The text `, "#000000ff"` is 13 characters long, so this drops the last colour and leaves 105
  // elements.
  short_text.replace(short_text.rfind(", \"#000000ff\""), 13, "");
  // Where a column is given it can be counted from the text: {"name": "Pack"} has 16 characters,
  // and its missing field is reported at column 16, the closing brace. With both `primary` and
  // `cyan_light` missing, the error names `primary`.
  const std::vector<Case> cases = {
      {R"({"name": "Pack"})", "missing field `polychromies` at line 1 column 16"},
      {R"({"polychromies": []})", "missing field `name`"},
      {pack_json(theme_json({{"cyan_light", ""}})), "missing field `cyan_light`"},
      {pack_json(theme_json({{"primary", ""}, {"cyan_light", ""}})), "missing field `primary`"},
      {pack_json(twice), "duplicate field `border`"},
      {pack_json(theme_json({{"link", "7"}})),
       "invalid type: integer `7`, expected a string in the format #rrggbb or #rrggbbaa"},
      {pack_json(theme_json({{"link", "null"}})),
       "invalid type: null, expected a string in the format #rrggbb or #rrggbbaa"},
      {pack_json(theme_json({{"link", R"("0060de")"}})),
       "invalid RGBA hex color: '0060de'. Expected #rgb, #rgba, #rrggbb, or #rrggbbaa"},
      {pack_json(theme_json({{"name", "3"}})), "invalid type: integer `3`, expected a string"},
      {pack_json(short_text), "invalid length 105, expected struct VelmorUIPolychromyBase with 106 elements"},
      {pack_json(long_array + ", \"#000000ff\"]"), "invalid length 107, expected 106 elements in sequence"},
      {pack_json("12"), "invalid type: integer `12`, expected struct VelmorUIPolychromyBase"},
      {R"(["Pack", null, null])", "invalid length 3, expected struct VelmorUIPolychromyPack with 4 elements"},
      {"\"Pack\"", "invalid type: string \"Pack\", expected struct VelmorUIPolychromyPack"},
      {R"({"name": "Pack", "polychromies": []} x)", "trailing characters at line 1 column 38"},
      {R"({"name": "Pack", "polychromies": [})", "expected value at line 1 column 35"},
  };
  // Compares beginnings, since the position at the end varies with the generated text, and checks
  // separately that a position is present.
  for (const Case& c : cases) {
    std::string error = error_of(c.text);
    EXPECT_TRUE(error.starts_with(c.starts_with)) << error << "\n  expected: " << c.starts_with;
    EXPECT_NE(error.find(" at line "), std::string::npos) << error;
  }
  // The array forms read when complete.
  EXPECT_TRUE(parse_velmor_ui_polychromy_pack(pack_json(short_array)).has_value()) << error_of(pack_json(short_array));
}

TEST(PolychromyPack, DepthIsLimited) {
  // The 200 nested arrays sit under an unknown key, so the depth limit must hold for skipped
  // values as well as for those that are stored.
  std::string deep =
      R"({"name": "Pack", "polychromies": [], "x": )" + std::string(200, '[') + std::string(200, ']') + "}";
  EXPECT_NE(error_of(deep).find("recursion limit exceeded"), std::string::npos);
}

}  // namespace
}  // namespace theme::velmor_ui
