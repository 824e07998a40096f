// The clipboard against real X clients: xclip reads what this program copied and copies what
// this program reads; a fake owner plays programs that offer odd or stale data.
#include "dore-linux/clipboard/x11_clipboard.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dore-linux/clipboard/png_encode.h"
#include "dore-linux/clipboard/selection_data.h"
#include "dore-linux/test_support/fake_selection_owner.h"
#include "dore-linux/test_support/log_lines.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/xvfb.h"
#include "dore/image/image_codecs.h"

namespace dore_linux {
namespace {

using test::FakeSelectionOwner;
using Offer = FakeSelectionOwner::Offer;

// Makes a PNG with a repeatable pattern, four bytes a pixel. Seed 1 starts with 1, 8, 15, 22 and
// wraps at 256; another seed shifts every byte, giving a different picture of the same size.
std::string png_of(std::uint32_t width, std::uint32_t height, std::uint8_t seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return *encode_png(rgba, width, height);
}

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A file for xclip to copy from.
struct TempFile {
  explicit TempFile(const std::string& contents) {
    // The process id separates test processes running at once, and the counter separates files
    // within one process.
    path = std::filesystem::temp_directory_path() /
           ("clipboard-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // The temporary stream is closed at the end of this statement, so the contents are on disk
    // before xclip opens the file.
    std::ofstream(path, std::ios::binary) << contents;
  }
  // The file goes with the object, so a test keeps the object in scope for as long as xclip may
  // still read it.
  ~TempFile() { std::filesystem::remove(path); }
  std::filesystem::path path;
  static inline int counter = 0;
};

// Gives each test its own platform fixture, with a helper for copies that other programs make at a
// time of their own.
struct Clipboard : ::testing::Test {
  test::PlatformFixture fixture;
  LinuxPlatform& platform() { return *fixture.platform; }
  // Waits until the clipboard holds what `expected` accepts (another client's copy takes a moment).
  std::optional<dore::ClipboardItem> read_when(const std::function<bool(const dore::ClipboardItem&)>& expected) {
    std::optional<dore::ClipboardItem> item;
    fixture.wait_for([&] {
      item = platform().read_from_clipboard();
      return item && expected(*item);
    });
    // This is what the last attempt read, whether or not it was accepted. A value alone does not
    // prove a match, so tests go on to check the content.
    return item;
  }
};

TEST_F(Clipboard, TextCopiedHereIsPastedByXclip) {
  platform().write_to_clipboard(dore::ClipboardItem::new_string("héllo wörld"));
  // The data stays with the owner in X, so xclip can finish only if this program answers its
  // requests while it runs.
  auto pasted = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o"});
  EXPECT_EQ(pasted.exit_code, 0) << pasted.err;
  EXPECT_EQ(pasted.out, "héllo wörld");
  auto latin1 = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "STRING"});
  // The é is the single byte E9 here, where UTF-8 has the two bytes C3 A9; this shows that STRING
  // is converted and not just relabelled.
  EXPECT_EQ(latin1.out, "h\xE9llo w\xF6rld") << "STRING is Latin-1";
  auto targets = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"});
  EXPECT_NE(targets.out.find("UTF8_STRING"), std::string::npos);
  EXPECT_EQ(targets.out.find("Quennel internal metadata"), std::string::npos) << "no metadata, no metadata targets";
}

TEST_F(Clipboard, APngCopiedHereIsPastedByXclipByteForByte) {
  std::string png = png_of(8, 6, 1);
  platform().write_to_clipboard(dore::ClipboardItem{{dore::Image::from_bytes(dore::EncodedFormat::Png, bytes(png))}});
  auto pasted = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "image/png"});
  EXPECT_EQ(pasted.exit_code, 0) << pasted.err;
  // Comparing bytes rather than pixels shows that a PNG is passed on without being decoded and
  // encoded again.
  EXPECT_EQ(pasted.out, png);
}

