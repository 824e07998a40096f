#include "xfile/file/file.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "http-client/http_client/status_text.h"
#include "vara/base64/base64.h"
#include "vara/text/utf8.h"
#include "vara/uuid/uuid.h"
#include "xfile/io/io.h"
#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

extern char** environ;

namespace xfile {

namespace {

constexpr std::size_t kCopyBuffer = 8192;

vara::Result<StoredFile> final_path_of(DetectedFormat format, const std::filesystem::path& target,
                                       std::string_view target_log) {
  auto [final_path, type] = TRY(file_path_with_type(format, target));
  XLOG_DEBUG(target_log, "new_file_path={}", final_path.string());
  XLOG_DEBUG(target_log, "file_type={}", xcontent::file_type_text(type));
  return StoredFile{std::move(final_path), type};
}

// Detection, naming and renaming of a file written at `target`.
scheduler::Task<vara::Result<StoredFile>> finish_written_file(std::filesystem::path target,
                                                              std::string_view target_log) {
  auto detected = co_await read_file_format(target);
  DetectedFormat format = CO_TRY(std::move(detected));
  StoredFile stored = CO_TRY(final_path_of(format, target, target_log));
  if (stored.path != target) CO_TRY(io::rename(target, stored.path));
  co_return stored;
}

}  // namespace

std::filesystem::path new_target_path(const std::filesystem::path& files_dir) {
  return files_dir / vara::new_uuid_v4();
}

std::string path_text(const std::filesystem::path& path) {
  std::string text = path.string();
  return vara::is_valid_utf8(text) ? text : std::string();
}

scheduler::Task<vara::Result<StoredFile>> write_bytes_file(std::string bytes, std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::write_bytes_file";
  DetectedFormat format = detect_bytes(bytes);
  XLOG_DEBUG("xfile::xfile_format", "file_format={}", format_name(format));
  if (format == DetectedFormat::ArbitraryBinaryData && vara::is_valid_utf8(bytes)) format = DetectedFormat::PlainText;
  StoredFile stored = CO_TRY(final_path_of(format, target, kTarget));
  auto file = CO_TRY(io::File::create(stored.path));
  CO_TRY(file.write_all(bytes));
  CO_TRY(file.flush());
  co_return stored;
}

scheduler::Task<vara::Result<StoredFile>> write_base64_file(std::string base64, std::filesystem::path target) {
  auto decoded = vara::decode_base64(base64);
  if (!decoded) co_return vara::fail("Invalid base64 data");
  auto written_task = write_bytes_file(std::move(*decoded), std::move(target));
  auto written = co_await written_task;
  co_return written;
}

scheduler::Task<vara::Result<StoredFile>> write_async_body_file(http_client::HttpBody body,
                                                                std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::write_async_body_file";
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  {
    auto file = CO_TRY(io::File::create(target));
    for (;;) {
      auto chunk = co_await body.next_chunk();
      auto bytes = CO_TRY(std::move(chunk));
      if (!bytes) break;
      CO_TRY(file.write_all(*bytes));
    }
    CO_TRY(file.flush());
  }
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  auto finished = co_await finish_written_file(std::move(target), kTarget);
  co_return finished;
}

scheduler::Task<vara::Result<StoredFile>> write_remote_file(std::shared_ptr<http_client::HttpClient> client,
                                                            std::string url, std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::write_remote_file";
  XLOG_DEBUG(kTarget, "url={}", url);
  XLOG_DEBUG(kTarget, "file_path={}", target.string());
  auto sent = co_await client->get(url, http_client::HttpBody::empty(), true);
  http_client::Response response = CO_TRY(std::move(sent));
  XLOG_DEBUG(kTarget, "response_status={}", response.status);
  if (response.status < 200 || response.status > 299) {
    co_return vara::fail("failed to download remote file from {}, status={}", url,
                         http_client::status_text(response.status));
  }
  auto written = co_await write_async_body_file(std::move(response.body), std::move(target));
  StoredFile stored = CO_TRY(std::move(written));
  XLOG_DEBUG(kTarget, "result_path={}", stored.path.string());
  XLOG_DEBUG(kTarget, "file_type={}", xcontent::file_type_text(stored.file_type));
  co_return stored;
}

scheduler::Task<vara::Result<StoredFile>> copy_file(std::filesystem::path source, std::filesystem::path target) {
  constexpr std::string_view kTarget = "xfile::file::copy_file";
  {
    auto from = CO_TRY(io::File::open_read(source));
    auto to = CO_TRY(io::File::create(target));
    for (;;) {
      auto bytes = CO_TRY(from.read(kCopyBuffer));
      if (bytes.empty()) break;
      CO_TRY(to.write_all(bytes));
    }
    CO_TRY(to.flush());
  }
  XLOG_DEBUG(kTarget, "file_path={}", source.string());
  XLOG_DEBUG(kTarget, "copied_file_path={}", target.string());
  auto finished = co_await finish_written_file(std::move(target), kTarget);
  co_return finished;
}

scheduler::Task<vara::Result<xcontent::Part>> write_response_part_file(xcontent::Part part,
                                                                       std::shared_ptr<http_client::HttpClient> client,
                                                                       std::filesystem::path files_dir) {
  vara::Result<StoredFile> stored = vara::fail("");
  if (const auto* base64 = std::get_if<xcontent::Part::Base64File>(&part.kind)) {
    auto stored_task = write_base64_file(base64->base64.str(), new_target_path(files_dir));
    stored = co_await stored_task;
  } else if (const auto* bytes = std::get_if<xcontent::Part::BytesFile>(&part.kind)) {
    std::string data = bytes->bytes ? std::string(bytes->bytes->begin(), bytes->bytes->end()) : std::string();
    auto stored_task = write_bytes_file(std::move(data), new_target_path(files_dir));
    stored = co_await stored_task;
  } else if (const auto* remote = std::get_if<xcontent::Part::RemoteFile>(&part.kind)) {
    auto stored_task = write_remote_file(std::move(client), remote->url.str(), new_target_path(files_dir));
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
  if (text.find('\0') != std::string::npos) return vara::fail("path contains NUL byte(s)");
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(text.c_str()), nullptr};
  pid_t pid = 0;
  int failed = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) return vara::Unexpected(vara::Error::from_errno("Starting xdg-open", failed));
  int status = 0;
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
