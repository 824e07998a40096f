#include "dore/svg/svg_asset.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dore {

namespace {

scheduler::Task<SvgAsset::Output> read_svg_file(SharedString path) {
  auto fail = [&path](int error) {
    return tl::unexpected(SvgFileError{
        std::make_shared<const std::string>(fmt::format("{}: {}", path.view(), std::strerror(error)))});
  };
  std::FILE* file = std::fopen(path.str().c_str(), "rb");
  if (!file) co_return fail(errno);
  std::vector<std::uint8_t> bytes;
  unsigned char buffer[64 * 1024];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool failed = std::ferror(file) != 0;
  int error = errno;
  std::fclose(file);
  if (failed) co_return fail(error);
  co_return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace

scheduler::Task<SvgAsset::Output> SvgAsset::load(SharedString path, App&) { return read_svg_file(std::move(path)); }

}  // namespace dore
