/*
 * Pins down exact results for reading hex colour text, printing colours, converting between Rgba
 * and Hsla, blending, adjusting and swapping pixel bytes. Most tests walk a table of cases and
 * stream the failing input into the message. Values that come out of float arithmetic are mostly
 * compared with a tolerance, the rest exactly.
 */
#include "color/hex/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace color {
namespace {

using dore::Hsla;
using dore::Rgba;

// Red sits in the highest byte and alpha in the lowest: 0xfff6f5cc splits into ff, f6 (246), f5
// (245) and cc (204).
TEST(Rgba, FromNumberDividesEachByteBy255) {
  Rgba c = rgba(0xfff6f5cc);
  EXPECT_EQ(c, (Rgba{1, 246 / 255.0f, 245 / 255.0f, 204 / 255.0f}));
}

// One expectation per case: with `color` set the text must read and `error` is not looked at; with
// `color` empty the whole error message must equal `error`.
struct HexCase {
  std::string text;
  std::optional<Rgba> color;  // or
  std::string error;
};

// The form follows from the length in bytes, not characters. "#", a two-byte character and "0"
// make four bytes, so the text is taken as #rgb and its r piece is half a character. In the last
// case the two-byte character fills the b piece exactly, so the complaint is about a digit
// instead.
TEST(TryFromHex, FormsAndTheirErrors) {
  // The tail that follows the quoted input in the message for a wrong length or a missing "#".
  const std::string invalid = "'. Expected #rgb, #rgba, #rrggbb, or #rrggbbaa";
  const std::vector<HexCase> cases = {
      {"#fff", Rgba{1, 1, 1, 1}, ""},
      {"#ffffffff", Rgba{1, 1, 1, 1}, ""},
      {"#0008", Rgba{0, 0, 0, 0x88 / 255.0f}, ""},
      {"#0060de", Rgba{0, 0x60 / 255.0f, 0xde / 255.0f, 1}, ""},
      {"#0060DEff", Rgba{0, 0x60 / 255.0f, 0xde / 255.0f, 1}, ""},
      {"#12345680", Rgba{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 128 / 255.0f}, ""},
      {"fff", {}, "invalid RGBA hex color: 'fff" + invalid},
      {"", {}, "invalid RGBA hex color: '" + invalid},
      {"#ff", {}, "invalid RGBA hex color: '#ff" + invalid},
      {"#fffff", {}, "invalid RGBA hex color: '#fffff" + invalid},
      {"#123456789", {}, "invalid RGBA hex color: '#123456789" + invalid},
      {" #fff", {}, "invalid RGBA hex color: ' #fff" + invalid},
      {"#ggg", {}, "invalid digit found in string"},
      {"#+f0000", {}, "invalid digit found in string"},
      // A character that a channel's piece splits, and one that fills a piece whole.
      {"#\xc3\xa9"
       "0",
       {},
       "invalid unicode characters in color: r component of #rgb/#rgba for value: '#\xc3\xa9"
       "0'"},
      {"#00\xc3\xa9", {}, "invalid unicode characters in color: b component of #rgb/#rgba for value: '#00\xc3\xa9'"},
      {"#fffff\xc3\xa9"
       "0",
       {},
       "invalid unicode characters in color: b component of #rrggbb/#rrggbbaa for value: '#fffff\xc3\xa9"
       "0'"},
      {"#ffff\xc3\xa9"
       "00",
       {},
       "invalid digit found in string"},
  };
  for (const HexCase& c : cases) {
    auto parsed = try_from_hex(c.text);
    // The ASSERT forms end the test on a mismatch, so neither the value nor the error is read from
    // a result that holds the other.
    if (c.color) {
      ASSERT_TRUE(parsed.has_value()) << c.text << ": " << parsed.error().message();
      EXPECT_EQ(*parsed, *c.color) << c.text;
    } else {
      ASSERT_FALSE(parsed.has_value()) << c.text;
      EXPECT_EQ(parsed.error().message(), c.error) << c.text;
    }
  }
}

// Debug cuts where `to_hex` rounds: 0.5 * 255 = 127.5 gives 7f here, not 80. A negative channel
// prints as 00, and 0.067 * 255 = 17.085 gives 11. Display shows the hue as degrees, so 2/3 of a
// turn is 240.
TEST(TextForms, DebugIsTruncatedBytesAndDisplayIsDegreesAndPercent) {
  EXPECT_EQ(fmt_debug({1, 0, 0, 0.5f}), "rgba(0xff00007f)");
  EXPECT_EQ(fmt_debug({-0.5f, 0.067f, 0.067f, 1}), "rgba(0x001111ff)");
  EXPECT_EQ(fmt_display({2 / 3.0f, 1, 0.5f, 1}), "hsla(240.00, 100.00%, 50.00%, 1.00)");
  EXPECT_EQ(fmt_display({0, 0, 0.125f, 0.05f}), "hsla(0.00, 0.00%, 12.50%, 0.05)");
}

// Hue is a fraction of a full turn, in sixths: green lies at 2/6, blue at 4/6, magenta at 5/6.
// White and grey have no hue of their own, and the conversion must give 0 for both hue and
// saturation. Alpha passes through unchanged, hence its exact comparison.
TEST(Conversions, RgbaToHslaAndBack) {
  struct Case {
    Rgba rgba;
    Hsla hsla;
  };
  const std::vector<Case> cases = {
      {{1, 1, 1, 1}, {0, 0, 1, 1}},
      {{0, 0, 1, 1}, {4 / 6.0f, 1, 0.5f, 1}},
      {{0.5f, 0.5f, 0.5f, 0.3f}, {0, 0, 0.5f, 0.3f}},
      {{1, 0, 0, 1}, {0, 1, 0.5f, 1}},
      {{0, 1, 0, 1}, {2 / 6.0f, 1, 0.5f, 1}},
      {{1, 0, 1, 1}, {5 / 6.0f, 1, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    Hsla h = dore::rgba_to_hsla(c.rgba);
    EXPECT_NEAR(h.h, c.hsla.h, 1e-6) << c.rgba.r << c.rgba.g << c.rgba.b;
    EXPECT_NEAR(h.s, c.hsla.s, 1e-6);
    EXPECT_NEAR(h.l, c.hsla.l, 1e-6);
    EXPECT_EQ(h.a, c.hsla.a);
    Rgba back = dore::hsla_to_rgba(h);
    EXPECT_NEAR(back.r, c.rgba.r, 1e-6);
    EXPECT_NEAR(back.g, c.rgba.g, 1e-6);
    EXPECT_NEAR(back.b, c.rgba.b, 1e-6);
  }
  // A hue of one full turn is sector 6, drawn as sector 0.
  EXPECT_EQ(dore::hsla_to_rgba({1, 1, 0.5f, 1}), dore::hsla_to_rgba({0, 1, 0.5f, 1}));
}

// Half-transparent black over white gives lightness 1 * 0.5 + 0 * 0.5 = 0.5, while alpha stays at
// the base's 0.8.
TEST(Blending, OverIsWeightedByItsAlphaAndKeepsTheBaseAlpha) {
  Hsla white{0, 0, 1, 0.8f};
  Hsla half_black{0, 0, 0, 0.5f};
  Hsla blended = dore::hsla_blend(white, half_black);
  EXPECT_FLOAT_EQ(blended.l, 0.5f);
  EXPECT_EQ(blended.a, 0.8f);
  // The two ends return one operand whole: an opaque overlay replaces the base, its alpha of 1
  // included, and an overlay with alpha 0 leaves the base as it was.
  Hsla opaque_red{0, 1, 0.5f, 1};
  EXPECT_EQ(dore::hsla_blend(white, opaque_red), opaque_red);
  EXPECT_EQ(dore::hsla_blend(white, Hsla{0.3f, 1, 0.5f, 0}), white);
  Hsla mid = Hsla::mix(Hsla{0, 0, 0, 0}, Hsla{0, 0, 1, 1}, 0.25f);
  EXPECT_FLOAT_EQ(mid.l, 0.25f);
  EXPECT_FLOAT_EQ(mid.a, 0.25f);
}

// A positive factor covers that fraction of the way up to 1, a negative one of the way down to 0.
// From 0.4, a factor of 0.1 gives 0.4 + 0.6 * 0.1 = 0.46 and -0.9 gives 0.4 * 0.1 = 0.04. Factors
// beyond 1 or -1 stop at the limit.
TEST(Adjust, LightnessAndAlphaMoveByTheFactorsFraction) {
  struct Case {
    float factor, lightness;
  };
  // Lightness and alpha start at the same 0.4, which lets one expected column serve both
  // adjustments.
  const Hsla c{0.1f, 0.5f, 0.4f, 0.4f};
  const std::vector<Case> cases = {{0, 0.4f},      {1, 1}, {-1, 0}, {0.1f, 0.46f},
                                   {-0.9f, 0.04f}, {3, 1}, {-3, 0}, {0.5f, 0.7f}};
  for (const Case& k : cases) {
    EXPECT_NEAR(c.adjust_lightness(k.factor).l, k.lightness, 1e-6) << k.factor;
    EXPECT_NEAR(c.adjust_alpha(k.factor).a, k.lightness, 1e-6) << k.factor;
    EXPECT_EQ(c.adjust_lightness(k.factor).a, c.a);
  }
}

// Built-in float comparison would answer both lines the other way round: it takes 0 and -0 as
// equal and NaN as unequal to itself.
TEST(Equality, ComparesUnderTheTotalOrderOfFloats) {
  EXPECT_NE((Hsla{0, 0, 0, 1}), (Hsla{-0.0f, 0, 0, 1}));
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ((Hsla{nan, 0, 0, 1}), (Hsla{nan, 0, 0, 1}));
}

// Bytes 0 and 2 of each four change places. Five bytes are refused with the buffer untouched, so
// the length has to be checked before the first swap; an empty buffer counts as zero whole pixels
// and succeeds.
TEST(SwapRAndB, SwapsWholePixelsAndRefusesAPartialOne) {
  std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(swap_r_and_b(pixels).has_value());
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
  std::vector<std::uint8_t> odd = {1, 2, 3, 4, 5};
  auto refused = swap_r_and_b(odd);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "swap_r_and_b value must be a multiple of 4");
  EXPECT_EQ(odd, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  std::vector<std::uint8_t> empty;
  EXPECT_TRUE(swap_r_and_b(empty).has_value());
}

}  // namespace
}  // namespace color
