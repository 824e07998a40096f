/*
 * Exercises the store operations against a temporary folder, a loopback HTTP server and named
 * pipes, checking final names, detected types and what is left on disk. The simpler tests drive a
 * task to its end with run() on the fixture's own pool. The cancellation tests spawn on a Runtime
 * instead, because they need a handle to abort while work is in flight. They hold an operation
 * halfway with a FIFO or a gated reply, and use eventually() to wait for effects that appear on
 * other threads.
 */
#include "xfile/file/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <thread>

#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/loopback_server.h"
#include "vara/base64/base64.h"
#include "vara/test_support/eventually.h"
#include "vara/uuid/uuid.h"
#include "xfile/test_support/sample_files.h"
#include "xruntime/runtime/runtime.h"

namespace xfile {
namespace {

using http_client::test::LoopbackServer;
using http_client::test::Reply;
using namespace std::chrono_literals;
using vara::test::eventually;

// The fixed 4 and the [89ab] after it are the version and variant marks of a random UUID; letters
// must be lower case.
const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// Waits for the task and unwraps the outer result of block_on. ASSERT macros cannot be used in a
// function that returns a value, so an absent result aborts the whole test process.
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

// The callback answers nullopt for every name, so no value from the test machine's environment
// reaches the client through it.
std::shared_ptr<http_client::HttpClient> client() {
  return std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
      "xfile-test", std::chrono::seconds(20), [](std::string_view) -> std::optional<std::string> { return {}; }});
}

class StoreFileTest : public ::testing::Test {
 protected:
  xruntime::BlockingPool pool;
  test::TempDir dir;
  // Initialised from dir, so it must stay declared after it.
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
  auto stored = run(write_base64_file(pool, vara::encode_base64(test::png_bytes()), target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".png");
  EXPECT_EQ(stored->file_type, FileType::PNG);
  EXPECT_EQ(read_all(stored->path), test::png_bytes());
  // The folder holds just the final name, so nothing was left under the bare target.
  EXPECT_EQ(test::file_names(files), std::vector<std::string>{stored->path.filename().string()});
}

TEST_F(StoreFileTest, BadBase64AndEmptyDataWriteNothing) {
  auto empty = run(write_base64_file(pool, "", new_target_path(files)));
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message(), "unsupported file_format=empty");
  // Six characters are not a multiple of four; the padded form would be "Zm9vYg==".
  auto unpadded = run(write_base64_file(pool, "Zm9vYg", new_target_path(files)));
  EXPECT_FALSE(unpadded);
  EXPECT_TRUE(test::file_names(files).empty());
  // Bytes in memory that are UTF-8 are text, whatever their length.
  auto text = run(write_bytes_file(pool, std::string(35, 'a') + "\xC3\xA9", new_target_path(files)));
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
  auto stored = run(write_remote_file(pool, client(), server.url("/moved"), target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".png");
  EXPECT_EQ(read_all(stored->path), test::png_bytes());

  auto gone = run(write_remote_file(pool, client(), server.url("/gone"), new_target_path(files)));
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().message(),
            "failed to download remote file from " + server.url("/gone") + ", status=404 Not Found");

  // An unsupported kind stays behind under its extension-less name.
  auto gif_target = new_target_path(files);
  auto gif = run(write_remote_file(pool, client(), server.url("/anim.gif"), gif_target));
  ASSERT_FALSE(gif);
  EXPECT_EQ(gif.error().message(), "unsupported file_format=gif");
  EXPECT_TRUE(std::filesystem::exists(gif_target));
  // The PNG and the refused GIF remain; the 404 added no file because the status is checked before
  // the body is written.
  EXPECT_EQ(test::file_names(files).size(), 2u);
}

TEST_F(StoreFileTest, ACopyIsNamedByItsContentNotItsSourceName) {
  // The upper-case extension tells a name taken from the source (.PDF) apart from one chosen by
  // content (.pdf).
  auto source = dir.write("report.PDF", test::pdf_bytes());
  std::filesystem::create_directory(files / "store");
  auto target = new_target_path(files / "store");
  auto stored = run(xfile::copy_file(pool, source, target));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->path, target.string() + ".pdf");
  EXPECT_EQ(stored->file_type, FileType::PDF);
  EXPECT_EQ(read_all(stored->path), test::pdf_bytes());
  EXPECT_TRUE(std::filesystem::exists(source));

  auto missing = run(xfile::copy_file(pool, dir.path() / "nope.txt", new_target_path(files / "store")));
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
    auto written = run(write_response_part_file(pool, part, client(), files));
    ASSERT_TRUE(written) << written.error().message();
    // A stored part must sit directly in files and carry no name; anything else must be the text
    // part, unchanged.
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

