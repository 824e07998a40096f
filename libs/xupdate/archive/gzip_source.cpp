/*
 * Reads a file in blocks and inflates them as the caller asks for bytes. refill puts new input
 * into stream_, and read runs zlib on it; the position is kept in stream_ between calls, so a
 * block may serve many reads. The end of the file counts as the end of the data only between gzip
 * members.
 */
#include "xupdate/archive/gzip_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "vara/panic/panic.h"

namespace xupdate {

namespace {
constexpr std::size_t kInputSize = 1 << 16;
constexpr int kGzipWindow = 15 + 16;  // a gzip header and trailer around the deflate data
}  // namespace

vara::Result<std::unique_ptr<GzipSource>> GzipSource::open(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return vara::fail(vara::Error::from_errno(fmt::format("Opening {}", path.string())));
  return std::unique_ptr<GzipSource>(new GzipSource(std::move(fd), path));
}

GzipSource::GzipSource(vara::Fd fd, std::filesystem::path path)
    : fd_(std::move(fd)), path_(std::move(path)), input_(kInputSize) {
  if (inflateInit2(&stream_, kGzipWindow) != Z_OK) vara::panic("zlib should be initialized");
}

GzipSource::~GzipSource() { inflateEnd(&stream_); }

vara::Result<void> GzipSource::refill() {
  for (;;) {
    ssize_t n = ::read(fd_.get(), input_.data(), input_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return vara::fail(vara::Error::from_errno(fmt::format("Reading {}", path_.string())));
    // At the end of the file n is 0, so avail_in becomes 0 as well; read uses that to see whether
    // another member follows.
    file_ended_ = n == 0;
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(n);
    return {};
  }
}

vara::Result<std::size_t> GzipSource::read(char* out, std::size_t size) {
  stream_.next_out = reinterpret_cast<unsigned char*>(out);
  stream_.avail_out = static_cast<uInt>(size);
  // inflate may take input, such as a gzip header, without giving output. Looping until at least
  // one byte is out keeps 0 free to mean the end, so size must be above 0.
  while (stream_.avail_out == size && !data_ended_) {
    if (stream_.avail_in == 0) {
      TRY(refill());
      if (file_ended_) return vara::fail("{} ends before its compressed data does", path_.string());
    }
    int result = inflate(&stream_, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      // Another member may follow.
      if (stream_.avail_in == 0) TRY(refill());
      if (stream_.avail_in == 0) {
        data_ended_ = true;
      } else {
        // The reset keeps the unread input, so the next member continues from the bytes left in
        // the block. If those are not gzip data, the next inflate reports it.
        inflateReset(&stream_);
      }
    } else if (result != Z_OK) {
      return vara::fail("{} is not gzip data: {}", path_.string(), stream_.msg ? stream_.msg : "corrupt stream");
    }
  }
  return size - stream_.avail_out;
}

}  // namespace xupdate
