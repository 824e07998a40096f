// Storing the files that enter a conversation. Every store operation is given a target path in
// the "files" folder named by a fresh UUID (new_target_path) and ends with the file at its final
// path, the target plus the extension of the kind detected from the content, returning that path
// and its FileType. Nothing is cleaned up on failure: a body written before a failed detection or
// rename stays under its extension-less name; a copy or download whose task is dropped (a stopped
// generation) removes what it wrote. Nothing is retried.
//
// Every file-system call runs on the runtime's blocking pool, never on a runtime worker; a copy
// is stopped between two chunks once its task is dropped.
//
// `write_response_part_file` is the per-part step of a provider reply: text, file and link parts
// pass unchanged, the in-memory kinds (remote, Base64, bytes) are stored and replaced by a file
// part. `open_file` hands a stored file to the desktop's default application.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dore/app/app.h"
#include "http-client/http_client/http_body.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xcontent/content/content.h"
#include "xruntime/blocking/blocking_pool.h"

namespace xfile {

using xcontent::FileType;
using xruntime::BlockingPool;

struct StoredFile {
  std::filesystem::path path;
  FileType file_type = FileType::UNKNOWN;
};

// `files_dir` joined with a new random UUID, no extension.
std::filesystem::path new_target_path(const std::filesystem::path& files_dir);

// Detects the kind of the bytes (the text rule over all of them), then writes them to the final
// path; an unsupported kind fails before anything is written.
scheduler::Task<vara::Result<StoredFile>> write_bytes_file(BlockingPool& pool, std::string bytes,
                                                           std::filesystem::path target);
// Decodes standard padded Base64, then as write_bytes_file.
scheduler::Task<vara::Result<StoredFile>> write_base64_file(BlockingPool& pool, std::string base64,
                                                            std::filesystem::path target);
// Streams the body to the target path, detects the kind from the file and renames it.
scheduler::Task<vara::Result<StoredFile>> write_async_body_file(BlockingPool& pool, http_client::HttpBody body,
                                                                std::filesystem::path target);
// A GET with redirects followed, then as write_async_body_file; a status outside 200 to 299
// fails with "failed to download remote file from URL, status=404 Not Found" and writes nothing.
scheduler::Task<vara::Result<StoredFile>> write_remote_file(BlockingPool& pool,
                                                            std::shared_ptr<http_client::HttpClient> client,
                                                            std::string url, std::filesystem::path target);
// Copies the source to the target path, detects the kind from the copy and renames it.
scheduler::Task<vara::Result<StoredFile>> copy_file(BlockingPool& pool, std::filesystem::path source,
                                                    std::filesystem::path target);

scheduler::Task<vara::Result<xcontent::Part>> write_response_part_file(BlockingPool& pool, xcontent::Part part,
                                                                       std::shared_ptr<http_client::HttpClient> client,
                                                                       std::filesystem::path files_dir);

// The text a file part records for a path: the path itself, or empty when it is not UTF-8.
std::string path_text(const std::filesystem::path& path);

// Opens the path with the desktop's default application ("xdg-open", started with an argument
// vector) on the background executor; a failure is only logged.
void open_file(std::filesystem::path path, dore::App& app);

}  // namespace xfile