TEST_F(Clipboard, AnImageInAnotherFormatGoesAsPngToo) {
  // A BMP is offered as PNG only, and the PNG holds the same pixels.
  auto bmp_of = [](const std::string& png) {
    auto frames = dore::decode_still(bytes(png), dore::DetectedFormat::Png);
    const auto& frame = frames->front();
    std::string bmp = "BM";
    auto le32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Four bytes a pixel need no row padding. For the 4 by 3 image used below, a row is 16 bytes
    // and the file 54 + 48 = 102.
    std::uint32_t row = frame.width * 4, size = 54 + row * frame.height;
    le32(size);
    le32(0);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    le32(54);
    le32(40);
    le32(frame.width);
    // A negative height marks rows stored from top to bottom, so the decoded pixels can be written
    // in the order they come.
    le32(static_cast<std::uint32_t>(-static_cast<std::int32_t>(frame.height)));
    bmp += std::string("\x01\x00\x20\x00", 4);  // one plane, 32 bits
    // Six zero fields fill the info header up to its 40 bytes: 16 before them and 24 here.
    for (int i = 0; i < 6; ++i) le32(0);
    for (std::size_t p = 0; p < frame.pixels.size(); p += 4) {
      bmp += static_cast<char>(frame.pixels[p + 2]);  // B, G, R, A
      bmp += static_cast<char>(frame.pixels[p + 1]);
      bmp += static_cast<char>(frame.pixels[p]);
      bmp += static_cast<char>(frame.pixels[p + 3]);
    }
    return bmp;
  };
  std::string bmp = bmp_of(png_of(4, 3, 9));
  platform().write_to_clipboard(dore::ClipboardItem{{dore::Image::from_bytes(dore::EncodedFormat::Bmp, bytes(bmp))}});
  auto targets = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"});
  EXPECT_NE(targets.out.find("image/png"), std::string::npos);
  EXPECT_EQ(targets.out.find("image/bmp"), std::string::npos);
  auto pasted = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "image/png"});
  auto from_png = dore::decode_still(bytes(pasted.out), dore::DetectedFormat::Png);
  auto from_bmp = dore::decode_still(bytes(bmp), dore::DetectedFormat::Bmp);
  ASSERT_TRUE(from_png && from_bmp);
  // Both sides went through a decoder, so the comparison is with what the BMP itself decodes to
  // and does not depend on the encoded bytes of either file.
  EXPECT_EQ(from_png->front().pixels, from_bmp->front().pixels);
}

TEST_F(Clipboard, DataLargerThanOneRequestGoesInChunksBothWays) {
  std::string large(3 * 1024 * 1024 + 17, 'x');
  // A different letter at the start of each 4096-byte block, 'a', 'b' and so on, makes a lost or
  // misplaced chunk show up where plain 'x' would hide it.
  for (std::size_t i = 0; i < large.size(); i += 4096) large[i] = static_cast<char>('a' + (i / 4096) % 26);
  platform().write_to_clipboard(dore::ClipboardItem::new_string(large));
  auto pasted = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o"});
  EXPECT_EQ(pasted.out.size(), large.size());
  // A plain boolean check, so that a failure does not print megabytes of text.
  EXPECT_TRUE(pasted.out == large);

  std::string other = large;
  // The clipboard still holds the first text at this point. One changed character lets read_when
  // tell xclip's copy from it.
  other[10] = '!';
  TempFile file(other);
  // With -quiet, xclip stays in the foreground as the selection's owner, so the process can be
  // held by this variable while the test reads.
  auto xclip = fixture.x_client_in_background({"xclip", "-selection", "clipboard", "-quiet", "-i", file.path.string()});
  auto item = read_when([&](const dore::ClipboardItem& item) { return item.text() == other; });
  ASSERT_TRUE(item);
  EXPECT_TRUE(*item->text() == other);
}

// Another program that sends in chunks: a second clipboard of this kind, served on its own thread.
TEST_F(Clipboard, ChunkedDataFromAnotherProgramIsReadWhole) {
  auto other = X11Clipboard::open(test::XvfbServer::instance().display());
  ASSERT_TRUE(other);
  std::string large(2 * 1024 * 1024 + 5, 'y');
  // A lone mark at an uneven offset inside the data, so that chunks joined in the wrong place are
  // noticed.
  large[1234567] = 'z';
  (*other)->write(X11Clipboard::Selection::Clipboard, dore::ClipboardItem::new_string(large));
  std::atomic<bool> stop{false};
  // The read below blocks this thread until the other clipboard answers, so that one needs a
  // thread to serve it. It is written to before the thread starts and not used here afterwards,
  // which keeps it to one thread at a time.
  std::thread serving([&] {
    while (!stop) {
      // The short timeout lets the loop look at the stop flag even when no event comes.
      pollfd p{(*other)->fd(), POLLIN, 0};
      ::poll(&p, 1, 20);
      (*other)->process_events();
    }
  });
  auto item = platform().read_from_clipboard();
  stop = true;
  // Joined before any assertion: a failed ASSERT returns from the test, and destroying a thread
  // that is still joinable ends the whole process.
  serving.join();
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->text() == large);
}

