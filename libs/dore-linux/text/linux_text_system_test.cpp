/*
 * Checks how descriptors become faces, what metrics those faces report and which weight is picked
 * when there is no exact match. Tests start either from plex_text_system or from a bare create()
 * to which they add fonts themselves. A face's source string shows where it was read: a "memory:"
 * prefix for added bytes, a path for an installed file. Several tests depend on the machine's
 * fonts, such as DejaVu Sans at its usual path and the generic families.
 */
#include "dore-linux/text/linux_text_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dore-linux/text/text_test_support.h"

namespace dore_linux::test {
namespace {

TEST(FontLookup, AddedFontsResolveByFamilyWeightAndStyle) {
  auto system = plex_text_system();
  struct Case {
    float weight;
    dore::FontStyle style;
    float face_weight;
    dore::FontStyle face_style;
  };
  // The first pair is what is asked and the second what the face must report. The two can differ
  // in style as well: the oblique request is answered by the italic face.
  const Case cases[] = {{400, dore::FontStyle::Normal, 400, dore::FontStyle::Normal},
                        {700, dore::FontStyle::Normal, 700, dore::FontStyle::Normal},
                        {300, dore::FontStyle::Normal, 300, dore::FontStyle::Normal},
                        // No 650: the next heavier face wins above 500.
                        {650, dore::FontStyle::Normal, 700, dore::FontStyle::Normal},
                        {400, dore::FontStyle::Italic, 400, dore::FontStyle::Italic},
                        {700, dore::FontStyle::Oblique, 700, dore::FontStyle::Italic}};
  for (const Case& c : cases) {
    dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans", c.weight, c.style));
    auto face = system->face(id);
    EXPECT_EQ(face->family_name(), "IBM Plex Sans") << c.weight;
    EXPECT_EQ(face->weight(), c.face_weight) << c.weight;
    EXPECT_EQ(face->style(), c.face_style) << c.weight;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(face->source().rfind("memory:", 0), 0u) << "an added font comes from its bytes";
  }
}

// Ids belong to descriptors and faces to files, so an alias shares the family with its real name
// but not the id.
TEST(FontLookup, ADescriptorResolvesOnceAndAliasesNameTheApplicationFamilies) {
  auto system = plex_text_system();
  dore::FontId sans = font_id_of(*system, font_named("IBM Plex Sans"));
  EXPECT_EQ(font_id_of(*system, font_named("IBM Plex Sans")), sans);
  for (const char* alias : {".VantrelSans", "Vantrel Plex Sans"}) {
    dore::FontId id = font_id_of(*system, font_named(alias));
    EXPECT_NE(id, sans) << "another descriptor gets its own id";
    EXPECT_EQ(system->face(id)->family_name(), "IBM Plex Sans");
  }
  for (const char* alias : {".VantrelMono", "Vantrel Plex Mono", "Lilex"}) {
    EXPECT_EQ(system->face(font_id_of(*system, font_named(alias)))->family_name(), "IBM Plex Mono");
  }
  dore::FontId ui = font_id_of(*system, font_named(".SystemUIFont"));
  // The interface font differs between machines, so the test compares with whatever name the
  // system settled on.
  EXPECT_EQ(system->face(ui)->family_names().front(), system->ui_font_name());
}

TEST(FontLookup, AddedFontsComeBeforeInstalledOnesOfTheSameFamily) {
  auto system = LinuxTextSystem::create();
  ASSERT_TRUE(system);
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Resolved before the file is added, which shows the installed copy is found by path and leaves
  // this descriptor cached.
  dore::FontId installed = font_id_of(**system, font_named("DejaVu Sans"));
  EXPECT_EQ((*system)->face(installed)->source(), path);

  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // If the file is absent the stream yields no bytes, and the test stops here.
  ASSERT_FALSE(bytes.empty());
  dore::AssetBytes files[] = {dore::AssetBytes::owned(std::move(bytes))};
  ASSERT_TRUE((*system)->add_fonts(files));
  // The plain descriptor already has its id from above, so a new one is needed to see the added
  // file. Asking for italic also shows that an added upright face wins over whatever the system
  // has in that family.
  dore::FontId added = font_id_of(**system, font_named("DejaVu Sans", 400, dore::FontStyle::Italic));
  EXPECT_EQ((*system)->face(added)->source(), FontFace::memory_source(files[0].bytes())) << "read in place";
  auto names = (*system)->all_font_names();
  EXPECT_EQ(names.back(), "DejaVu Sans") << "added families follow the system's";
}

TEST(FontLookup, BytesThatAreNoFontFailAndTheFontsBeforeThemStay) {
  auto system = LinuxTextSystem::create();
  ASSERT_TRUE(system);
  auto plex = assets::sets::fonts().find("fonts/ibm-plex-serif/IBMPlexSerif-Regular.ttf");
  ASSERT_TRUE(plex);
  // Static because borrowed bytes are not copied and must outlive the text system.
  static const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  // The good file comes first: add_fonts stops at the bad one and keeps what it has read by then.
  dore::AssetBytes files[] = {dore::AssetBytes::borrowed(*plex), dore::AssetBytes::borrowed(garbage)};
  EXPECT_FALSE((*system)->add_fonts(files));
  EXPECT_EQ((*system)->face(font_id_of(**system, font_named("IBM Plex Serif")))->family_name(), "IBM Plex Serif");
}

TEST(FontLookup, AFileAddedAgainIsReadOnce) {
  auto system = LinuxTextSystem::create();
  ASSERT_TRUE(system);
  auto plex = assets::sets::fonts().find("fonts/ibm-plex-serif/IBMPlexSerif-Regular.ttf");
  ASSERT_TRUE(plex);
  // One array passed twice gives the same address and length, which is how add_fonts recognises a
  // file.
  dore::AssetBytes files[] = {dore::AssetBytes::borrowed(*plex)};
  ASSERT_TRUE((*system)->add_fonts(files));
  const std::size_t names = (*system)->all_font_names().size();
  // Skipping a known file counts as success, and the unchanged name count shows that no face was
  // recorded twice.
  ASSERT_TRUE((*system)->add_fonts(files));
  EXPECT_EQ((*system)->all_font_names().size(), names);
}

// Static bytes are never copied: the face reads the program image where the file lies, and an
// owned buffer the caller has let go of stays alive for as long as the text system shapes with it.
TEST(FontLookup, BorrowedBytesAreReadInPlaceAndOwnedOnesKeptAlive) {
  auto system = LinuxTextSystem::create();
  ASSERT_TRUE(system);
  auto serif = assets::sets::fonts().find("fonts/ibm-plex-serif/IBMPlexSerif-Regular.ttf");
  auto sans = assets::sets::fonts().find("fonts/ibm-plex-sans/IBMPlexSans-Regular.ttf");
  ASSERT_TRUE(serif && sans);
  std::vector<dore::AssetBytes> files;
  files.push_back(dore::AssetBytes::borrowed(*serif));
  files.push_back(dore::AssetBytes::owned({sans->begin(), sans->end()}));
  // Taken now because the entry is gone once files is cleared.
  const std::string owned_source = FontFace::memory_source(files[1].bytes());
  ASSERT_TRUE((*system)->add_fonts(files));
  // Drops the test's own hold on the owned buffer, so from here on only the text system keeps it
  // alive.
  files.clear();

  dore::FontId serif_id = font_id_of(**system, font_named("IBM Plex Serif"));
  EXPECT_EQ((*system)->face(serif_id)->source(), FontFace::memory_source(*serif));
  dore::FontId sans_id = font_id_of(**system, font_named("IBM Plex Sans"));
  EXPECT_EQ((*system)->face(sans_id)->source(), owned_source);

  // The owned copy shapes as the same file borrowed does.
  auto borrowing = LinuxTextSystem::create();
  ASSERT_TRUE(borrowing);
  const dore::AssetBytes both_borrowed[] = {dore::AssetBytes::borrowed(*serif), dore::AssetBytes::borrowed(*sans)};
  ASSERT_TRUE((*borrowing)->add_fonts(both_borrowed));
  // Ids are handed out in order of first resolving, so asking both systems for serif and then sans
  // gives equal ids. The run below carries sans_id into both, so they have to agree.
  ASSERT_EQ(font_id_of(**borrowing, font_named("IBM Plex Serif")), serif_id);
  ASSERT_EQ(font_id_of(**borrowing, font_named("IBM Plex Sans")), sans_id);
  const std::string text = "Shaped office";
  // One run covers the whole text; its length is 13, the number of bytes in the string.
  const dore::LineLayoutRun runs[] = {{text.size(), sans_id, dore::Pixels{16}, dore::Pixels{20}}};
  dore::Line from_owned = (*system)->layout_line(text, runs);
  // Two empty lines would also compare equal, so the line must first be shown to hold something.
  EXPECT_FALSE(from_owned.items.empty());
  EXPECT_EQ(from_owned, (*borrowing)->layout_line(text, runs));
}

TEST(FontLookup, AMissingFamilyFailsWithTheDescriptorAndGenericFamiliesResolve) {
  auto system = plex_text_system();
  dore::Font missing = font_named("No Such Family 7f3a");
  auto failed = system->font_id(missing);
  ASSERT_FALSE(failed);
  // The message has to carry the descriptor as it was asked for, so a log tells which font was
  // missing.
  EXPECT_EQ(failed.error().message(), fmt::format("Failed to select font: {}", missing));
  // Only successful lookups are cached, so the second call goes through the whole search again and
  // must fail the same way.
  EXPECT_FALSE(system->font_id(missing)) << "failures are asked again";
  for (const char* generic : {"sans-serif", "serif", "monospace"}) {
    EXPECT_TRUE(system->font_id(font_named(generic))) << generic;
  }
  EXPECT_FALSE(SystemFonts::is_generic_family("IBM Plex Sans"));
}

TEST(FontMetrics, AreTheFontsDesignValuesWithTheDescentBelowTheBaseline) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  auto face = system->face(id);
  dore::FontMetrics metrics = system->font_metrics(id);
  FT_Face ft = face->ft_face();
  EXPECT_EQ(metrics.units_per_em, ft->units_per_EM);
  EXPECT_GT(metrics.ascent, 0);
  // Y points up in design units, so the descent is negative.
  EXPECT_LT(metrics.descent, 0);
  EXPECT_GT(metrics.cap_height, metrics.x_height);
  EXPECT_GT(metrics.underline_thickness, 0);
  EXPECT_EQ(metrics.bounding_box.origin.y, static_cast<float>(ft->bbox.yMin));
  EXPECT_EQ(metrics.bounding_box.size.height, static_cast<float>(ft->bbox.yMax - ft->bbox.yMin));

