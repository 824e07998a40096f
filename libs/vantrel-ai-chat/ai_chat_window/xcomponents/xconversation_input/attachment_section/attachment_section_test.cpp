// Attaching files as the attach button does it (the dialog's answer, then the checks) over a
// folder of real files: kinds, limits, special files, unreadable files and the chips.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/attachment_section/attachment_section.h"

#include <sys/stat.h>

#include <fstream>

#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;

// Has to match the toast of compute_file_path_vec_entity letter for letter, as the tests compare
// whole strings.
constexpr std::string_view kUnsupported = "Please select supported files (jpg, png, pdf, plain text)";

// Runs attach_files with a prepared dialog answer over files written anew for each test, then
// compares the list and the toasts. The files are chosen for their first bytes, since those decide
// the outcome and the extension does not.
class AttachmentTest : public EngineTest {
 protected:
  AttachmentTest() : folder(root / "picked") {
    std::filesystem::create_directories(folder);
    write("photo.png", xfile::test::png_bytes());
    write("photo.jpg", xfile::test::jpeg_bytes());
    write("scan.pdf", xfile::test::pdf_bytes());
    write("image.webp", xfile::test::webp_bytes());
    write("clip.mp4", xfile::test::iso_media_bytes("isom") + std::string(600, '\x01'));
    write("notes.txt", "Short notes.\n");
    write("empty.txt", "");
    // The length of 8 is needed to keep the three NUL bytes; without it the string would end after
    // \x14, at 5 bytes.
    write("archive.zip", std::string("PK\x03\x04\x14\x00\x00\x00", 8) + std::string(100, 'z'));
    write("sound.wav", xfile::test::wav_bytes());
    // "é" is two bytes; the 1,024-byte read cuts the one at 1,023 in half.
    write("long.txt", std::string(1023, 'a') + "\xC3\xA9 and more text");
    // 101 bytes, ending in the first half of a two-byte character. The whole file fits into the
    // head, so this is invalid text and not a character cut by the read.
    write("cut-short.txt", std::string(100, 'a') + "\xC3");
    std::string utf16 = "\xFF\xFE";
    // Puts a zero byte after each letter, which makes this UTF-16 in little-endian order; the NUL
    // bytes rule it out as text.
    for (char c : std::string("plain words")) utf16 += std::string{c, '\0'};
    write("utf16.txt", utf16);
    // Readable at both ends, with 64 NUL bytes between them, so looking only at the first or last
    // characters would not be enough.
    write("padded.bin", std::string("ABCD") + std::string(64, '\0') + "EFGH");
    write("bad\xFFname.txt", "text under a name that is not UTF-8");
    std::filesystem::create_directories(folder / "a folder");
    ::mkfifo((folder / "pipe").c_str(), 0600);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::filesystem::path at(const std::string& name) { return folder / name; }

  xmodels::VecHandle<xmodels::FilePath> list() {
    return window().transient_conversation.read(*app).file_path_vec_entity;
  }
  // Uses the raw file name and not attachment_name, so a file whose label is empty still shows up
  // here under its own bytes.
  std::vector<std::string> attached() {
    std::vector<std::string> names;
    for (const auto& file : list().read(*app).items)
      names.push_back(std::filesystem::path(file.read(*app).path.str()).filename().string());
    return names;
  }
  // The user picks these files in the dialog; waits until the choice has been handled.
  void pick(std::vector<std::filesystem::path> paths) { answer(std::move(paths)); }
  void answer(dore::PathsPromptResult result) {
    // The answer has to be in place before attach_files asks for it.
    platform->set_path_prompt_answer(std::move(result));
    auto prompts = platform->path_prompts().size();
    app->enter([&](dore::App& a) { attach_files(a, window().toaster, list()); });
    platform->dispatcher().run_until_parked();
    // Exactly one dialog per click. A failed ASSERT leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(platform->path_prompts().size(), prompts + 1);
    const auto& options = platform->path_prompts().back();
    EXPECT_TRUE(options.files);
    EXPECT_FALSE(options.directories);
    EXPECT_TRUE(options.multiple);
  }

  std::filesystem::path folder;
};

// One round of the dialog: the names picked, the names that must be attached afterwards, and how
// many toasts for unsupported files it adds.
struct Choice {
  std::vector<std::string> picked;
  std::vector<std::string> attached;
  int unsupported_toasts = 0;
};

// One unsupported file does not spoil the others: photo.png with archive.zip keeps the image and
// shows one toast. Where nothing is kept, the list must end up empty.
TEST_F(AttachmentTest, EachKindIsKeptOrRefusedByItsBytes) {
  std::vector<Choice> choices = {
      {{"photo.png", "scan.pdf", "notes.txt"}, {"photo.png", "scan.pdf", "notes.txt"}, 0},
      {{"photo.png", "archive.zip"}, {"photo.png"}, 1},
      {{"empty.txt", "clip.mp4", "image.webp"}, {"empty.txt", "clip.mp4", "image.webp"}, 0},
      {{"photo.jpg"}, {"photo.jpg"}, 0},
      {{"long.txt"}, {"long.txt"}, 0},
      {{"cut-short.txt"}, {}, 1},
      {{"utf16.txt", "padded.bin"}, {}, 2},
      {{"sound.wav"}, {}, 1},
      {{"pipe", "a folder", "photo.png"}, {"photo.png"}, 2},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(choice.picked, ", ")));
    // Something attached before: every choice replaces it.
    app->enter([&](dore::App& a) {
      // Without this entry, a row that expects an empty list would also pass if the list were
      // never cleared.
      xmodels::vec_push(a, list(), xmodels::FilePath{vara::SharedString(at("notes.txt").string())});
    });
    std::vector<std::filesystem::path> paths;
    for (const auto& name : choice.picked) paths.push_back(at(name));
    // Toasts pile up over the rows, so each row looks only at those added since this count.
    auto toasts_before = toasts().size();
    pick(paths);
    EXPECT_EQ(attached(), choice.attached);
    auto shown = toasts();
    EXPECT_EQ(shown.size(), toasts_before + choice.unsupported_toasts);
    for (auto i = toasts_before; i < shown.size(); ++i) EXPECT_EQ(shown[i], kUnsupported);
  }
}