TEST_F(Clipboard, TextAndImagesCopiedByXclipAreReadHere) {
  {
    TempFile text("from xclip ✓");
    auto xclip =
        fixture.x_client_in_background({"xclip", "-selection", "clipboard", "-quiet", "-i", text.path.string()});
    auto item = read_when([](const dore::ClipboardItem& item) { return item.text() == "from xclip ✓"; });
    ASSERT_TRUE(item);
    ASSERT_EQ(item->entries.size(), 1u);
    // xclip offers no hash or metadata targets, so the text must arrive without metadata.
    EXPECT_EQ(std::get<dore::ClipboardString>(item->entries[0]).metadata, std::nullopt);
  }
  std::string png = png_of(5, 5, 3);
  TempFile image(png);
  auto xclip = fixture.x_client_in_background(
      {"xclip", "-selection", "clipboard", "-quiet", "-t", "image/png", "-i", image.path.string()});
  // Waiting for an image entry skips the text that the first half of the test may have left on the
  // clipboard.
  auto item = read_when(
      [](const dore::ClipboardItem& item) { return std::holds_alternative<dore::Image>(item.entries.front()); });
  ASSERT_TRUE(item);
  const auto& read = std::get<dore::Image>(item->entries[0]);
  EXPECT_EQ(read.format, dore::EncodedFormat::Png);
  EXPECT_EQ(read.bytes, bytes(png));
  EXPECT_EQ(read.id, dore::Image::from_bytes(dore::EncodedFormat::Png, bytes(png)).id);
}

TEST_F(Clipboard, ThePrimarySelectionIsOfItsOwn) {
  platform().write_to_primary(dore::ClipboardItem::new_string("selected"));
  platform().write_to_clipboard(dore::ClipboardItem::new_string("copied"));
  // Without -selection, xclip reads PRIMARY. The clipboard was written afterwards, so a shared
  // offer would give "copied" here.
  EXPECT_EQ(fixture.x_client_served({"xclip", "-o"}).out, "selected");
  EXPECT_EQ(platform().read_from_primary()->text(), "selected");
  EXPECT_EQ(platform().read_from_clipboard()->text(), "copied");
}

TEST_F(Clipboard, MetadataSurvivesOnlyWithTheTextItWasWrittenWith) {
  platform().write_to_clipboard(dore::ClipboardItem::new_string_with_metadata("text", R"({"kind":"message"})"));
  // This read is answered from the program's own offer; the hash check comes into play only with
  // the fake owner below.
  auto own = platform().read_from_clipboard();
  EXPECT_EQ(std::get<dore::ClipboardString>(own->entries[0]).metadata, R"({"kind":"message"})");
  auto hash = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o", "-t", "Quennel internal text hash"});
  EXPECT_EQ(hash.out, text_hash_bytes("text"));

  struct Case {
    const char* text;
    std::string hash;
    std::optional<std::string> metadata;
  };
  // The hash matches the text, then belongs to an older text, then has seven bytes instead of
  // eight. The metadata is offered each time but may be believed only in the first case.
  for (const Case& c : {Case{"text", text_hash_bytes("text"), "meta"},
                        Case{"edited text", text_hash_bytes("text"), std::nullopt},  // another program changed it
                        Case{"text", text_hash_bytes("text").substr(0, 7), std::nullopt}}) {  // a short hash
    // Taking the selection over makes the platform drop its own offer, so the read has to go
    // through the owner and its targets. The owner lasts for one round of the loop.
    FakeSelectionOwner owner("CLIPBOARD", {{"UTF8_STRING", Offer{"UTF8_STRING", c.text}},
                                           {"Quennel internal text hash", Offer{"INTEGER", c.hash}},
                                           {"Quennel internal metadata", Offer{"UTF8_STRING", "meta"}}});
    auto item = platform().read_from_clipboard();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), c.text);
    EXPECT_EQ(std::get<dore::ClipboardString>(item->entries[0]).metadata, c.metadata) << c.text << " " << c.hash.size();
  }
}

