/*
 * Stores content from memory, HTTP bodies and existing files, giving each file an extension that
 * fits its detected format. Bytes in memory are detected first and written straight to their final
 * name; streamed and copied content goes to the bare target, is detected from disk and then
 * renamed. The storing coroutines hand blocking file calls to the pool and await each one, so the
 * steps for one file run in order. Opening a file is separate and runs on the background executor.
 */
#include "xfile/file/file.h"

#include <sys/wait.h>

#include <cerrno>

#include "http-client/http_client/status_text.h"
#include "vara/base64/base64.h"
#include "vara/process/spawn.h"
#include "vara/text/utf8.h"
#include "vara/uuid/uuid.h"
#include "xfile/io/io.h"
#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

namespace xfile {

namespace {

using xruntime::Cancellation;

constexpr std::size_t kCopyBuffer = 8192;

// Shared by both routes: write_bytes_file calls it before writing, finish_written_file after. An
// unsupported format fails here, so the first route leaves nothing on disk and the second leaves
// the bare target.
vara::Result<StoredFile> final_path_of(DetectedFormat format, const std::filesystem::path& target,
                                       std::string_view target_log) {
  auto [final_path, type] = TRY(file_path_with_type(format, target));
  XLOG_DEBUG(target_log, "new_file_path={}", final_path.string());
  XLOG_DEBUG(target_log, "file_type={}", xcontent::file_type_text(type));
  return StoredFile{std::move(final_path), type};
}

// The calls below block; they run on the pool.

// Detection, naming and renaming of a file written at `target`.
vara::Result<StoredFile> finish_written_file(const std::filesystem::path& target, std::string_view target_log) {
  DetectedFormat format = TRY(detect_file_format(target));
  StoredFile stored = TRY(final_path_of(format, target, target_log));
  if (stored.path != target) TRY(io::rename(target, stored.path));
  return stored;
}

vara::Result<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  auto file = TRY(io::File::create(path));
  TRY(file.write_all(bytes));
  return file.flush();
}

void remove_quietly(const std::filesystem::path& path) {
  // The error_code overload reports a failed unlink without throwing, which matters because a
  // destructor calls this.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

vara::Unexpected stopped(const std::filesystem::path& source) {
  return vara::fail("copying {} was stopped", source.string());
}

// The copy through a fixed buffer. Once nobody waits for it, it stops at the next chunk and
// removes what it wrote.
vara::Result<StoredFile> copy_now(const std::filesystem::path& source, const std::filesystem::path& target,
                                  const Cancellation& cancellation) {
  constexpr std::string_view kTarget = "xfile::file::copy_file";
  {
    // The enclosing block closes both files before finish_written_file reads the target by path
    // and renames it. The source is opened first, so a missing source creates no target.
    auto from = TRY(io::File::open_read(source));
    // A source that was slow to open (a FIFO) may have been given up meanwhile.
    if (cancellation.is_cancelled()) return stopped(source);
    auto to = TRY(io::File::create(target));
    std::string buffer(kCopyBuffer, '\0');
    for (;;) {
      if (cancellation.is_cancelled()) {
        remove_quietly(target);
        return stopped(source);
      }
      // Reads at most one buffer, and just the bytes read are passed on: with full reads, 10000
      // bytes arrive as 8192, then 1808, then 0, which ends the loop. An error here returns at
      // once and leaves the partial target.
      auto read = TRY(from.read_some(buffer));
      if (read == 0) break;
      TRY(to.write_all(std::string_view(buffer.data(), read)));
    }
    TRY(to.flush());
  }
  XLOG_DEBUG(kTarget, "file_path={}", source.string());
  XLOG_DEBUG(kTarget, "copied_file_path={}", target.string());
  StoredFile stored = TRY(finish_written_file(target, kTarget));
  // Cancellation may have come during detection or renaming. The file to remove is now
  // stored.path, since the rename may have moved it away from target.
  if (cancellation.is_cancelled()) {
    remove_quietly(stored.path);
    return stopped(source);
  }
  return stored;
}

// Removes a partly written file when the task writing it is dropped before it finished (one
// unlink, made where the task is dropped).
class UnfinishedFile {
 public:
  explicit UnfinishedFile(std::filesystem::path path) : path_(std::move(path)) {}
  // Copying is barred because a copy made before finished() would still remove the file in its own
  // destructor.
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  ~UnfinishedFile() {
    if (!finished_) remove_quietly(path_);
  }
  void finished() { finished_ = true; }

 private:
  std::filesystem::path path_;
  bool finished_ = false;
};

scheduler::Task<vara::Result<StoredFile>> write_body(BlockingPool& pool, http_client::HttpBody body,
                                                     std::filesystem::path target) {
  static constexpr std::string_view kTarget = "xfile::file::write_async_body_file";
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  // The closures capture target by value and share the file through a shared_ptr, so a call
  // already running on the pool keeps what it needs if this coroutine is dropped.
  auto create = pool.run([target](const Cancellation&) -> vara::Result<std::shared_ptr<io::File>> {
    return std::make_shared<io::File>(TRY(io::File::create(target)));
  });
  auto created = co_await create;
  std::shared_ptr<io::File> file = CO_TRY(std::move(created));
  for (;;) {
    // An error ends the download; an empty optional marks the end of the body. Each write is
    // awaited before the next chunk is requested, so chunks land in order.
    auto chunk = co_await body.next_chunk();
    auto bytes = CO_TRY(std::move(chunk));
    if (!bytes) break;
    auto write = pool.run([file, bytes = std::move(*bytes)](const Cancellation&) { return file->write_all(bytes); });
    auto written = co_await write;
    CO_TRY(std::move(written));
  }
  // The descriptor is closed on the pool too.
  auto flush = pool.run([file = std::move(file)](const Cancellation&) mutable {
    // The result is taken before reset(), which gives up the reference moved into this closure.
    // Both must be done before finish_written_file works on the target by path.
    auto flushed = file->flush();
    file.reset();
    return flushed;
  });
  auto flushed = co_await flush;
  CO_TRY(std::move(flushed));
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  auto finish = pool.run([target](const Cancellation&) { return finish_written_file(target, kTarget); });
  auto finished = co_await finish;
  co_return finished;
}

}  // namespace

std::filesystem::path new_target_path(const std::filesystem::path& files_dir) {
  return files_dir / vara::new_uuid_v4();
}

std::string path_text(const std::filesystem::path& path) {
  std::string text = path.string();
  return vara::is_valid_utf8(text) ? text : std::string();
}

scheduler::Task<vara::Result<StoredFile>> write_bytes_file(BlockingPool& pool, std::string bytes,
                                                           std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::write_bytes_file";
  DetectedFormat format = detect_bytes(bytes);
  XLOG_DEBUG("xfile::xfile_format", "file_format={}", format_name(format));
  // Bytes reported as arbitrary binary become text when the whole buffer is valid UTF-8; one
  // invalid byte leaves the format unchanged. Both checks must run before bytes is moved into the
  // closure below.
  if (format == DetectedFormat::ArbitraryBinaryData && vara::is_valid_utf8(bytes)) format = DetectedFormat::PlainText;
  StoredFile stored = CO_TRY(final_path_of(format, target, kTarget));
  auto write = pool.run(
      [path = stored.path, bytes = std::move(bytes)](const Cancellation&) { return write_whole_file(path, bytes); });
  auto written = co_await write;
  CO_TRY(std::move(written));
  co_return stored;
}

scheduler::Task<vara::Result<StoredFile>> write_base64_file(BlockingPool& pool, std::string base64,
                                                            std::filesystem::path target) {
  auto decoded = vara::decode_base64(base64);
  // Empty input passes this check, since it decodes to no bytes, and is then refused by
  // write_bytes_file as an empty format. Input without its padding, such as "Zm9vYg", stops here.
  if (!decoded) co_return vara::fail("Invalid base64 data");
  auto written_task = write_bytes_file(pool, std::move(*decoded), std::move(target));
  auto written = co_await written_task;
  co_return written;
}

scheduler::Task<vara::Result<StoredFile>> write_async_body_file(BlockingPool& pool, http_client::HttpBody body,
                                                                std::filesystem::path target) {
  // Declared before the download starts: if this coroutine is destroyed while suspended below, the
  // destructor removes target. Locals die in reverse order, so the inner task goes first.
  UnfinishedFile unfinished(target);
  auto write = write_body(pool, std::move(body), target);
  auto written = co_await write;
  unfinished.finished();  // a failure leaves the file where it is, to be looked at
  co_return written;
}

scheduler::Task<vara::Result<StoredFile>> write_remote_file(BlockingPool& pool,
                                                            std::shared_ptr<http_client::HttpClient> client,
                                                            std::string url, std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::write_remote_file";
  XLOG_DEBUG(kTarget, "url={}", url);
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  auto sent = co_await client->get(url, http_client::HttpBody::empty(), true);
  http_client::Response response = CO_TRY(std::move(sent));
  XLOG_DEBUG(kTarget, "response_status={}", response.status);
  // Checked before the body is consumed, so a 404 creates no file; 200 and 299 pass, 300 does not.
  if (response.status < 200 || response.status > 299) {
    co_return vara::fail("failed to download remote file from {}, status={}", url,
                         http_client::status_text(response.status));
  }
  auto written = co_await write_async_body_file(pool, std::move(response.body), std::move(target));
  StoredFile stored = CO_TRY(std::move(written));
  XLOG_DEBUG(kTarget, "result_path={}", stored.path.string());
  XLOG_DEBUG(kTarget, "file_type={}", xcontent::file_type_text(stored.file_type));
  co_return stored;
}

scheduler::Task<vara::Result<StoredFile>> copy_file(BlockingPool& pool, std::filesystem::path source,
                                                    std::filesystem::path target) {
  auto copy = pool.run([source = std::move(source), target = std::move(target)](const Cancellation& cancellation) {
    return copy_now(source, target, cancellation);
  });
  auto copied = co_await copy;
  co_return copied;
}

scheduler::Task<vara::Result<xcontent::Part>> write_response_part_file(BlockingPool& pool, xcontent::Part part,
                                                                       std::shared_ptr<http_client::HttpClient> client,
                                                                       std::filesystem::path files_dir) {
  // A placeholder: each storing branch overwrites it, and the last branch returns before it is
  // read. The get_if pointers stay valid across co_await because part lives in the coroutine
  // frame.
  vara::Result<StoredFile> stored = vara::fail("");
  if (const auto* base64 = std::get_if<xcontent::Part::Base64File>(&part.kind)) {
    auto stored_task = write_base64_file(pool, base64->base64.str(), new_target_path(files_dir));
    stored = co_await stored_task;
  } else if (const auto* bytes = std::get_if<xcontent::Part::BytesFile>(&part.kind)) {
    // A null pointer counts as empty data, which then fails as an empty format instead of
    // producing an empty file.
    std::string data = bytes->bytes ? std::string(bytes->bytes->begin(), bytes->bytes->end()) : std::string();
    auto stored_task = write_bytes_file(pool, std::move(data), new_target_path(files_dir));
    stored = co_await stored_task;
  } else if (const auto* remote = std::get_if<xcontent::Part::RemoteFile>(&part.kind)) {
    auto stored_task = write_remote_file(pool, std::move(client), remote->url.str(), new_target_path(files_dir));
    stored = co_await stored_task;
  } else {
    co_return part;
  }
  StoredFile file = CO_TRY(std::move(stored));
  co_return xcontent::Part::file(
      xcontent::File{vara::SharedString(path_text(file.path)), std::nullopt, file.file_type});
}

namespace {

// posix_spawn with an argument vector: nothing in the path is ever read by a shell.
vara::Result<void> run_opener(const std::filesystem::path& path) {
  const std::string& text = path.native();
  // The argument reaches the program as a C string, so a NUL would cut it short: "/a", NUL, "b"
  // would open "/a".
  if (text.find('\0') != std::string::npos) return vara::fail("path contains NUL byte(s)");
  pid_t pid = TRY(vara::spawn_process("xdg-open", {"xdg-open", text}, {.search_path = true}));
  int status = 0;
  // Waiting reaps the child and is repeated when a signal interrupts it. Success needs a normal
  // exit with code 0; death by a signal fails too.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return vara::Unexpected(vara::Error::from_errno("Waiting for xdg-open"));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return vara::fail("xdg-open failed: status={}", status);
  return {};
}

scheduler::Task<vara::Result<void>> open_in_background(std::filesystem::path path) {
  auto opened = run_opener(path);
  if (opened || path.is_absolute()) co_return opened;
  // A relative path the opener rejected is tried once more as an absolute one.
  std::error_code error;
  // Joins the path to the working directory and tidies it: in /home/u, "./a.txt" becomes
  // "/home/u/a.txt". If both attempts fail, the first error is the one returned.
  auto absolute = std::filesystem::absolute(path, error).lexically_normal();
  if (error) co_return opened;
  if (run_opener(absolute)) co_return vara::Result<void>{};
  co_return opened;
}

}  // namespace

void open_file(std::filesystem::path path, dore::App& app) {
  app.detach_and_log_err(app.background_executor().spawn(open_in_background(std::move(path))));
}

}  // namespace xfile