// A device counts as an unsupported kind and not as a read error, so the text file chosen with it
// is still attached.
TEST_F(AttachmentTest, ADeviceIsUnsupportedAndNeverRead) {
  pick({"/dev/zero", at("notes.txt")});
  EXPECT_EQ(attached(), (std::vector<std::string>{"notes.txt"}));
  EXPECT_EQ(toasts(), (std::vector<std::string>{std::string(kUnsupported)}));
}

// All four files are of supported kinds, so only their number can be the reason for the refusal.
TEST_F(AttachmentTest, FourFilesAreRefusedAndTheAttachmentsStay) {
  pick({at("photo.png")});
  pick({at("notes.txt"), at("scan.pdf"), at("photo.jpg"), at("image.webp")});
  EXPECT_EQ(attached(), (std::vector<std::string>{"photo.png"}));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Please select 3 files only"}));
}

// One bad file costs the whole choice: notes.txt and scan.pdf are readable, but neither may
// replace photo.png.
TEST_F(AttachmentTest, AFileThatCannotBeReadDropsTheChoiceWithItsCause) {
  pick({at("photo.png")});
  // Opened but refused on read (the kernel answers EIO at address 0), and gone before the read.
  pick({at("notes.txt"), "/proc/self/mem"});
  // The fixture never writes deleted.txt, so the first stat fails and the message begins with
  // "Opening"; the file before it was opened and failed at the read, hence "Reading".
  pick({at("scan.pdf"), at("deleted.txt")});
  EXPECT_EQ(attached(), (std::vector<std::string>{"photo.png"}));
  EXPECT_EQ(toasts(), (std::vector<std::string>{
                          "Reading /proc/self/mem: Input/output error",
                          fmt::format("Opening {}: No such file or directory", at("deleted.txt").string())}));
}

TEST_F(AttachmentTest, ACancelledOrFailedDialogChangesNothing) {
  pick({at("photo.png")});
  // An empty optional is a cancelled dialog and the failure below is a dialog error. Neither shows
  // a toast.
  answer(std::optional<std::vector<std::filesystem::path>>{});
  answer(vara::fail("no file dialog answered"));
  EXPECT_EQ(attached(), (std::vector<std::string>{"photo.png"}));
  EXPECT_TRUE(toasts().empty());
}

TEST_F(AttachmentTest, ChipsShowUtf8NamesAndRemoveTheirOwnEntry) {
  pick({at("photo.png"), at("bad\xFFname.txt"), at("notes.txt")});
  ASSERT_EQ(attached().size(), 3u);
  std::vector<std::string> labels;
  for (const auto& file : list().read(*app).items) labels.push_back(attachment_name(file.read(*app)));
  // The entry with the invalid name stays attached and keeps its place; only its label is empty.
  EXPECT_EQ(labels, (std::vector<std::string>{"photo.png", "", "notes.txt"}));

  app->enter([&](dore::App& a) {
    // Takes out the entry without a label. Two remain, so index 2, which was notes.txt, is now
    // just past the end.
    remove_attachment(a, list(), 1);
    remove_attachment(a, list(), 2);  // drawn before the list shrank: ignored
  });
  EXPECT_EQ(attached(), (std::vector<std::string>{"photo.png", "notes.txt"}));
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