TEST_F(Clipboard, WhatOtherProgramsOfferIsCheckedBeforeItIsBelieved) {
  // An image beside text is read as the image; a broken BMP is no image, and broken UTF-8 is repaired.
  {
    std::string png = png_of(2, 2, 0);
    // The text is listed first, yet the image must win: the order of the owner's targets counts
    // among images, not between images and text.
    FakeSelectionOwner owner(
        "CLIPBOARD", {{"UTF8_STRING", Offer{"UTF8_STRING", "caption"}}, {"image/png", Offer{"image/png", png}}});
    auto item = platform().read_from_clipboard();
    ASSERT_TRUE(item);
    EXPECT_TRUE(std::holds_alternative<dore::Image>(item->entries[0]));
  }
  {
    // Just 58 bytes, whose header claims a file size of FFFFFFFF and has 7F in each byte of its
    // dimensions. The reader must reject it and go on to the text.
    std::string bmp = "BM" + std::string(4, '\xFF') + std::string(4, '\0') + std::string("\x36\0\0\0", 4) +
                      std::string("\x28\0\0\0", 4) + std::string(40, '\x7F');  // sizes far past its end
    FakeSelectionOwner owner("CLIPBOARD", {{"image/bmp", Offer{"image/bmp", bmp}},
                                           {"UTF8_STRING", Offer{"UTF8_STRING",
                                                                 "a\xFF"
                                                                 "b"}}});
    auto item = platform().read_from_clipboard();
    ASSERT_TRUE(item);
    // The stray byte FF becomes the replacement character U+FFFD, which is EF BF BD in UTF-8. The
    // literal is split because "b" would otherwise be read as part of the hex escape.
    EXPECT_EQ(item->text(),
              "a\xEF\xBF\xBD"
              "b");
  }
  {
    FakeSelectionOwner owner("CLIPBOARD", {{"text/html", Offer{"text/html", "<b>x</b>"}}});
    EXPECT_EQ(platform().read_from_clipboard(), std::nullopt) << "only formats it does not know";
  }
  {
    FakeSelectionOwner owner("CLIPBOARD", {{"text/uri-list", Offer{"text/uri-list", "file:///tmp/a%20b\r\n"}},
                                           {"UTF8_STRING", Offer{"UTF8_STRING", "/tmp/a b"}}});
    auto item = platform().read_from_clipboard();
    ASSERT_TRUE(item);
    // The file list is preferred to the text beside it, and the path comes out with %20 decoded
    // and the line ending removed.
    EXPECT_EQ(std::get<dore::ExternalPaths>(item->entries[0]).paths, std::vector<std::filesystem::path>{"/tmp/a b"});
  }
}

TEST_F(Clipboard, AWriteThatFailsIsLoggedAndLeavesTheClipboardAsItWas) {
  platform().write_to_clipboard(dore::ClipboardItem::new_string("kept"));
  // Set up after the first write and before the failing one, so that it is in place when the error
  // is logged.
  test::LogLines log;
  platform().write_to_clipboard(
      dore::ClipboardItem{{dore::Image::from_bytes(dore::EncodedFormat::Jpeg, bytes("not a jpeg"))}});
  EXPECT_TRUE(log.contains("Failed to write to the clipboard: Converting the image to PNG"));
  // Pasting through xclip, not through the platform's own read, shows that the earlier offer is
  // still owned and served.
  EXPECT_EQ(fixture.x_client_served({"xclip", "-selection", "clipboard", "-o"}).out, "kept");
}

TEST_F(Clipboard, OnlyTheFirstEntryIsWrittenAndAFileListEmptiesTheClipboard) {
  platform().write_to_clipboard(dore::ClipboardItem{
      {dore::ClipboardString{"first", std::nullopt}, dore::ClipboardString{"second", std::nullopt}}});
  EXPECT_EQ(platform().read_from_clipboard()->text(), "first");
  platform().write_to_clipboard(dore::ClipboardItem{{dore::ExternalPaths{{"/tmp/a"}}}});
  // The program does own the selection now, but its own read does not give back a file list
  // either.
  EXPECT_EQ(platform().read_from_clipboard(), std::nullopt);
  auto pasted = fixture.x_client_served({"xclip", "-selection", "clipboard", "-o"});
  // The offer has no data targets, so xclip's request is answered with None and it exits with an
  // error.
  EXPECT_NE(pasted.exit_code, 0) << "nothing to paste";
}

}  // namespace
}  // namespace dore_linux