  dore::GlyphId h = *system->glyph_for_char(id, U'H');
  // FreeType loads each glyph into the one slot of the face, so the lock is held for as long as
  // the slot is read below.
  std::lock_guard lock(face->raster_lock());
  // The direct load below replaces the slot's glyph, so the face's note of what it holds is
  // cleared first.
  face->slot_content().reset();
  // Without scaling FreeType reports font units, the same units as the bounds and advance under
  // test.
  ASSERT_EQ(FT_Load_Glyph(ft, h.value, FT_LOAD_NO_SCALE), 0);
  auto bounds = system->typographic_bounds(id, h);
  ASSERT_TRUE(bounds);
  // The bearing is the top edge, so taking away the height gives the bottom: 700 - 710 would be
  // -10.
  EXPECT_EQ(bounds->origin.y, static_cast<float>(ft->glyph->metrics.horiBearingY - ft->glyph->metrics.height));
  EXPECT_EQ(bounds->size.width, static_cast<float>(ft->glyph->metrics.width));
  auto advance = system->advance(id, h);
  ASSERT_TRUE(advance);
  EXPECT_EQ(advance->width, static_cast<float>(ft->glyph->metrics.horiAdvance));
  EXPECT_EQ(advance->height, 0);
}

TEST(FontMetrics, AnUnmappedCharacterIsGlyphZero) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  // The result is glyph 0, not an empty optional, even if another installed font has the
  // character.
  EXPECT_EQ(system->glyph_for_char(id, U'\u2603'), dore::GlyphId{0});
  EXPECT_NE(system->glyph_for_char(id, U'a'), dore::GlyphId{0});
}

