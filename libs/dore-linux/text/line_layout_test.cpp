/*
 * Compares laid-out lines with HarfBuzz's direct shaping of the same text, and checks how text is
 * cut into runs, what metrics the runs carry and how tabs, fallback faces and bad input come out.
 * hb_shape_text gives the expected glyphs in design units, which the tests scale by font size over
 * units per em. HarfBuzz returns right-to-left text in visual order while a line keeps its glyphs
 * in text order, so the Arabic test compares through drawn, which places the glyphs with
 * VisualLine and sorts them by x.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dore-linux/text/text_test_support.h"
#include "dore/text/visual_line.h"
#include "vara/text/text.h"

namespace dore_linux::test {
namespace {

// HarfBuzz's own answer for the text in the face, in design units.
struct HbGlyphs {
  std::vector<hb_codepoint_t> ids;
  std::vector<hb_position_t> advances;
  // Byte offsets into the text; a ligature makes them skip, and a character of several glyphs
  // makes them repeat.
  std::vector<unsigned> clusters;
};

// Shapes the whole text in one face as one piece, without fallback or splitting by direction, so
// it can stand as the expected answer only for text that lays out as a single run.
HbGlyphs hb_shape_text(const FontFace& face, std::string_view text, std::vector<hb_feature_t> features = {}) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  // The direction is guessed from the text's script, so Arabic is shaped right to left without
  // being told.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.hb_font(), buffer, features.data(), static_cast<unsigned>(features.size()));
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  HbGlyphs out;
  for (unsigned i = 0; i < count; ++i) {
    out.ids.push_back(infos[i].codepoint);
    out.advances.push_back(positions[i].x_advance);
    out.clusters.push_back(infos[i].cluster);
  }
  // The info and position arrays belong to the buffer, so they are copied out before it goes.
  hb_buffer_destroy(buffer);
  return out;
}

// Where each glyph is drawn on the line's one visual line, left to right: (glyph, x).
std::vector<std::pair<hb_codepoint_t, float>> drawn(const dore::Line& line) {
  dore::LineBoxState state;
  state.shared_line = std::make_shared<const dore::Line>(line);
  state.size = line.size;
  state.segments.push_back(dore::Segment{{0, 0}, 0, line.len, {}, line.size.height, line.size.width});
  std::vector<std::pair<hb_codepoint_t, float>> glyphs;
  dore::VisualLine visual(state, 0);
  for (const dore::VisualPiece& piece : visual.pieces()) {
    const auto& run = std::get<dore::GlyphRun>(state.line().items[piece.item_ix]);
    for (std::size_t g = piece.first_glyph; g < piece.end_glyph; ++g) {
      glyphs.emplace_back(run.glyphs[g].id.value, dore::VisualLine::glyph_x(piece, run.glyphs[g]).value);
    }
  }
  // In a right-to-left run x falls as the glyph index rises, so the glyphs have to be sorted to
  // read left to right.
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return glyphs;
}

TEST(LineLayout, ArabicIsShapedRightToLeftAndDrawnInReadingOrder) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  const std::string word = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";  // العربية
  dore::Line line = layout(*system, word, plex, 20);
  EXPECT_EQ(line.bidi_level, 1);
  EXPECT_TRUE(line.reorders);
  auto runs = glyph_runs(line);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].is_rtl());
  // Text order in the line; the first letter's glyph drawn at the right end.
  for (std::size_t i = 1; i < runs[0].glyphs.size(); ++i) {
    // Equal offsets are allowed because several glyphs can share one cluster.
    EXPECT_GE(runs[0].glyphs[i].utf8_ix, runs[0].glyphs[i - 1].utf8_ix);
  }
  // Drawn left to right, the glyphs are HarfBuzz's own right-to-left shaping of the word, joined
  // forms and all, in visual order.
  auto face = system->face(runs[0].font_id);
  // Shaped in the face the run ended up with, which may be a fallback for Plex, since glyph ids
  // can be compared only within one face.
  HbGlyphs expected = hb_shape_text(*face, word);
  auto shown = drawn(line);
  ASSERT_EQ(shown.size(), expected.ids.size());
  const float scale = 20.0f / static_cast<float>(face->units_per_em());
  float pen = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, expected.ids[i]) << i;
    EXPECT_NEAR(shown[i].second, pen, 0.01f) << i;
    pen += static_cast<float>(expected.advances[i]) * scale;
  }
  // Seven letters of two bytes make 14, so the last one starts at byte 12.
  EXPECT_EQ(expected.clusters.front(), word.size() - 2) << "HarfBuzz puts the last letter leftmost";

  // After left-to-right text the word keeps its place and its reading order.
  dore::Line mixed = layout(*system, "abc " + word, plex, 20);
  EXPECT_EQ(mixed.bidi_level, 0);
  auto mixed_shown = drawn(mixed);
  ASSERT_EQ(mixed_shown.size(), 4 + expected.ids.size());
  for (std::size_t i = 0; i < expected.ids.size(); ++i) EXPECT_EQ(mixed_shown[4 + i].first, expected.ids[i]) << i;
}

TEST(LineLayout, GlyphsAndAdvancesAreHarfBuzzsScaledToTheFontSize) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  auto face = system->face(id);
  const std::string text = "AVAWAY Te, kerning";
  dore::Line line = layout(*system, text, id, 20);
  auto runs = glyph_runs(line);
  ASSERT_EQ(runs.size(), 1u);
  HbGlyphs expected = hb_shape_text(*face, text);
  ASSERT_EQ(runs[0].glyphs.size(), expected.ids.size());
  const float scale = 20.0f / static_cast<float>(face->units_per_em());
  float pen = 0;
  for (std::size_t i = 0; i < expected.ids.size(); ++i) {
    EXPECT_EQ(runs[0].glyphs[i].id.value, expected.ids[i]);
    EXPECT_FLOAT_EQ(runs[0].glyphs[i].position.x.value, pen);
    EXPECT_EQ(runs[0].glyphs[i].utf8_ix, expected.clusters[i]);
    // At 1000 units per em and 20 px the scale is 0.02, so an advance of 600 moves the pen 12 px.
    pen += static_cast<float>(expected.advances[i]) * scale;
  }
  EXPECT_FLOAT_EQ(line.size.width.value, pen);
  EXPECT_EQ(line.len, text.size());

  // Kerning: "AV" is narrower than the two glyphs' own advances.
  dore::Line av = layout(*system, "AV", id, 20);
  float nominal = 0;
  for (char32_t c : {U'A', U'V'}) {
    // This is each glyph's width by itself in design units, without the pair adjustment that
    // shaping applies.
    nominal += system->advance(id, *system->glyph_for_char(id, c))->width * scale;
  }
  EXPECT_LT(av.size.width.value, nominal - 0.5f);
}

TEST(LineLayout, ALigatureCarriesItsFirstCharacterAndCanBeTurnedOff) {
  auto system = plex_text_system();
  dore::FontId with = font_id_of(*system, font_named("DejaVu Sans"));
  dore::Font without_font = font_named("DejaVu Sans");
  // layout_line takes the features from the loaded font, so switching the ligature off needs a
  // font id of its own.
  without_font.features = dore::FontFeatures({{dore::SharedString("liga"), 0}});
  dore::FontId without = font_id_of(*system, without_font);

  auto ligated = glyph_runs(layout(*system, "afi", with));
  ASSERT_EQ(ligated.size(), 1u);
  ASSERT_EQ(ligated[0].glyphs.size(), 2u) << "f and i become one glyph";
  EXPECT_EQ(ligated[0].glyphs[1].utf8_ix, 1u);
  EXPECT_EQ(ligated[0].glyphs[1].id.value, hb_shape_text(*system->face(with), "afi").ids[1]);

  auto separate = glyph_runs(layout(*system, "afi", without));
  ASSERT_EQ(separate.size(), 1u);
  EXPECT_EQ(separate[0].glyphs.size(), 3u);
}

TEST(LineLayout, ACharacterTheFontLacksIsDrawnByAFallbackFaceInsideTheRun) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  const std::string text = "ab\u2603cd";
  auto runs = glyph_runs(layout(*system, text, plex));
  // The snowman is three bytes, which cuts the 7 bytes of text into [0, 2), [2, 5) and [5, 7),
  // with the fallback face in the middle.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].font_id, plex);
  EXPECT_EQ(runs[2].font_id, plex);
  dore::FontId fallback = runs[1].font_id;
  EXPECT_NE(fallback, plex);
  EXPECT_EQ(runs[1].utf8_ix, 2u);
  EXPECT_EQ(runs[1].len, 3u);
  EXPECT_EQ(runs[2].utf8_ix, 5u);
  EXPECT_NE(runs[1].glyphs[0].id.value, 0u) << "the fallback face has the snowman";
  EXPECT_FLOAT_EQ(runs[1].x.value, runs[0].x.value + runs[0].width.value);

  // The fallback face has an id whose descriptor is its family, weight and style, and a later
  // line finds the same id.
  auto face = system->face(fallback);
  dore::Font descriptor = font_named(face->family_name(), face->weight(), face->style());
  EXPECT_EQ(font_id_of(*system, descriptor), fallback);
  EXPECT_EQ(glyph_runs(layout(*system, "\u2603", plex))[0].font_id, fallback);
}

TEST(LineLayout, TheFontsOwnFallbackFamiliesComeFirst) {
  auto system = plex_text_system();
  dore::Font font = font_named("IBM Plex Sans");
  // Plex lacks the snowman, so the face of the second run shows which family was taken first.
  font.fallbacks = dore::FontFallbacks({dore::SharedString("DejaVu Sans Mono")});
  dore::FontId id = font_id_of(*system, font);
  auto runs = glyph_runs(layout(*system, "x\u2603", id));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(system->face(runs[1].font_id)->family_name(), "DejaVu Sans Mono");
}

TEST(LineLayout, ClustersLieOnCharacterBoundariesAndEmojiAreColourGlyphs) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  const std::string text = "n\u00e9e\u0301 \U0001F600\U0001F44D\U0001F3FD x";
  auto runs = glyph_runs(layout(*system, text, plex));
  std::size_t emoji = 0;
  for (const auto& run : runs) {
    for (const auto& glyph : run.glyphs) {
      EXPECT_TRUE(vara::is_char_boundary(text, glyph.utf8_ix)) << glyph.utf8_ix;
      EXPECT_GE(glyph.utf8_ix, run.utf8_ix);
      EXPECT_LT(glyph.utf8_ix, run.end());
      if (glyph.is_emoji) ++emoji;
    }
  }
  // At least two, as the thumb and its modifier may come out as one glyph or as two.
  EXPECT_GE(emoji, 2u);
  // The emoji and its skin-tone modifier stay in one colour face.
  const dore::GlyphRun* colour = nullptr;
  for (const auto& run : runs) {
    if (!run.glyphs.empty() && run.glyphs.front().is_emoji) colour = &run;
  }
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(system->face(colour->font_id)->has_color_glyphs());
  // The emoji start at byte 7 and the final space at 19. The loop above keeps the last colour run,
  // so had the emoji been split over several runs, this start would be too late.
  EXPECT_EQ(colour->utf8_ix, text.find("\U0001F600"));
  EXPECT_EQ(colour->end(), text.find(" x"));
}

TEST(LineLayout, RunsCarryTheFirstRunsSizeAndMetrics) {
  auto system = plex_text_system();
  dore::FontId regular = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::FontId bold = font_id_of(*system, font_named("IBM Plex Sans", 700));
  const std::string text = "small BIG";
  dore::LineLayoutRun runs[] = {{6, regular, dore::Pixels{10}, dore::Pixels{14}},
                                {3, bold, dore::Pixels{30}, dore::Pixels{40}}};
  dore::Line line = system->layout_line(text, runs);
  auto shaped = glyph_runs(line);
  ASSERT_EQ(shaped.size(), 2u);
  dore::FontMetrics metrics = system->font_metrics(regular);
  for (const auto& run : shaped) {
    // The second run reports 10 too, although its glyphs were shaped at 30.
    EXPECT_EQ(run.font_size.value, 10);
    EXPECT_EQ(run.line_height.value, 14);
    EXPECT_FLOAT_EQ(run.ascent.value, metrics.ascent * 10 / static_cast<float>(metrics.units_per_em));
    // The descender is negative in design units, while a run's descent is positive: -250 of 1000
    // at 10 px gives 2.5.
    EXPECT_FLOAT_EQ(run.descent.value, -metrics.descent * 10 / static_cast<float>(metrics.units_per_em));
  }
  EXPECT_EQ(shaped[1].font_id, bold);
  // The bold run is shaped at its own size: three capitals at 30 px are wide.
  EXPECT_GT(shaped[1].width.value, 40);
}

TEST(LineLayout, TextOfAnyNumberOfLineSeparatorsIsLaidOutWhole) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  std::string text;
  for (int i = 0; i < 12; ++i) text += "word\u2028\v\f\u2029";
  auto runs = glyph_runs(layout(*system, text, plex));
  std::size_t glyphs = 0;
  std::size_t last = 0;
  for (const auto& run : runs) {
    glyphs += run.glyphs.size();
    for (const auto& glyph : run.glyphs) last = std::max(last, glyph.utf8_ix);
  }
  EXPECT_GE(glyphs, 12u * 4u);
  // A round is 4 + 3 + 1 + 1 + 3 = 12 bytes, so the text has 144 and its last separator starts at
  // 141. U+2029 ends a paragraph for the bidirectional algorithm, and text after the first one
  // must still be laid out.
  EXPECT_EQ(last, text.size() - 3) << "the last separator has a glyph";
}

TEST(LineLayout, NoRunsOrRunsBeyondTheTextGiveAnEmptyLine) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::Line none = system->layout_line("text", {});
  EXPECT_TRUE(none.items.empty());
  EXPECT_EQ(none.len, 0u);
  // 10 bytes exceed the 3 of the text, and one such run discards the whole line instead of being
  // clipped.
  dore::LineLayoutRun too_long{10, plex, dore::Pixels{12}, dore::Pixels{16}};
  EXPECT_TRUE(system->layout_line("abc", std::span(&too_long, 1)).items.empty());
}

TEST(LineLayout, ATabDrawsAsBlankSpaceUpToTheNextStopOfFourSpaces) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  const dore::Glyph space = glyph_runs(layout(*system, " ", plex, 20))[0].glyphs[0];
  const float stop = space.advance.value * 4;
  // (text, where the glyph after the tabs starts): a tab from a short word goes to the first stop,
  // one from the stop itself to the next, two tabs two stops on.
  const std::pair<std::string, float> cases[] = {{"a\tb", stop}, {"\tb", stop}, {"\t\tb", 2 * stop}};
  for (const auto& [text, expected] : cases) {
    std::vector<dore::Glyph> glyphs;
    for (const auto& run : glyph_runs(layout(*system, text, plex, 20)))
      glyphs.insert(glyphs.end(), run.glyphs.begin(), run.glyphs.end());
    ASSERT_FALSE(glyphs.empty()) << text;
    for (const auto& glyph : glyphs) {
      if (text[glyph.utf8_ix] == '\t') {
        EXPECT_EQ(glyph.id.value, space.id.value) << "a tab draws as a space";
      }
    }
    // The tab fills up to the stop instead of adding a fixed width: with a stop of 20 and an "a"
    // of 11, the tab advances 9 and "b" starts at 20. A second tab at 20 goes on to 40.
    EXPECT_NEAR(glyphs.back().position.x.value, expected, 0.01) << text;
  }
}

TEST(LineLayout, MalformedTextAndRunsInsideACharacterStillLayOut) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  // The NUL is appended as its own string because the conversion from a literal would end at it.
  const std::string text = "ok \xFF\xC3 \xE2\x82 tab\tnul" + std::string(1, '\0') + "end";
  auto runs = glyph_runs(layout(*system, text, plex));
  ASSERT_FALSE(runs.empty());
  std::size_t glyphs = 0;
  for (const auto& run : runs) glyphs += run.glyphs.size();
  // Sixteen characters here are well formed, so the bound doesn't fix how many glyphs the
  // malformed bytes give.
  EXPECT_GE(glyphs, 15u);
  // A run boundary inside "é" (two bytes): both runs are shaped, nothing is lost.
  const std::string accented = "caf\u00e9s";
  // The accented letter takes bytes 3 and 4, and the first run ends at 4. layout_line clips that
  // character to the run's end, and the second run starts on the continuation byte, where it
  // advances by at least one byte, so the loop can't stall.
  dore::LineLayoutRun split[] = {{4, plex, dore::Pixels{12}, dore::Pixels{16}},
                                 {2, plex, dore::Pixels{12}, dore::Pixels{16}}};
  dore::Line line = system->layout_line(accented, split);
  EXPECT_EQ(line.len, accented.size());
  EXPECT_GT(line.size.width.value, 0);
}

}  // namespace
}  // namespace dore_linux::test
