/*
 * Downloads a release in two requests, the signature first and the archive second, and returns the
 * path, the SHA-512 digest and the signature together. The signature is on disk before the archive
 * is asked for, so a release without one ends early. Archive chunks go through the size check,
 * then the hash, then a fixed buffer to the file. The digest and the signature are only gathered
 * here, not checked against each other.
 */
#include "xupdate/xrequest_update_file/xrequest_update_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "vara/fd/fd.h"
#include "xlog/log/log.h"
#include "xupdate/folder/folder.h"
#include "xupdate/folder/layout.h"

namespace xupdate {

namespace {

// A detached Ed25519 signature is 64 bytes; anything much longer is not one.
constexpr std::size_t kMaxSignatureBody = 1024;

// The four-iterator form of std::equal also compares lengths, so a host that is a mere prefix of
// the other does not match. The casts matter because std::tolower is undefined for negative char
// values.
bool same_host(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Loops because write may take only part of the buffer: if 5000 of 8192 bytes are taken, the next
// turn offers the remaining 3192. An empty view succeeds without a system call, which the final
// flush of the archive relies on.
vara::Result<void> write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted call wrote nothing, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return vara::fail(vara::Error::from_errno(fmt::format("Writing {}", path.string())));
    // Without this case a write that makes no progress would loop forever.
    if (n == 0) return vara::fail("Writing {}: failed to write whole buffer", path.string());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Gives a length only when the whole value is a number that fits 64 bits. For "12abc" parsing
// stops at the "a", short of the end, and the result is none, the same as for a missing header.
std::optional<std::uint64_t> content_length(const http_client::Response& response) {
  auto value = response.headers.get("content-length");
  if (!value) return std::nullopt;
  std::uint64_t length = 0;
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return length;
}

// `release` is held by reference across suspensions, so it must outlive the task. The caller below
// awaits it at once with a copy kept in its own frame.
scheduler::Task<vara::Result<std::string>> request_signature(std::shared_ptr<http_client::HttpClient> client,
                                                             const Release& release) {
  auto sent = co_await client->get(release.url + ".sig", http_client::HttpBody::empty(), true);
  auto response = CO_TRY(std::move(sent));
  if (response.status < 200 || response.status > 299) {
    co_return vara::fail("Failed to download update signature, app_version={}", release.app_version.text());
  }
  std::string signature;
  for (;;) {
    auto next = co_await response.body.next_chunk();
    auto chunk = CO_TRY(std::move(next));
    if (!chunk) break;
    signature += *chunk;
    // Checked after each append, so memory use is bounded by the limit plus one chunk. A body of
    // exactly 1024 bytes still passes.
    if (signature.size() > kMaxSignatureBody) {
      co_return vara::fail("the update signature is too long, app_version={}", release.app_version.text());
    }
  }
  co_return signature;
}

}  // namespace

vara::Result<void> check_release_origin(std::string_view url, std::string_view origin) {
  auto target = http_client::Uri::parse(url);
  auto expected = http_client::Uri::parse(origin);
  // A url that does not parse on either side counts as a mismatch. Only the host ignores case, and
  // the path is not compared.
  if (!target || !expected || target->scheme != expected->scheme || !same_host(target->host, expected->host) ||
      target->effective_port() != expected->effective_port()) {
    return vara::fail("the update url is not on the release origin, url={}", url);
  }
  return {};
}

// The client, release and path are taken by value, so the coroutine frame owns them for as long as
// the download is suspended.
scheduler::Task<vara::Result<DownloadedArchive>> xrequest_update_file(std::shared_ptr<http_client::HttpClient> client,
                                                                      Release release, std::filesystem::path path,
                                                                      std::uint64_t limit) {
  const std::string version = release.app_version.text();
  auto fetched = co_await request_signature(client, release);
  // Taken out first: leaving from inside an initialiser would skip destroying its built members.
  std::string signature = CO_TRY(std::move(fetched));
  DownloadedArchive out{path, {}, std::move(signature)};
  CO_TRY(write_file_atomically(signature_path_of(path), out.signature));

  // O_TRUNC drops what an earlier attempt left, O_NOFOLLOW makes the open fail if the last path
  // component is a symbolic link, and O_CLOEXEC keeps the descriptor out of programs started
  // meanwhile.
  vara::Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file) co_return vara::fail(vara::Error::from_errno(fmt::format("Creating {}", path.string())));
  auto sent = co_await client->get(release.url, http_client::HttpBody::empty(), true);
  auto response = CO_TRY(std::move(sent));
  if (response.status < 200 || response.status > 299) {
    co_return vara::fail("Failed to download update file, app_version={}", version);
  }
  XLOG_DEBUG("xupdate::xrequest_update_file", "update_file_path=\"{}\"", path.string());
  auto too_large = [&] {
    return vara::fail("the update file is larger than {} bytes, app_version={}", limit, version);
  };
  // Refuses an oversized archive before reading its body. A missing or unreadable length is let
  // through, since the running total below applies the same limit.
  if (auto length = content_length(response); length && *length > limit) co_return too_large();

  Sha512 sha;
  std::array<char, kCopyBufferSize> buffer;
  std::size_t filled = 0;
  std::uint64_t total = 0;
  for (;;) {
    auto next = co_await response.body.next_chunk();
    auto chunk = CO_TRY(std::move(next));
    if (!chunk) break;
    total += chunk->size();
    // Comes before hashing and buffering, so the chunk that crosses the limit is never written.
    // With a limit of 10, chunks of 6 and 5 bytes fail at 11, while a total of exactly 10 passes.
    if (total > limit) co_return too_large();
    sha.update(*chunk);
    // Chunks of any size are repacked into full buffers. With 8000 bytes filled, a chunk of 500
    // gives 192 to complete the buffer, which is written out, and the other 308 start the next
    // one.
    for (std::string_view rest = *chunk; !rest.empty();) {
      std::size_t n = std::min(rest.size(), buffer.size() - filled);
      std::copy_n(rest.data(), n, buffer.data() + filled);
      filled += n;
      rest.remove_prefix(n);
      if (filled == buffer.size()) {
        CO_TRY(write_all(file.get(), std::string_view(buffer.data(), filled), path));
        filled = 0;
      }
    }
  }
  // Writes the tail that never filled the buffer. Leaving it out would truncate the file while the
  // digest still covered every byte.
  CO_TRY(write_all(file.get(), std::string_view(buffer.data(), filled), path));
  out.digest = sha.finish();
  co_return out;
}

}  // namespace xupdate