TEST(FaceMatching, FollowsTheCssOrderOfWeights) {
  const FaceTraits faces[] = {{300, dore::FontStyle::Normal},
                              {500, dore::FontStyle::Normal},
                              {600, dore::FontStyle::Normal},
                              {900, dore::FontStyle::Normal},
                              {400, dore::FontStyle::Italic}};
  struct Case {
    float weight;
    dore::FontStyle style;
    std::size_t face;
  };
  // The last number is an index into faces. 400 and 450 both go up to 500, 550 to the next heavier
  // 600, and 200 to 300 because nothing lighter exists. Italic 700 takes the only italic face
  // although its weight is 400: style is settled before weight.
  const Case cases[] = {{400, dore::FontStyle::Normal, 1}, {450, dore::FontStyle::Normal, 1},
                        {550, dore::FontStyle::Normal, 2}, {200, dore::FontStyle::Normal, 0},
                        {800, dore::FontStyle::Normal, 3}, {700, dore::FontStyle::Italic, 4}};
  for (const Case& c : cases) EXPECT_EQ(best_face(faces, c.weight, c.style), c.face) << c.weight;
  // With no faces there is no answer, which lets the lookup treat an unknown family as not found.
  EXPECT_FALSE(best_face({}, 400, dore::FontStyle::Normal));
}

}  // namespace
}  // namespace dore_linux::test
