#include "xfile/file/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/loopback_server.h"
#include "vara/base64/base64.h"
#include "vara/uuid/uuid.h"
#include "xfile/test_support/sample_files.h"

namespace xfile {
namespace {

using http_client::test::LoopbackServer;
using http_client::test::Reply;

const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

template <typename T>
T run(scheduler::Task<T> task) {
  auto result = http_client::test::block_on(std::move(task));
  if (!result) std::abort();
  return std::move(*result);
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<http_client::HttpClient> client() {
  return std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
      "xfile-test", std::chrono::seconds(20), [](std::string_view) -> std::optional<std::string> { return {}; }});
}

class StoreFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path files = dir.path();
};

TEST_F(StoreFileTest, TargetNamesAreFreshVersion4Uuids) {
  auto first = new_target_path(files), second = new_target_path(files);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), files);
  EXPECT_TRUE(std::regex_match(first.filename().string(), kUuid)) << first;
  EXPECT_EQ(first.extension(), "");
}

TEST_F(StoreFileTest, Base64IsWrittenStraightToItsFinalName) {
  auto target = new_target_path(files);
  auto stored = run(write_base64_file(vara::encode_base64(test::png_bytes()), target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".png");
  EXPECT_EQ(stored->file_type, FileType::PNG);
  EXPECT_EQ(read_all(stored->path), test::png_bytes());
  EXPECT_EQ(test::file_names(files), std::vector<std::string>{stored->path.filename().string()});
}

TEST_F(StoreFileTest, BadBase64AndEmptyDataWriteNothing) {
  auto empty = run(write_base64_file("", new_target_path(files)));
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message(), "unsupported file_format=empty");
  auto unpadded = run(write_base64_file("Zm9vYg", new_target_path(files)));
  EXPECT_FALSE(unpadded);
  EXPECT_TRUE(test::file_names(files).empty());
  // Bytes in memory that are UTF-8 are text, whatever their length.
  auto text = run(write_bytes_file(std::string(35, 'a') + "\xC3\xA9", new_target_path(files)));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->file_type, FileType::TXT);
}

TEST_F(StoreFileTest, ARemoteFileIsStreamedThenNamedByItsContent) {
  LoopbackServer server;
  server.reply("/image", Reply::stream({{test::png_bytes().substr(0, 10)}, {test::png_bytes().substr(10)}}));
  server.reply("/anim.gif", Reply::text(test::gif_bytes()));
  server.reply("/gone", Reply::text("missing", 404));
  server.redirect("/moved", 302, server.url("/image"));

  auto target = new_target_path(files);
  auto stored = run(write_remote_file(client(), server.url("/moved"), target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".png");
  EXPECT_EQ(read_all(stored->path), test::png_bytes());

  auto gone = run(write_remote_file(client(), server.url("/gone"), new_target_path(files)));
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().message(),
            "failed to download remote file from " + server.url("/gone") + ", status=404 Not Found");

  // An unsupported kind stays behind under its extension-less name.
  auto gif_target = new_target_path(files);
  auto gif = run(write_remote_file(client(), server.url("/anim.gif"), gif_target));
  ASSERT_FALSE(gif);
  EXPECT_EQ(gif.error().message(), "unsupported file_format=gif");
  EXPECT_TRUE(std::filesystem::exists(gif_target));
  EXPECT_EQ(test::file_names(files).size(), 2u);
}

TEST_F(StoreFileTest, ACopyIsNamedByItsContentNotItsSourceName) {
  auto source = dir.write("report.PDF", test::pdf_bytes());
  std::filesystem::create_directory(files / "store");
  auto target = new_target_path(files / "store");
  auto stored = run(xfile::copy_file(source, target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".pdf");
  EXPECT_EQ(stored->file_type, FileType::PDF);
  EXPECT_EQ(read_all(stored->path), test::pdf_bytes());
  EXPECT_TRUE(std::filesystem::exists(source));

  auto missing = run(xfile::copy_file(dir.path() / "nope.txt", new_target_path(files / "store")));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().message().find("No such file or directory"), std::string::npos);
}

TEST_F(StoreFileTest, ReplyPartsInMemoryBecomeFileParts) {
  LoopbackServer server;
  server.reply("/a.jpg", Reply::text(test::jpeg_bytes()));
  using xcontent::Part;
  const std::string png = test::png_bytes();
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end());
  std::vector<Part> parts = {
      Part::text("kept"), Part{Part::Base64File{vara::SharedString(vara::encode_base64(test::webp_bytes()))}},
      Part{Part::BytesFile{bytes}}, Part{Part::RemoteFile{vara::SharedString(server.url("/a.jpg"))}}};
  std::vector<std::string> kinds;
  for (auto& part : parts) {
    auto written = run(write_response_part_file(part, client(), files));
    ASSERT_TRUE(written) << written.error().message();
    if (const auto* file = std::get_if<xcontent::File>(&written->kind)) {
      EXPECT_EQ(file->name, std::nullopt);
      EXPECT_EQ(std::filesystem::path(file->path.str()).parent_path(), files);
      kinds.emplace_back(xcontent::file_type_text(file->file_type));
    } else {
      EXPECT_EQ(*written, Part::text("kept"));
      kinds.push_back("text");
    }
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"text", "WEBP", "PNG", "JPG"}));
}

}  // namespace
}  // namespace xfile
