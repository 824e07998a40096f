/*
 * Checks which media sources of a rich text may be shown or opened, and how the styled wrapper
 * keeps, draws and reconverts its text. Some tests ask MediaOpener directly over a temporary
 * folder. Others draw a RichText in an overlay window and inspect the scene's quads and glyphs,
 * recorded element bounds, or the URLs and paths the test platform was told to open. The window's
 * draw callback reads plain fields at each draw, so a test sets a field first and redraws
 * afterwards. Cards and controls are found by their exact pixel size, so those sizes are tied to
 * the layout.
 */
#include "vantrel-ui/components/rich_text/rich_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "dore/test_support/element_bounds.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ui::rich_text {
namespace {

using headless::test::OverlayWindow;
namespace fs = std::filesystem;

// A files folder inside a root that also holds a file the folder must not give access to. The
// process id keeps test processes running at once apart. Within one process the path is the same
// each time, so only one instance may live at a time: a second would fail to create a link that
// already exists.
struct FilesDir {
  fs::path root = fs::temp_directory_path() / ("vantrel-media-" + std::to_string(::getpid()));
  // Built from `root`, so it must stay declared after it: members are initialised in order of
  // declaration.
  fs::path files = root / "files";
  FilesDir() {
    fs::create_directories(files);
    std::ofstream(files / "a.png") << "png";
    std::ofstream(root / "secret.txt") << "secret";
    // The link's own path lies in the folder and its target outside, so only a check of the
    // resolved path can tell it from a stored file.
    fs::create_symlink(root / "secret.txt", files / "link.txt");
  }
  ~FilesDir() { fs::remove_all(root); }
};

TEST(MediaCards, OnlyAddressesAndStoredFilesOpen) {
  FilesDir dir;
  MediaOpener opener{dir.files};
  std::string inside = (dir.files / "a.png").string();
  struct Case {
    std::string source;
    std::optional<MediaOpener::Kind> kind;
  } cases[] = {
      {"https://media.test/a.png", MediaOpener::Kind::Address},
      {"HTTP://media.test/a.png", MediaOpener::Kind::Address},
      {"file://" + inside, MediaOpener::Kind::File},
      {inside, MediaOpener::Kind::File},
      {(dir.files / ".." / "secret.txt").string(), std::nullopt},
      {(dir.files / "link.txt").string(), std::nullopt},  // a link out of the folder
      {"file:///etc/passwd", std::nullopt},
      {"/usr/bin/xterm", std::nullopt},
      {"a.png", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://media.test/a.png", std::nullopt},
      {dir.files.string(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::optional<MediaOpener::Target> target = opener.target(c.source);
    // Both sides are reduced to "has a value" first, so an unexpected refusal or acceptance is
    // reported without reading an empty optional below.
    EXPECT_EQ(target.has_value(), c.kind.has_value());
    if (target && c.kind) {
      EXPECT_EQ(target->kind, *c.kind);
    }
  }
  EXPECT_FALSE(MediaOpener{}.target(inside)) << "without a files folder only addresses open";
  EXPECT_TRUE(MediaOpener{}.target("https://media.test/a.png"));
}

// A message's media: only files of the files folder are read, shown or opened.
TEST(MediaCards, LocalOnlyShowsOnlyFilesOfTheFilesFolder) {
  FilesDir dir;
  fs::create_directories(dir.files / "nested dir");
  // The space makes the URL and the path differ: the source spells it `nested%20dir`, and the
  // expected file is in `nested dir`.
  std::ofstream(dir.files / "nested dir" / "c.png") << "png";
  // Alone, and with the record a text's cards share: asked twice, it answers the same.
  const MediaOpener openers[] = {{dir.files, true}, {dir.files, true, std::make_shared<ResolvedFiles>()}};
  // Expected paths are canonical because the temporary directory may itself be reached through a
  // link. The file must exist by now, or `canonical` throws.
  const fs::path inside = fs::canonical(dir.files / "a.png");
  const fs::path nested = fs::canonical(dir.files / "nested dir" / "c.png");
  struct Case {
    std::string source;
    std::optional<fs::path> file;
  } cases[] = {
      {"file://" + inside.string(), inside},
      {inside.string(), inside},
      {"file://" + (dir.files / "nested%20dir" / "c.png").string(), nested},
      {"file://" + (dir.files / ".." / "secret.txt").string(), std::nullopt},
      {"file://" + (dir.files / "link.txt").string(), std::nullopt},  // a link out of the folder
      {"file://" + (dir.root / "secret.txt").string(), std::nullopt},
      {"file://" + dir.files.string(), std::nullopt},  // the folder itself
      {"file://remote-host" + inside.string(), std::nullopt},
      {"https://media.test/a.png", std::nullopt},
      {"http://127.0.0.1:9/a.png", std::nullopt},
      {"a.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const MediaOpener& local : openers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.source + (local.resolved ? " (kept)" : ""));
      for (int ask = 0; ask < 2; ++ask) {
        // Refusals are asked twice as well, so a kept answer of "no file" has to come back as "no
        // file" and not as a path.
        EXPECT_EQ(local.local_file(c.source), c.file);
        EXPECT_EQ(local.shows(c.source), c.file.has_value());
        EXPECT_EQ(local.image(c.source).has_value(), c.file.has_value());
        std::optional<MediaOpener::Target> target = local.target(c.source);
        EXPECT_EQ(target.has_value(), c.file.has_value());
        if (target && c.file) {
          EXPECT_EQ(target->text, c.file->string());
        }
      }
    }
  }
  EXPECT_TRUE(MediaOpener{dir.files}.shows("https://media.test/a.png")) << "other rich text shows addresses";
}

// The match needs no word boundary: `my-user-contentish` counts because `user-content` stands
// inside it, while `user content` lacks the hyphen and does not. Absent classes count as not the
// user's.
TEST(MediaCards, UserContentIsASubstringOfTheClassList) {
  struct Case {
    std::optional<headless::rich_text::SharedString> classes;
    bool user;
  } cases[] = {{std::nullopt, false},
               {headless::rich_text::SharedString("user-content"), true},
               {headless::rich_text::SharedString("w-10 my-user-contentish"), true},
               {headless::rich_text::SharedString("user content"), false}};
  for (const Case& c : cases) EXPECT_EQ(is_user_content(c.classes), c.user);
}

// A window drawing one RichText from the fields below. The draw callback and the observer both
// capture `this`, so an instance must stay where it was built. The fields the callback reads are
// declared before `w`, so they are initialised before the window can draw.
struct RichTextWindow {
  std::vector<dore::Entity<RichTextRenderer>> made;
  std::optional<dore::WeakEntity<RichTextRenderer>> given;
  std::string markdown;
  std::optional<fs::path> files;
  bool local_only = false;
  bool ready = false;  // drawn once the test hears of new renderers
  OverlayWindow w{[this](dore::Window&, dore::App&) {
    if (!ready) return dore::into_any_element(dore::div());
    RichText text = RichText::create("message").markdown(dore::SharedString(markdown)).selectable(true);
    if (given) text = std::move(text).renderer(*given);
    if (files) text = std::move(text).files_dir(*files);
    if (local_only) text = std::move(text).local_media_only();
    return dore::into_any_element(std::move(text));
  }};
  // Uses `w.app`, so it follows `w`. Any draw made while `w` is being built comes before this
  // observer exists, which is why `ready` holds the text back: a renderer created then would be
  // missing from `made`.
  dore::Subscription created = w.app->observe_new<RichTextRenderer>([this](dore::Entity<RichTextRenderer> e,
                                                                           std::optional<dore::AnyWindowHandle>,
                                                                           dore::App&) { made.push_back(e); });

  explicit RichTextWindow(std::string text, std::optional<fs::path> folder = std::nullopt)
      : markdown(std::move(text)), files(std::move(folder)) {
    // The first real draw happens here, inside the constructor. Fields a test sets afterwards,
    // such as `given` or `local_only`, count from its next redraw.
    ready = true;
    w.redraw();
  }
};

TEST(RichTextWrapper, ASwitchOfTheSetKeepsTheRenderer) {
  RichTextWindow t("Hello **there**");
  t.w.redraw();
  ASSERT_EQ(t.made.size(), 1u);
  EXPECT_EQ(t.made[0].read(*t.w.app).text().view(), "Hello **there**");
  // Goes to the other set, back, and over again, so a renderer made anew on a return would show up
  // in the count too.
  for (std::uint8_t variant : {1, 0, 1}) test::set_variant(t.w, variant);
  EXPECT_EQ(t.made.size(), 1u) << "both sets draw the renderer kept under the wrapper's name";
}

TEST(RichTextWrapper, ACallersRendererIsDrawnAndNoneIsKept) {
  RichTextWindow t("ignored");
  // Taken after the constructor's draw, so it already includes what the wrapper made for
  // "ignored". Creating `own` is observed as well and accounts for the one extra entry expected
  // below.
  std::size_t before = t.made.size();
  dore::Entity<RichTextRenderer> own = RichTextRenderer::create(*t.w.app);
  own.update(*t.w.app, [](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
    r.set_markdown(dore::SharedString("Own text"));
  });
  // The window holds only a weak handle, so `own` has to outlive the redraws.
  t.given = own.downgrade();
  t.w.redraw();
  test::set_variant(t.w, 1);
  EXPECT_EQ(t.made.size(), before + 1) << "only the caller's";
  EXPECT_EQ(own.read(*t.w.app).text().view(), "Own text");
}

// A model's video plays in the styled set's player: its round play control takes the set's
// colours and follows a switch of the set.
TEST(MediaCards, AModelVideoShowsTheSetsPlayControl) {
  RichTextWindow t("<video src=/nonexistent/clip.mp4></video>");
  // Picks out the play control as a filled square of 40 by 40. All matches are returned, so
  // comparing with a list of one colour also proves that there is exactly one such control.
  auto controls = [&t] {
    std::vector<dore::Hsla> fills;
    for (const dore::Quad& q : t.w.scene().quads()) {
      if (q.bounds.size.height.value == 40 && q.bounds.size.width.value == 40) fills.push_back(q.fill.color);
    }
    return fills;
  };
  EXPECT_EQ(controls(), std::vector<dore::Hsla>{headless::test::solid("Indigo", 9)});
  test::set_variant(t.w, 1);
  const theme::Theme& theme = theme::Theme::global(*t.w.app);
  EXPECT_EQ(controls(), std::vector<dore::Hsla>{theme.color_theme().variant_color(theme::ColorVariant::Muted)});
}

// A message's card resolves its file once per conversion of the text: drawn again it asks the file
// system nothing, and the next conversion (a reply's next delta, an edit) checks again, so a link
// of the files folder turned to a file elsewhere is refused from then on.
TEST(RichTextWrapper, ACardsFileIsCheckedOncePerConversionOfTheText) {
  FilesDir dir;
  const fs::path link = dir.files / "moving.png";
  fs::create_symlink(dir.files / "a.png", link);
  const std::string markdown = "<img src=\"file://" + link.string() + "\" alt=moving>";
  // Starts with an empty text, so the link is not looked at until the caller's renderer and the
  // local-only rule are in place.
  RichTextWindow t("", dir.files);
  t.local_only = true;
  dore::Entity<RichTextRenderer> own = RichTextRenderer::create(*t.w.app);
  // Hands over the same markdown each time: the test relies on `set_markdown` starting a new
  // conversion even when the text is equal.
  auto convert = [&] {
    own.update(*t.w.app, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
      r.set_markdown(dore::SharedString(markdown));
    });
    t.w.redraw();
  };
  t.given = own.downgrade();
  std::shared_ptr<dore::test::ElementBounds> bounds;
  t.w.in_window([&](dore::Window& window, dore::App&) { bounds = dore::test::ElementBounds::record(window); });
  // The id is built from the source as written, not from the file it resolves to. It therefore
  // stays the same when the link is turned, and only the card's presence changes.
  const dore::ElementId card = dore::ElementId::named_integer(dore::SharedString("file://" + link.string()), 0);

  convert();
  EXPECT_TRUE(bounds->of_id(card)) << "a link to a file of the folder is a card";
  // The old link must go first, since creating a link over an existing path fails.
  fs::remove(link);
  fs::create_symlink(dir.root / "secret.txt", link);
  t.w.redraw();
  EXPECT_TRUE(bounds->of_id(card)) << "the text is drawn again as it was checked";
  convert();
  EXPECT_FALSE(bounds->of_id(card)) << "the next conversion sees the link leave the folder";
}

// A file card's long name stays one line inside the card, cut with "…", in both sets.
TEST(MediaCards, AFileCardsLongNameIsOneLineCutInsideTheCard) {
  const std::string name = "quarterly-report-of-the-northern-region.pdf";
  RichTextWindow t("<embed src=https://media.test/r.pdf type=application/pdf name=" + name + ">");
  for (std::uint8_t variant : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "variant " << int(variant));
    test::set_variant(t.w, variant);
    std::optional<dore::DeviceBounds> card;
    for (const dore::Quad& q : t.w.scene().quads()) {
      if (q.bounds.size.width.value == 150 && q.bounds.size.height.value == 50) card = q.bounds;
    }
    ASSERT_TRUE(card);
    std::set<float> lines;
    std::size_t glyphs = 0;
    for (const dore::MonochromeSprite& glyph : t.w.scene().monochrome_sprites()) {
      const auto& at = glyph.bounds.origin;
      // The name stands right of the padding (8) and the icon's square (32).
      if (at.x.value < card->origin.x.value + 40 || at.y.value < card->origin.y.value ||
          at.y.value >= card->origin.y.value + card->size.height.value) {
        continue;
      }
      ++glyphs;
      // Lines are told apart by the bottom edge of the glyph boxes, so glyphs of one line must
      // share that edge exactly.
      lines.insert(glyph.bounds.origin.y.value + glyph.bounds.size.height.value);
      EXPECT_LE(at.x.value + glyph.bounds.size.width.value, card->origin.x.value + card->size.width.value);
    }
    EXPECT_EQ(lines.size(), 1u) << "one line";
    // Rules out a name cut down to almost nothing; with the next check, a name of 43 characters
    // must leave between 4 and 42 glyphs.
    EXPECT_GT(glyphs, 3u);
    EXPECT_LT(glyphs, name.size()) << "the name is cut";
  }
}

// A click on a file card opens an address; one naming a path outside the files folder opens
// nothing.
TEST(RichTextWrapper, AClickOnAFileCardOpensOnlyWhatMayBeOpened) {
  FilesDir dir;
  RichTextWindow web("<embed src=https://media.test/report.pdf type=application/pdf name=report>", dir.files);
  web.w.redraw();
  // The point must fall on the card. This window proves that it does, as the address opens, so the
  // empty lists of the next window mean a refusal and not a click that missed.
  web.w.click(60, 25);
  EXPECT_EQ(web.w.platform->opened_urls(), std::vector<std::string>{"https://media.test/report.pdf"});

  RichTextWindow local("<embed src=/usr/bin/xterm type=application/pdf name=tool>", dir.files);
  local.w.redraw();
  local.w.click(60, 25);
  EXPECT_TRUE(local.w.platform->opened_urls().empty());
  EXPECT_TRUE(local.w.platform->opened_paths().empty());

  // The card follows the declared type, not the file's ending: a stored `.png` announced as a PDF
  // still gives a file card.
  std::string stored = (dir.files / "a.png").string();
  RichTextWindow kept("<embed src=" + stored + " type=application/pdf name=kept>", dir.files);
  kept.w.redraw();
  kept.w.click(60, 25);
  EXPECT_EQ(kept.w.platform->opened_paths(), std::vector<fs::path>{stored});
}

// Two cards of one image in a text (a model showing a picture twice, or the picture the user
// attached beside the model's) each open it on a double click.
TEST(RichTextWrapper, EachCardOfTheSameImageOpensOnADoubleClick) {
  FilesDir dir;
  const std::string url = "file://" + (dir.files / "a.png").string();
  RichTextWindow t("<img src=\"" + url + "\" title=first class=user-content>\n\n<img src=\"" + url +
                       "\" title=second class=user-content>\n",
                   dir.files);
  t.w.redraw();
  // Bounds are copied out before any click, so redraws caused by the clicks cannot disturb the
  // loop over the cards.
  std::vector<dore::DeviceBounds> cards;
  for (const dore::Quad& q : t.w.scene().quads()) {
    if (q.bounds.size.width.value == 150 && q.bounds.size.height.value == 50) cards.push_back(q.bounds);
  }
  ASSERT_EQ(cards.size(), 2u) << "two file cards";
  for (const auto& card : cards) {
    const float x = card.center().x.value, y = card.center().y.value;
    t.w.move(x, y);
    // A double click arrives as two full presses, the first with count 1 and the second with count
    // 2.
    for (std::size_t count : {1, 2}) {
      t.w.input(dore::MouseDownEvent{dore::MouseButton::left(), {dore::px(x), dore::px(y)}, {}, count, false});
      t.w.input(dore::MouseUpEvent{dore::MouseButton::left(), {dore::px(x), dore::px(y)}, {}, count});
    }
    t.w.frame();
  }
  const fs::path opened = fs::canonical(dir.files / "a.png");
  // Two entries in all mean one opening per card; if the single press opened the file too, there
  // would be four.
  EXPECT_EQ(t.w.platform->opened_paths(), (std::vector<fs::path>{opened, opened}));
}

}  // namespace
}  // namespace vantrel_ui::rich_text
