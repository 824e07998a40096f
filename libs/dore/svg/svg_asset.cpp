/*
 * Loads an SVG file for the asset cache as shared, immutable bytes, or as an error that joins the
 * path and the system's text for the error code.
 */
#include "dore/svg/svg_asset.h"

#include <cstring>

#include "dore/image/file_bytes.h"

namespace dore {

namespace {

// The path is taken by value so that the coroutine's frame owns it for as long as it runs.
scheduler::Task<SvgAsset::Output> read_svg_file(SharedString path) {
  auto fail = [&path](int error) {
    return tl::unexpected(
        SvgFileError{std::make_shared<const std::string>(fmt::format("{}: {}", path.view(), std::strerror(error)))});
  };
  auto read = read_file_bytes(path.str());
  if (!read) co_return fail(read.error());
  co_return std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
}

}  // namespace

scheduler::Task<SvgAsset::Output> SvgAsset::load(SharedString path, App&) { return read_svg_file(std::move(path)); }

}  // namespace dore
