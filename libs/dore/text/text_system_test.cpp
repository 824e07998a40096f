/*
 * Checks font resolution, font equality, the turning of styled spans into line runs, and the cache
 * of glyph raster bounds. Each test except the one on font equality builds its own TextFixture, so
 * caches and call counters are not shared between tests. A test tells the fake platform which
 * families it knows, sends requests through the text system, then asks the platform which family a
 * face id belongs to or how often it was called. Those counts are what show whether an answer came
 * from a cache.
 */
#include "dore/text/text_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dore/text/text_runs.h"
#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

// Fields other than the family keep their defaults, so two calls with the same name give equal
// fonts and reach the same cache entry.
Font font_named(std::string_view family) {
  Font font;
  font.family = SharedString(family);
  return font;
}

// "Missing" and "Also Missing" both fail, so the lookup has to pass over a failed fallback before
// it reaches "Fake Serif".
TEST(ResolveFontId, FallsBackToTheFirstKnownFallbackAndAsksThePlatformOnce) {
  test::TextFixture f;
  f.platform->add_family("Fake Serif");
  f.text_system->set_fallback_fonts({font_named("Also Missing"), font_named("Fake Serif")});
  FontId first = f.text_system->resolve_font_id(font_named("Missing"));
  FontId second = f.text_system->resolve_font_id(font_named("Missing"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(f.platform->family_of(first), "Fake Serif");
  // Two lookups, yet one platform call for each missing family: the second lookup was answered
  // from the cached failures.
  EXPECT_EQ(f.platform->font_id_calls("Missing"), 1u);
  EXPECT_EQ(f.platform->font_id_calls("Also Missing"), 1u);
  // font_id does not go down the fallback list, so it still reports the failure after
  // resolve_font_id has found a substitute.
  auto cached = f.text_system->font_id(font_named("Missing"));
  ASSERT_FALSE(cached.has_value());
  EXPECT_NE(cached.error().message().find("Failed to select font: "), std::string::npos);
}

// The substitute for "Missing" must follow the current list. Remembering the face first found for
// it would keep giving "Fake Serif" after the list has changed.
TEST(ResolveFontId, FollowsTheFallbackListAsItChanges) {
  test::TextFixture f;
  f.platform->add_family("Fake Serif");
  f.platform->add_family("Fake Mono");
  f.text_system->set_fallback_fonts({font_named("Also Missing"), font_named("Fake Serif")});
  EXPECT_EQ(f.platform->family_of(f.text_system->resolve_font_id(font_named("Missing"))), "Fake Serif");
  // A fallback list of families asked for before, then one with a family never asked for.
  f.text_system->set_fallback_fonts({font_named("Fake Mono"), font_named("Fake Serif")});
  EXPECT_EQ(f.platform->family_of(f.text_system->resolve_font_id(font_named("Missing"))), "Fake Mono");
  f.text_system->set_fallback_fonts({font_named("Also Missing"), font_named("Fake Serif")});
  EXPECT_EQ(f.platform->family_of(f.text_system->resolve_font_id(font_named("Missing"))), "Fake Serif");
  f.text_system->set_fallback_fonts({font_named("Still Missing"), font_named("Fake Mono")});
  EXPECT_EQ(f.platform->family_of(f.text_system->resolve_font_id(font_named("Missing"))), "Fake Mono");
  // "Missing" was resolved under four lists but asked of the platform once, as the platform's
  // answer for a font does not depend on the fallbacks.
  EXPECT_EQ(f.platform->font_id_calls("Missing"), 1u);
  EXPECT_EQ(f.platform->font_id_calls("Still Missing"), 1u);
  // A font that resolves itself is not sent down the list.
  EXPECT_EQ(f.platform->family_of(f.text_system->resolve_font_id(font_named("Fake Serif"))), "Fake Serif");
}

// The generic family is given in the middle here. It must end up last without being listed twice:
// three fonts go in and three remain, where a plain append would leave four.
TEST(ResolveFontId, EndsEveryFallbackListWithTheGenericFamily) {
  test::TextFixture f;
  f.text_system->set_fallback_fonts({font_named("Nope"), font_named(kGenericFontFamily), font_named("Nope 2")});
  ASSERT_EQ(f.text_system->fallback_fonts().size(), 3u);
  EXPECT_EQ(f.text_system->fallback_fonts().back().family, kGenericFontFamily);
  FontId id = f.text_system->resolve_font_id(font_named("Missing"));
  EXPECT_EQ(f.platform->family_of(id), kGenericFontFamily);
}

// Font is the key of the face id cache, so a field left out of the comparison could let two
// different fonts share one face.
TEST(FontEquality, CoversEveryField) {
  Font base = font_named("A");
  Font bold = base;
  bold.weight = FontWeight::bold();
  Font italic = base;
  italic.style = FontStyle::Italic;
  Font featured = base;
  featured.features = FontFeatures({{SharedString::from_static("liga"), 0}});
  Font fallback = base;
  fallback.fallbacks = FontFallbacks({SharedString::from_static("B")});
  for (const Font& other : {bold, italic, featured, fallback}) EXPECT_FALSE(base == other);
  Font copy = font_named("A");
  EXPECT_TRUE(base == copy);
  // Equal fonts must also hash alike, or the unordered map could miss an entry it already holds.
  EXPECT_EQ(std::hash<Font>{}(base), std::hash<Font>{}(copy));
}

// The text is 10 bytes long and a rem is 16 px. The runs ask for 2, 3 and 100 bytes, so 5 bytes
// are left for the last one.
TEST(ToLineRuns, RefinesTheBaseStylePerRun) {
  test::TextFixture f;
  f.platform->add_family("Mono");
  TextStyle base;
  base.font_size = FixedLength::rems(1);
  base.line_height = RelativeLength::pixels(24);
  base.color = Hsla{0, 0, 0, 1};
  SpanStyle mono;
  mono.font_family = SharedString::from_static("Mono");
  mono.font_size = FixedLength::pixels(12);
  mono.line_height = RelativeLength::pixels(99);  // not applied
  mono.underline = UnderlineStyle{px(1), std::nullopt, true};
  std::vector<SpanStyleRun> runs{{std::nullopt, 2}, {mono, 3}, {std::nullopt, 100}};
  auto line_runs = to_line_runs(*f.text_system, runs, base, 10, px(16));
  ASSERT_EQ(line_runs.size(), 3u);
  EXPECT_EQ(line_runs[0].len, 2u);
  EXPECT_EQ(line_runs[0].font_size, px(16));
  EXPECT_EQ(line_runs[1].len, 3u);
  EXPECT_EQ(f.platform->family_of(line_runs[1].font_id), "Mono");
  EXPECT_EQ(line_runs[1].font_size, px(12));
  // The line height stays that of the base style, although the span asks for 99 px.
  EXPECT_EQ(line_runs[1].line_height, px(24));
  EXPECT_TRUE(line_runs[1].underline.has_value());
  EXPECT_EQ(line_runs[2].len, 5u);  // cut at the text's end
  EXPECT_FALSE(line_runs[2].underline.has_value());
}

// Guards against a run taking over its neighbour's face: the red run after the two "Mono" runs has
// to return to the plain face, and bold, italic, bold has to switch each time.
TEST(ToLineRuns, GivesEachRunTheFaceOfItsOwnFont) {
  test::TextFixture f;
  f.platform->add_family("Mono");
  TextStyle base;
  SpanStyle red;
  red.color = Hsla{0, 1, 0.5f, 1};
  SpanStyle mono;
  mono.font_family = SharedString::from_static("Mono");
  SpanStyle mono_red = mono;
  mono_red.color = red.color;
  SpanStyle bold;
  bold.font_weight = FontWeight::bold();
  SpanStyle italic;
  italic.font_style = FontStyle::Italic;
  // Runs that change only their colour between runs that change their font.
  std::vector<SpanStyleRun> runs{{std::nullopt, 1}, {red, 1},  {mono, 1},   {mono_red, 1},
                                 {red, 1},          {bold, 1}, {italic, 1}, {bold, 1}};
  // The text is one byte longer than the eight runs together, which adds a ninth run in the base
  // style.
  auto line_runs = to_line_runs(*f.text_system, runs, base, runs.size() + 1, px(16));
  ASSERT_EQ(line_runs.size(), runs.size() + 1);
  // Resolves the expected face straight from the base style's font with one change, independently
  // of to_line_runs.
  auto face = [&](auto refine) {
    Font font = Font::from_text_style(base);
    refine(font);
    return f.text_system->resolve_font_id(font);
  };
  FontId plain = face([](Font&) {});
  FontId mono_face = face([](Font& font) { font.family = SharedString::from_static("Mono"); });
  FontId bold_face = face([](Font& font) { font.weight = FontWeight::bold(); });
  FontId italic_face = face([](Font& font) { font.style = FontStyle::Italic; });
  FontId expected[] = {plain, plain, mono_face, mono_face, plain, bold_face, italic_face, bold_face, plain};
  // Without these checks the comparison below would also pass if the fonts all resolved to one
  // face.
  EXPECT_NE(mono_face, plain);
  EXPECT_NE(bold_face, plain);
  EXPECT_NE(italic_face, bold_face);
  for (std::size_t i = 0; i < line_runs.size(); ++i) EXPECT_EQ(line_runs[i].font_id, expected[i]) << i;
}

// The single run covers 4 of 10 bytes. The 6 left over must not be dropped; they become a second
// run in the base colour.
TEST(ToLineRuns, CompletesAShortRunListWithTheBaseStyle) {
  test::TextFixture f;
  TextStyle base;
  SpanStyle red;
  red.color = Hsla{0, 1, 0.5f, 1};
  std::vector<SpanStyleRun> runs{{red, 4}};
  auto line_runs = to_line_runs(*f.text_system, runs, base, 10, px(16));
  ASSERT_EQ(line_runs.size(), 2u);
  EXPECT_EQ(line_runs[0].color, (Hsla{0, 1, 0.5f, 1}));
  EXPECT_EQ(line_runs[1].len, 6u);
  EXPECT_EQ(line_runs[1].color, base.color);
}

// The expected alpha is 1 minus the fade, with the fade held between 0 and 1: 0.25 leaves 0.75, -1
// counts as 0 and leaves 1, and 2 counts as 1 and leaves 0.
TEST(ToLineRuns, FadeOutScalesAlphaClampedToTheUnitRange) {
  test::TextFixture f;
  TextStyle base;
  struct Case {
    float fade_out;
    float alpha;
  };
  for (Case c : {Case{0.25f, 0.75f}, Case{-1.0f, 1.0f}, Case{2.0f, 0.0f}}) {
    SpanStyle faded;
    faded.fade_out = c.fade_out;
    std::vector<SpanStyleRun> runs{{faded, 3}};
    auto line_runs = to_line_runs(*f.text_system, runs, base, 3, px(16));
    ASSERT_EQ(line_runs.size(), 1u);
    EXPECT_FLOAT_EQ(line_runs[0].color.a, c.alpha) << c.fade_out;
  }
}

// Keys that differ in every field, among them font ids that differ only in their high bits, in
// numbers that grow the table several times over.
std::vector<GlyphRasterKey> many_raster_keys() {
  // 3 fonts by 200 glyphs by 4 variants make 2400 distinct keys. With the table at most half used,
  // that takes at least 4800 slots.
  std::vector<GlyphRasterKey> keys;
  for (std::uint64_t font : {std::uint64_t{1}, std::uint64_t{1} << 40, std::uint64_t{3} << 52}) {
    for (std::uint32_t glyph = 0; glyph < 200; ++glyph) {
      for (std::uint8_t variant = 0; variant < 4; ++variant) {
        // Variants 0 and 2 of a glyph differ in the variant alone, as do 1 and 3, so a comparison
        // that skipped that field would confuse them.
        keys.push_back({font, glyph, glyph % 2 ? 10.0f : 21.0f, variant % 2 ? 1.0f : 2.0f, variant, 0, false, false});
      }
    }
  }
  return keys;
}

TEST(GlyphRasterBounds, AsksThePlatformOncePerKeyAndAnswersEachKeyWithItsOwnBounds) {
  test::TextFixture f;
  // A separate fake supplies the expected bounds, so that asking it does not add to the call count
  // of the platform under test.
  test::FakeTextSystem reference;
  std::vector<GlyphRasterKey> keys = many_raster_keys();
  // The first pass fills the table while it grows, and the second must find each key again. An
  // entry lost in growing would be asked for anew and push the count above 2400.
  for (int pass = 0; pass < 2; ++pass) {
    for (const GlyphRasterKey& key : keys) {
      auto bounds = f.text_system->glyph_raster_bounds(key);
      ASSERT_TRUE(bounds.has_value());
      EXPECT_EQ(*bounds, *reference.glyph_raster_bounds(key)) << "glyph " << key.glyph_id << " pass " << pass;
    }
    EXPECT_EQ(f.platform->glyph_raster_bounds_calls(), keys.size());
  }
}

}  // namespace
}  // namespace dore
