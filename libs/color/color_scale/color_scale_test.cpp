/*
 * Guards the colour table at two levels: the generated texts are compared with literal values,
 * then the parsed table is compared with those texts. Every scale is sampled at three solid steps,
 * while Gray, Blue and the black and white alpha scales are checked in full. The remaining cases
 * cover the table's rules, its single construction and the two ways a wrong input stops the
 * program.
 */
#include "color/color_scale/color_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "color/color_scale/default_scale_texts.h"
#include "color/hex/hex.h"

namespace color {
namespace {

using detail::kDefaultScaleTexts;
using detail::StepTexts;

// Steps 1, 9 and 12 of every solid column, as published.
struct SolidMarks {
  // The arrays hold only three entries each, so their index is not a step number: index 1 is step
  // 9 and index 2 is step 12.
  std::string_view name;
  std::array<std::string_view, 3> light, dark;
};
// The order matters as well as the values, because the first test compares this list with the
// generated table index by index.
const std::vector<SolidMarks> kSolidMarks = {
    {"Gray", {"#fcfcfcff", "#8d8d8dff", "#202020ff"}, {"#111111ff", "#6e6e6eff", "#eeeeeeff"}},
    {"Mauve", {"#fdfcfdff", "#8e8c99ff", "#211f26ff"}, {"#121113ff", "#6f6d78ff", "#eeeef0ff"}},
    {"Slate", {"#fcfcfdff", "#8b8d98ff", "#1c2024ff"}, {"#111113ff", "#696e77ff", "#edeef0ff"}},
    {"Sage", {"#fbfdfcff", "#868e8bff", "#1a211eff"}, {"#101211ff", "#63706bff", "#eceeedff"}},
    {"Olive", {"#fcfdfcff", "#898e87ff", "#1d211cff"}, {"#111210ff", "#687066ff", "#eceeecff"}},
    {"Sand", {"#fdfdfcff", "#8d8d86ff", "#21201cff"}, {"#111110ff", "#6f6d66ff", "#eeeeecff"}},
    {"Gold", {"#fdfdfcff", "#978365ff", "#3b352bff"}, {"#121211ff", "#978365ff", "#e8e2d9ff"}},
    {"Bronze", {"#fdfcfcff", "#a18072ff", "#43302bff"}, {"#141110ff", "#a18072ff", "#ede0d9ff"}},
    {"Brown", {"#fefdfcff", "#ad7f58ff", "#3e332eff"}, {"#12110fff", "#ad7f58ff", "#f2e1caff"}},
    {"Yellow", {"#fdfdf9ff", "#ffe629ff", "#473b1fff"}, {"#14120bff", "#ffe629ff", "#f6eeb4ff"}},
    {"Amber", {"#fefdfbff", "#ffc53dff", "#4f3422ff"}, {"#16120cff", "#ffc53dff", "#ffe7b3ff"}},
    {"Orange", {"#fefcfbff", "#f76b15ff", "#582d1dff"}, {"#17120eff", "#f76b15ff", "#ffe0c2ff"}},
    {"Tomato", {"#fffcfcff", "#e54d2eff", "#5c271fff"}, {"#181111ff", "#e54d2eff", "#fbd3cbff"}},
    {"Red", {"#fffcfcff", "#e5484dff", "#641723ff"}, {"#191111ff", "#e5484dff", "#ffd1d9ff"}},
    {"Ruby", {"#fffcfdff", "#e54666ff", "#64172bff"}, {"#191113ff", "#e54666ff", "#fed2e1ff"}},
    {"Crimson", {"#fffcfdff", "#e93d82ff", "#621639ff"}, {"#191114ff", "#e93d82ff", "#fdd3e8ff"}},
    {"Pink", {"#fffcfeff", "#d6409fff", "#651249ff"}, {"#191117ff", "#d6409fff", "#fdd1eaff"}},
    {"Plum", {"#fefcffff", "#ab4abaff", "#53195dff"}, {"#181118ff", "#ab4abaff", "#f4d4f4ff"}},
    {"Purple", {"#fefcfeff", "#8e4ec6ff", "#402060ff"}, {"#18111bff", "#8e4ec6ff", "#ecd9faff"}},
    {"Violet", {"#fdfcfeff", "#6e56cfff", "#2f265fff"}, {"#14121fff", "#6e56cfff", "#e2ddfeff"}},
    {"Iris", {"#fdfdffff", "#5b5bd6ff", "#272962ff"}, {"#13131eff", "#5b5bd6ff", "#e0dffeff"}},
    {"Indigo", {"#fdfdfeff", "#3e63ddff", "#1f2d5cff"}, {"#11131fff", "#3e63ddff", "#d6e1ffff"}},
    {"Blue", {"#fbfdffff", "#0090ffff", "#113264ff"}, {"#0d1520ff", "#0090ffff", "#c2e6ffff"}},
    {"Cyan", {"#fafdfeff", "#00a2c7ff", "#0d3c48ff"}, {"#0b161aff", "#00a2c7ff", "#b6ecf7ff"}},
    {"Teal", {"#fafefdff", "#12a594ff", "#0d3d38ff"}, {"#0d1514ff", "#12a594ff", "#adf0ddff"}},
    {"Jade", {"#fbfefdff", "#29a383ff", "#1d3b31ff"}, {"#0d1512ff", "#29a383ff", "#adf0d4ff"}},
    {"Green", {"#fbfefcff", "#30a46cff", "#193b2dff"}, {"#0e1512ff", "#30a46cff", "#b1f1cbff"}},
    {"Grass", {"#fbfefbff", "#46a758ff", "#203c25ff"}, {"#0e1511ff", "#46a758ff", "#c2f0c2ff"}},
    {"Lime", {"#fcfdfaff", "#bdee63ff", "#37401cff"}, {"#11130cff", "#bdee63ff", "#e3f7baff"}},
    {"Mint", {"#f9fefdff", "#86ead4ff", "#16433cff"}, {"#0e1515ff", "#86ead4ff", "#c4f5e1ff"}},
    {"Sky", {"#f9feffff", "#7ce2feff", "#1d3e56ff"}, {"#0d141fff", "#7ce2feff", "#c2f3ffff"}},
};

const StepTexts kGrayLight = {"#fcfcfcff", "#f9f9f9ff", "#f0f0f0ff", "#e8e8e8ff", "#e0e0e0ff", "#d9d9d9ff",
                              "#cececeff", "#bbbbbbff", "#8d8d8dff", "#838383ff", "#646464ff", "#202020ff"};
// Black at these alphas over white gives the solid column above. Step 9 has alpha 0x72 = 114, and
// 255 - 114 = 141 = 0x8d, the solid #8d8d8d.
const StepTexts kGrayLightAlpha = {"#00000003", "#00000006", "#0000000f", "#00000017", "#0000001f", "#00000026",
                                   "#00000031", "#00000044", "#00000072", "#0000007c", "#0000009b", "#000000df"};
const StepTexts kGrayDark = {"#111111ff", "#191919ff", "#222222ff", "#2a2a2aff", "#313131ff", "#3a3a3aff",
                             "#484848ff", "#606060ff", "#6e6e6eff", "#7b7b7bff", "#b4b4b4ff", "#eeeeeeff"};
// White over the dark step 1, #111111. Step 1 itself needs no paint, hence alpha 0; step 12 has
// alpha 237, and 17 + 238 × 237 / 255 is about 238 = 0xee.
const StepTexts kGrayDarkAlpha = {"#00000000", "#ffffff09", "#ffffff12", "#ffffff1b", "#ffffff22", "#ffffff2c",
                                  "#ffffff3b", "#ffffff55", "#ffffff64", "#ffffff72", "#ffffffaf", "#ffffffed"};
const StepTexts kBlueLight = {"#fbfdffff", "#f4faffff", "#e6f4feff", "#d5efffff", "#c2e5ffff", "#acd8fcff",
                              "#8ec8f6ff", "#5eb1efff", "#0090ffff", "#0588f0ff", "#0d74ceff", "#113264ff"};
// Step 9 is opaque and equals the solid colour: its red is 0, which over a white background only
// full alpha can reach. Step 8 has red 0x5e = 94 in the solid column, so its alpha is 255 - 94 =
// 161 = 0xa1.
const StepTexts kBlueLightAlpha = {"#0080ff04", "#008cff0b", "#008ff519", "#009eff2a", "#0093ff3d", "#0088f653",
                                   "#0083eb71", "#0084e6a1", "#0090ffff", "#0086f0fa", "#006dcbf2", "#002359ee"};
const StepTexts kBlueDark = {"#0d1520ff", "#111927ff", "#0d2847ff", "#003362ff", "#004074ff", "#104d87ff",
                             "#205d9eff", "#2870bdff", "#0090ffff", "#3b9effff", "#70b8ffff", "#c2e6ffff"};
// Steps 9 to 12 are opaque and repeat the solid dark steps; only steps 1 to 8 are translucent.
const StepTexts kBlueDarkAlpha = {"#004df211", "#1166fb18", "#0077ff3a", "#0075ff57", "#0081fd6b", "#0f89fd7f",
                                  "#2a91fe98", "#3094feb9", "#0090ffff", "#3b9effff", "#70b8ffff", "#c2e6ffff"};
// The alphas run from 0x0d = 13 (about 5 %) to 0xf2 = 242 (about 95 %). The white scale below uses
// the same twelve alphas.
const StepTexts kBlackAlpha = {"#0000000d", "#0000001a", "#00000026", "#00000033", "#0000004d", "#00000066",
                               "#00000080", "#00000099", "#000000b3", "#000000cc", "#000000e6", "#000000f2"};
const StepTexts kWhiteAlpha = {"#ffffff0d", "#ffffff1a", "#ffffff26", "#ffffff33", "#ffffff4d", "#ffffff66",
                               "#ffffff80", "#ffffff99", "#ffffffb3", "#ffffffcc", "#ffffffe6", "#fffffff2"};

// An unknown name records a failure but does not end the test, so the first scale is returned to
// keep the reference valid.
const detail::NamedScaleTexts& texts_of(std::string_view name) {
  for (const auto& named : kDefaultScaleTexts.named)
    if (named.name == name) return named;
  ADD_FAILURE() << "no scale " << name;
  return kDefaultScaleTexts.named[0];
}

// Uses the same two conversions as ColorScale::from_hex, so the results can be compared exactly,
// without a tolerance for rounding.
dore::Hsla parsed(std::string_view text) { return dore::rgba_to_hsla(try_from_hex(text).value()); }

TEST(DefaultScaleTable, GeneratedTextsMatchThePublishedValues) {
  // Fatal on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(kSolidMarks.size(), kDefaultScaleTexts.named.size());
  for (std::size_t i = 0; i < kSolidMarks.size(); ++i) {
    const SolidMarks& marks = kSolidMarks[i];
    const auto& named = kDefaultScaleTexts.named[i];
    EXPECT_EQ(named.name, marks.name) << "table order at " << i;
    // Array indexes of steps 1, 9 and 12; the messages add 1 to print the step number. The loop's
    // k picks the matching entry in the marks.
    std::array<std::size_t, 3> steps = {0, 8, 11};
    for (std::size_t k = 0; k < steps.size(); ++k) {
      EXPECT_EQ(named.light[steps[k]], marks.light[k]) << marks.name << " light " << steps[k] + 1;
      EXPECT_EQ(named.dark[steps[k]], marks.dark[k]) << marks.name << " dark " << steps[k] + 1;
    }
  }
  EXPECT_EQ(texts_of("Gray").light, kGrayLight);
  EXPECT_EQ(texts_of("Gray").light_alpha, kGrayLightAlpha);
  EXPECT_EQ(texts_of("Gray").dark, kGrayDark);
  EXPECT_EQ(texts_of("Gray").dark_alpha, kGrayDarkAlpha);
  EXPECT_EQ(texts_of("Blue").light, kBlueLight);
  EXPECT_EQ(texts_of("Blue").light_alpha, kBlueLightAlpha);
  EXPECT_EQ(texts_of("Blue").dark, kBlueDark);
  EXPECT_EQ(texts_of("Blue").dark_alpha, kBlueDarkAlpha);
  EXPECT_EQ(kDefaultScaleTexts.black_alpha, kBlackAlpha);
  EXPECT_EQ(kDefaultScaleTexts.white_alpha, kWhiteAlpha);
  // Gold's dark alpha scale starts with a faint tint of alpha 2, unlike the six grays checked
  // next, which start fully transparent.
  EXPECT_EQ(texts_of("Gold").dark_alpha[0], "#91911102");
  for (std::string_view gray : {"Gray", "Mauve", "Slate", "Sage", "Olive", "Sand"})
    EXPECT_EQ(texts_of(gray).dark_alpha[0], "#00000000") << gray;
}

TEST(DefaultScaleTable, EveryTextIsEightDigitsAndSolidStepsAreOpaque) {
  auto check = [](const StepTexts& texts, bool solid, std::string_view what) {
    for (std::string_view text : texts) {
      // The length is checked on its own because try_from_hex also accepts the shorter forms. Nine
      // characters are the '#' and eight digits.
      EXPECT_EQ(text.size(), 9u) << what << " " << text;
      EXPECT_TRUE(try_from_hex(text).has_value()) << what << " " << text;
      if (solid) {
        // In the eight-digit form the last two digits are the alpha, so "ff" means opaque. In a
        // six-digit text they would be blue, which is why the length check matters here too.
        EXPECT_TRUE(text.ends_with("ff")) << what << " " << text;
      }
    }
  };
  for (const auto& named : kDefaultScaleTexts.named) {
    check(named.light, true, named.name);
    check(named.dark, true, named.name);
    check(named.light_alpha, false, named.name);
    check(named.dark_alpha, false, named.name);
  }
}

TEST(DefaultScaleTable, StepNineIsSharedBetweenModesExceptForTheGrays) {
  const DefaultColorScales& table = default_color_scale_table();
  for (std::size_t i = 0; i < table.scales.size(); ++i) {
    const ColorScale& scale = table.scales[i];
    // The first six table entries are the grays, Gray to Sand. The split goes by position, so it
    // relies on the table order that the first test pins down.
    if (i < 6) {
      EXPECT_NE(scale.light.step(9), scale.dark.step(9)) << scale.name.view();
    } else {
      EXPECT_EQ(scale.light.step(9), scale.dark.step(9)) << scale.name.view();
    }
  }
  // Literal values for one gray, so that the comparison above cannot pass merely because both
  // columns are wrong in different ways.
  EXPECT_EQ(table.scale("Gray")->light.step(9), parsed("#8d8d8dff"));
  EXPECT_EQ(table.scale("Gray")->dark.step(9), parsed("#6e6e6eff"));
  // An unknown name gives null. The other lookups here dereference the result directly, since
  // their names are in the table.
  EXPECT_EQ(table.scale("Nope"), nullptr);
}

TEST(DefaultScaleTable, ColumnsHoldTheParsedTextsOfTheirScale) {
  const DefaultColorScales& table = default_color_scale_table();
  // Blue's four columns differ from one another, so a column parsed into the wrong member would be
  // noticed.
  const ColorScale& blue = *table.scale("Blue");
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(blue.light.colors[i], parsed(kBlueLight[i]));
    EXPECT_EQ(blue.light_alpha.colors[i], parsed(kBlueLightAlpha[i]));
    EXPECT_EQ(blue.dark.colors[i], parsed(kBlueDark[i]));
    EXPECT_EQ(blue.dark_alpha.colors[i], parsed(kBlueDarkAlpha[i]));
    EXPECT_EQ(table.black_alpha.colors[i], parsed(kBlackAlpha[i]));
    EXPECT_EQ(table.white_alpha.colors[i], parsed(kWhiteAlpha[i]));
  }
  // Gray's light alpha step 1 is black at alpha 3/255.
  EXPECT_EQ(table.scale("Gray")->light_alpha.step(1), (dore::Hsla{0, 0, 0, 3 / 255.0f}));
  // 0x0d is 13, so step 1 has alpha 13/255, about 0.051.
  EXPECT_FLOAT_EQ(table.black_alpha.step(1).a, 0x0d / 255.0f);
  EXPECT_FLOAT_EQ(table.black_alpha.step(12).a, 0xf2 / 255.0f);
}

TEST(DefaultScaleTable, IsBuiltOnceAndServesTheBlackAlphaScale) {
  const DefaultColorScales& table = default_color_scale_table();
  // Compares addresses, not contents: a second call must return the very same object.
  EXPECT_EQ(&default_color_scale_table(), &table);
  EXPECT_EQ(&black_alpha_scale(), &table.black_alpha);
  // Building afresh gives another object with equal contents. Index 21 is Indigo.
  EXPECT_EQ(default_color_scales().scales[21].light, table.scales[21].light);
}

TEST(ColorScale, FromHexReadsTwelveTexts) {
  ScaleSteps steps = ColorScale::from_hex(kGrayDarkAlpha);
  // Index i of the texts must come back as step i + 1. The chosen scale includes a fully
  // transparent first text as well as translucent ones.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(steps.step(i + 1), parsed(kGrayDarkAlpha[i]));
}

TEST(ColorScaleDeath, AnInvalidTextStopsTheProgram) {
  StepTexts texts = kGrayLight;
  // Seven digits after the '#' match none of the accepted forms, so parsing fails on the length,
  // at step 5.
  texts[4] = "#e0e0e0f";
  EXPECT_DEATH(ColorScale::from_hex(texts), "Hex color should be valid");
  // Step 13 is the first number past the end. Default-made steps are enough, because the range
  // check comes before any colour is read.
  EXPECT_DEATH((void)ScaleSteps{}.step(13), "not within 1 to 12");
}

}  // namespace
}  // namespace color
