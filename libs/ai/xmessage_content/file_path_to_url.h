// The file URL of a stored file's path, for content that refers to files on the local disk. An
// absolute path gives "file://" followed by "/" and each component percent-encoded (the URL
// standard's path set plus "%" and "/"); a path that has no file URL (a relative one) gives
// "file://" followed by the path unchanged. Never fails.
#pragma once

#include "vara/shared_string/shared_string.h"

namespace ai::xmessage_content {

vara::SharedString file_path_to_url(const vara::SharedString& path);

}  // namespace ai::xmessage_content
