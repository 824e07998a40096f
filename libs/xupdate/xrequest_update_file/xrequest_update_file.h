// The download of a release: its detached signature (the release's url followed by ".sig") and
// its archive, streamed to disk through one 8,192-byte buffer while its SHA-512 digest is taken,
// so the archive is never held in memory and never read twice. Both come only from the release
// endpoint's own scheme, host and port, and the archive only up to a size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xupdate/signature/signature.h"
#include "xupdate/xrequest_release/xrequest_release.h"

namespace xupdate {

inline constexpr std::uint64_t kMaxArchiveSize = std::uint64_t{512} << 20;
inline constexpr std::size_t kCopyBufferSize = 8192;

struct DownloadedArchive {
  std::filesystem::path path;
  Digest digest{};
  std::string signature;
};

// Fails unless `url` has the scheme, host and port of `origin`.
vara::Result<void> check_release_origin(std::string_view url, std::string_view origin);

// Downloads the signature into "<path>.sig" and the archive into `path` (created before its
// request is sent, so a failed download leaves an empty or partial file). A status outside 2xx
// fails with "Failed to download update file, app_version=<version>" (the signature's with
// "Failed to download update signature, ...").
scheduler::Task<vara::Result<DownloadedArchive>> xrequest_update_file(std::shared_ptr<http_client::HttpClient> client,
                                                                      Release release, std::filesystem::path path,
                                                                      std::uint64_t limit = kMaxArchiveSize);

}  // namespace xupdate
