// Images of message documents. `is_image_file` accepts the stored image kinds (JPEG, PNG, WebP).
// `read_image_source` turns the source text of an image into what the element framework shows:
// a "file://" URL is read on the background executor (regular files only, at most
// kMaxImageFileBytes) into encoded bytes with their format; any other text goes to the
// framework's own loading (an address, or an embedded asset path). `empty_png_image` is the
// placeholder callers show when the read fails.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "dore/image/image_origin.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace xfile {

bool is_image_file(std::string_view bytes);

inline constexpr std::size_t kMaxImageFileBytes = 64 * 1024 * 1024;

// The local path of a "file://" URL without a host or with the host "localhost"; fails with
// "failed to convert url to file path: " and the text for any other host or a path that is not
// absolute.
vara::Result<std::filesystem::path> file_url_to_path(std::string_view url);

// Only a text beginning with "file://" exactly (case included) counts as a local file.
scheduler::Task<vara::Result<dore::ImageOrigin>> read_image_source(const scheduler::BackgroundExecutor& background,
                                                                   std::string_view source);

// A PNG of a zero-sized picture: the signature and a truncated header chunk (29 bytes).
dore::ImageOrigin empty_png_image();

}  // namespace xfile