// Wraps a JoinHandle in a Task so block_on can wait for it. The answer is nested: the block_on
// result, then the join result, then the task's own value.
template <typename T>
scheduler::Task<xruntime::JoinResult<T>> joined(xruntime::JoinHandle<T> handle) {
  co_return co_await handle;
}

scheduler::Task<int> seven() { co_return 7; }

TEST_F(StoreFileTest, ACopyThatWaitsForItsSourceHoldsNoRuntimeWorker) {
  auto runtime = xruntime::Runtime::create(xruntime::Runtime::Options{1});
  ASSERT_TRUE(runtime);
  test::Fifo fifo(dir.path() / "pipe");
  auto target = new_target_path(files);
  // Opening a FIFO blocks until something writes to it.
  auto copy = (*runtime)->spawn(copy_file((*runtime)->blocking(), fifo.path(), target));
  // The pipe has no writer yet, so the copy cannot get past opening it. If that open occupied the
  // worker seven() needs, seven() would not finish; the is_finished check below confirms that the
  // copy was still pending.
  auto other = http_client::test::block_on(joined((*runtime)->spawn(seven())), std::chrono::seconds(10));
  ASSERT_TRUE(other && *other);
  EXPECT_EQ(**other, 7);
  EXPECT_FALSE(copy.is_finished());
  ASSERT_TRUE(fifo.write("plain words"));
  // Closing the writing end gives the copy its end of file; without it the next read would wait
  // for more.
  fifo.close();
  auto copied = http_client::test::block_on(joined(std::move(copy)));
  ASSERT_TRUE(copied && *copied && **copied) << (**copied).error().message();
  EXPECT_EQ((**copied)->file_type, FileType::TXT);
  EXPECT_EQ(read_all((**copied)->path), "plain words");
}

TEST_F(StoreFileTest, ADroppedCopyStopsAtItsNextChunkAndRemovesWhatItWrote) {
  auto runtime = xruntime::Runtime::create(xruntime::Runtime::Options{1});
  ASSERT_TRUE(runtime);
  test::Fifo fifo(dir.path() / "pipe");
  auto target = new_target_path(files);
  auto copy = (*runtime)->spawn(copy_file((*runtime)->blocking(), fifo.path(), target));
  const std::string chunk(8192, 'a');
  ASSERT_TRUE(fifo.write(chunk));
  auto written = [&] {
    std::error_code error;
    return std::filesystem::file_size(target, error) == chunk.size() && !error;
  };
  // Waiting for 8192 bytes at the target makes sure the abort comes after a chunk was written, so
  // there is something to remove.
  ASSERT_TRUE(eventually(written));
  // The abort does not interrupt a read already waiting on the pipe, so more data must follow to
  // wake it. The copy writes that chunk, sees the cancellation at the top of its loop and closes
  // the pipe, after which writing fails with EPIPE.
  copy.abort();
  // The chunk being read is the last: the copy closes its source and removes its target.
  ASSERT_TRUE(fifo.write_until_refused(chunk));
  EXPECT_EQ(errno, EPIPE);
  ASSERT_TRUE(eventually([&] { return !std::filesystem::exists(target); }));
  EXPECT_EQ(test::file_names(files), std::vector<std::string>{"pipe"});
}

TEST_F(StoreFileTest, ADroppedDownloadRemovesWhatItWrote) {
  auto runtime = xruntime::Runtime::create();
  ASSERT_TRUE(runtime);
  LoopbackServer server;
  auto held = std::make_shared<http_client::test::Gate>();
  // The gate holds back the second chunk, so the body cannot end and the download is still under
  // way when it is dropped.
  server.reply("/video", Reply::stream({{test::iso_media_bytes("isom")}, {std::string(4096, 'v'), held}}));
  auto response =
      http_client::test::block_on(client()->get(server.url("/video"), http_client::HttpBody::empty(), false));
  ASSERT_TRUE(response && *response);
  auto target = new_target_path(files);
  auto write = (*runtime)->spawn(write_async_body_file((*runtime)->blocking(), std::move((*response)->body), target));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(target); }));
  // The abort comes before the gate opens; in the other order the download could finish and keep
  // its file.
  write.abort();
  held->open();
  ASSERT_TRUE(eventually([&] { return !std::filesystem::exists(target); }));
  EXPECT_TRUE(test::file_names(files).empty());
}

}  // namespace
}  // namespace xfile
